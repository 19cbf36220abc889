#pragma once

#include <array>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {
class Button;
}

namespace game {

class MovingBrush;

// Arms the brush when the first tone button is clicked. It sits beside the
// skin-tone palette and names the same three buttons; only the first one and
// the brush are used. Its click runs besides the palette's own tone 1 handler,
// which arms the brush as well, so together they do what the handler alone
// does.
//
// A scene sets the three buttons and the brush.
class SkintonePickButtons : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    static constexpr std::array<std::string_view, 0> kClipNames{};

    void Start() override;

    engine::Button* _skintone1Button = nullptr;
    engine::Button* _skintone2Button = nullptr;
    engine::Button* _skintone3Button = nullptr;
    MovingBrush* _movingBrush = nullptr;
};

}  // namespace game
