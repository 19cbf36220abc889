/*
 * Works out canvas rectangles, runs click actions and keeps a slider's value inside its range. The
 * slider's value and range setters all end in SetValue, which clamps and then passes the
 * normalized value to the fill image, so the bar follows each change.
 */
#include "platform/ui/UI.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace engine {

Rect UIRect::CanvasRect() const {
    const Vec3 p = transform().position();
    const Vec3 s = transform().lossyScale();
    const float w = size_.x * std::abs(s.x), h = size_.y * std::abs(s.y);
    return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

void Button::Click() {
    ++clicks_;
    // A click action may add or remove actions of this button: run a copy.
    const auto actions = listeners_;
    for (const auto& action : actions) {
        action();
    }
}

void Image::SetFillAmount(float f) {
    fillAmount_ = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
}

float Slider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetFillImage(Image* fill) {
    fill_ = fill;
    UpdateFill();
}

void Slider::UpdateFill() {
    if (fill_ != nullptr) {
        fill_->SetFillAmount(normalizedValue());
    }
}

void Slider::SetMinValue(float v) {
    min_ = v;
    // A minimum above the maximum drags the maximum along, because std::clamp needs min_ <= max_:
    // a range of 0..1 given the minimum 3 becomes 3..3.
    max_ = std::max(max_, min_);
    SetValue(value_);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    min_ = std::min(min_, max_);
    SetValue(value_);
}

void Slider::SetValue(float v) {
    value_ = std::isnan(v) ? min_ : std::clamp(v, min_, max_);
    UpdateFill();
}

}  // namespace engine
