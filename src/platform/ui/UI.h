#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/world/Sprite.h"

namespace engine {

// Where a UI element sits on the canvas (1080 x 1920 reference pixels,
// origin bottom-left): its object's world x, y are canvas pixels (children
// are placed relative to their parents as usual) and `size` is its width and
// height in canvas pixels around that point, scaled by the object's scale.
// An object is a UI element when it has a UIRect; its Image, Text and Button
// act inside that rectangle. UI draws over the world and takes the pointer
// first.
//
// Drawing order: by sorting order, then by creation order of the UIRects.
// An element that never had SetSortingOrder() called takes the order of its
// nearest parent element (a panel's contents draw with the panel).
class UIRect : public Component {
  public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }
    // The element's rectangle in canvas pixels (x, y: bottom-left corner).
    Rect CanvasRect() const;
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) {
        sortingOrder_ = o;
        overridesSorting_ = true;
    }
    bool overridesSorting() const { return overridesSorting_; }

  private:
    Vec2 size_{100, 100};
    int sortingOrder_ = 0;
    bool overridesSorting_ = false;
};

// A material: a colour and a main texture (the UI image's own sprite is
// used when it has no texture).
struct Material {
    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;
};

// A picture on the canvas; disabling it hides it (its object stays). It
// shows the material's main texture when there is one, else its sprite, else
// a flat rectangle; tinted by its colour times the material's colour.
class Image : public Component {
  public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    // Clicks pass through images that are not raycast targets.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // The part shown, from the left edge (a progress bar's fill), 0..1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);

  private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    Material material_;
    bool raycastTarget_ = true;
    float fillAmount_ = 1;
};

// A button: a click is a press and a release on the same enabled, active,
// interactable button. Click actions are added in code.
class Button : public Component {
  public:
    void AddListener(std::function<void()> action) { listeners_.push_back(std::move(action)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Runs the click actions (the input step calls it; scripts and tests may).
    void Click();
    int clickCount() const { return clicks_; }
    // Held down by the pointer now (the input step sets it from the press to
    // the release). While pressed, the button and everything inside it draw
    // a little smaller and darker (kPressedScale, kPressedShade), so every
    // control answers the finger before the click acts.
    static constexpr float kPressedScale = 0.92f;
    static constexpr float kPressedShade = 0.78f;
    bool pressed() const { return pressed_; }
    void SetPressed(bool on) { pressed_ = on; }

  private:
    std::vector<std::function<void()>> listeners_;
    bool interactable_ = true;
    bool pressed_ = false;
    int clicks_ = 0;
};

// A value between a minimum and a maximum. Its look is a fill image (set by
// the scene) whose fill amount follows the value.
class Slider : public Component {
  public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetValue(float v);  // clamped to [min, max]
    Image* fillImage() const { return fill_; }
    void SetFillImage(Image* fill);

  private:
    void UpdateFill();
    float min_ = 0, max_ = 1, value_ = 0;
    Image* fill_ = nullptr;
};

enum class TextAlign { Left, Center, Right };

// A text in its UI element's rectangle (DejaVu Sans; bold: DejaVu Sans Bold),
// wrapped at the rectangle's width, aligned left, centred or right and
// centred vertically. `fontSize` is in canvas pixels.
class Text : public Component {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool bold() const { return bold_; }
    void SetBold(bool b) { bold_ = b; }
    TextAlign align() const { return align_; }
    void SetAlign(TextAlign a) { align_ = a; }

  private:
    std::string text_;
    int fontSize_ = 48;
    Color color_{0, 0, 0, 1};
    bool bold_ = false;
    TextAlign align_ = TextAlign::Center;
};

}  // namespace engine
