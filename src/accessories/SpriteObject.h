#pragma once

#include <memory>

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

// Sets the picture of one of the character's sprite objects (the skin, the
// hair, the crown...): the sprite of its SpriteRenderer, or of its UI Image
// where the object is drawn on the canvas. A null sprite leaves it empty.
// An object with neither keeps nothing and shows nothing.
void SetObjectSprite(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite);
// The picture the object shows now, by the same rule; null when none.
std::shared_ptr<engine::Sprite> ObjectSprite(const engine::GameObject& object);

}  // namespace game
