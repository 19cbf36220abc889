#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"

namespace game {

class ExtractFromWeb;

// One thumbnail button of the more-games panel: a click opens the feed's
// link number `_numberButton` (0-based), through the Button on the same
// object. A button marked `_popUP`, or one without a feed, is left to
// whatever the scene binds to it.
class MoreGamesButton : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    void Start() override;

    // Scene values.
    std::int32_t _numberButton = 0;
    ExtractFromWeb* _extractWebData = nullptr;
    bool _popUP = false;
};

}  // namespace game
