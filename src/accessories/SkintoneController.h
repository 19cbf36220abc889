#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class MakeupSalonManager;
class MovingBrush;
class SoundManager;

// The skin-tone palette: three tone buttons. Tone 1 is the girl's own skin;
// tones 2 and 3 each have a skin-tone paint layer over the face, driven by
// the skin-tone entry (SkinToneNumber) on the matching `_skintone` object.
// A tone button does not paint: it marks which entry is picked (none for
// tone 1), arms the brush and shows its own shade. The layers then reveal
// the picked tone and erase the other under the brush, so brushing with
// tone 1 takes the face back to its own skin.
//
// The tone buttons touch neither the salon's is-changing flags nor the
// accessory shades.
//
// A scene sets every field: the three buttons, `_usingObjectShade` (the
// three buttons' shades, in tone order), `_skintone` (the objects carrying
// the entries of tones 2 and 3, in this order), the brush, the salon state
// and the sound manager.
class SkintoneController : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    // It plays no animation clips.
    static constexpr std::array<std::string_view, 0> kClipNames{};

    // Gives tone button k the handler of tone k.
    void Start() override;

    // Disarms the brush; bound to a control or event in the scene.
    void DeactivateSkintoneBrush();

    engine::Button* _skintone1Button = nullptr;
    engine::Button* _skintone2Button = nullptr;
    engine::Button* _skintone3Button = nullptr;
    std::vector<engine::GameObject*> _usingObjectShade;
    MovingBrush* _movingBrush = nullptr;
    MakeupSalonManager* _makeupSalonManager = nullptr;  // held; the tones do not use it
    SoundManager* _soundManager = nullptr;
    std::vector<engine::GameObject*> _skintone;

  private:
    // The click of tone button `tone` (1, 2 or 3).
    void PickSkintone(int tone);
};

}  // namespace game
