/*
 * Puts a picture on an object, whether it is drawn in the world or as part of the UI.
 */
#include "accessories/SpriteObject.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UI.h"
#include "platform/world/SpriteRenderer.h"

namespace game {

void SetObjectSprite(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite) {
    // The world renderer wins if both are present; with neither, nothing changes.
    if (auto* renderer = object.GetComponent<engine::SpriteRenderer>()) {
        renderer->SetSprite(std::move(sprite));
    } else if (auto* image = object.GetComponent<engine::Image>()) {
        image->SetSprite(std::move(sprite));
    }
}

}  // namespace game
