/*
 * Reads and writes the picture of an object that may be drawn by a SpriteRenderer or by a UI
 * Image. Both functions look for the renderer first, so a read finds the picture the last write
 * put there.
 */
#include "accessories/SpriteObject.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UI.h"
#include "platform/world/SpriteRenderer.h"

namespace game {

void SetObjectSprite(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite) {
    // On an object with both components only the renderer changes. One branch at most runs, so the
    // sprite is moved from once.
    if (auto* renderer = object.GetComponent<engine::SpriteRenderer>()) {
        renderer->SetSprite(std::move(sprite));
    } else if (auto* image = object.GetComponent<engine::Image>()) {
        image->SetSprite(std::move(sprite));
    }
}

std::shared_ptr<engine::Sprite> ObjectSprite(const engine::GameObject& object) {
    if (const auto* renderer = object.GetComponent<engine::SpriteRenderer>()) {
        return renderer->sprite();
    }
    if (const auto* image = object.GetComponent<engine::Image>()) {
        return image->sprite();
    }
    return nullptr;
}

}  // namespace game
