#pragma once

#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/world/Sprite.h"

namespace engine {

// Draws a sprite at its object's transform, tinted by `color` (alpha fades
// it). World sprites draw by sortingOrder, then by depth (farther first).
class SpriteRenderer : public Component {
  public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }  // null clears
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

  private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    int sortingOrder_ = 0;
};

}  // namespace engine
