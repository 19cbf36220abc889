#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Rect.h"
#include "platform/world/Texture.h"

namespace engine {

// A rectangle of a texture drawn in the world: `rect` in texture pixels
// (origin bottom-left), `pivot` in 0..1 of the rectangle (0.5, 0.5: centre),
// `pixelsPerUnit` texture pixels per world unit.
class Sprite {
  public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                          float pixelsPerUnit = 100.0f) {
        return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
    }
    // The whole texture, centred.
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture,
                                         float pixelsPerUnit = 100.0f) {
        const Rect r{0, 0, static_cast<float>(texture->width()),
                     static_cast<float>(texture->height())};
        return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit);
    }

    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit)
        : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units, before the object's scale.
    Vec2 worldSize() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

    // The art's name ("Hair3"), as the scene knows it; empty if none was
    // given. Scripts, tests and state dumps tell pictures apart by it.
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

  private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    std::string name_;
};

}  // namespace engine
