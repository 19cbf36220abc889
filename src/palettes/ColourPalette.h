#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "painting/BrushTool.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "salon/Categories.h"
#include "salon/Edition.h"

namespace engine {
class Button;
class ParticleSystem;
}  // namespace engine

namespace game {

class AdsManager;
class ColourEntry;
class MakeupSalonManager;
class SoundManager;

// The colour palette of a painted category: a panel of colour buttons, one
// colour entry behind each, and the category's drag tool. One class serves
// the six palettes; its category's colour row (salon/Categories.h) names it
// (BlushController...) and says what a tap does.
//
// A tap on an unlocked colour plays "Chose", plays the row's select clip on
// the tool's object (where the row says, only when the tool was armed before
// the tap), deselects the palette, arms the tool, marks the entry as the
// colour being painted and as used, gives the tool the colour's particle
// effect (where the row has one) and shows the button's shade. A tap on a
// locked colour only writes the row's line, asks the ads manager to show the
// rewarded video and waits, on this object, for the reward that unlocks the
// entry; the player taps again once it is unlocked.
//
// A scene sets every field directly. The salon's used-entry list of the
// category holds, at index k, the object carrying the entry of button k + 1.
class ColourPalette : public engine::Behaviour,
                      public DrivenByRow<ColourRow, ColoursOf, &ColourRow::paletteClass> {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    explicit ColourPalette(Category category) : DrivenByRow(category) {}

    // Wires the colour buttons: button n runs ActionButton(n - 1).
    void Start() override;

    // No entry of the palette is changing and no shade is shown; the used
    // flags stay.
    void Deselect();
    void Arm() { _movingBrush->SetActivateBrush(true); }
    void Disarm() { _movingBrush->SetActivateBrush(false); }
    BrushTool* Tool() const { return _movingBrush; }

#if SALON_ADS
    // The reward-completion sequence the reward card's play starts for a
    // locked colour: it unlocks the entry and, where its row says so, the
    // look's swapper on the same object, then `putOn` picks the colour.
    static engine::Routine RewardSequence(AdsManager& ads, ColourEntry& entry,
                                          std::function<void()> putOn = {});
#endif

    // The colour buttons in palette order (button 1 first).
    std::vector<engine::Button*> _colourButtons;
    // The objects of the palette's entries.
    std::vector<engine::GameObject*> _entries;
    // One selection shade per button, index k for button k + 1.
    std::vector<engine::GameObject*> _usingObjectShade;
    // The particle effects the palette hands its tool, by the row's rule:
    // four, one per button, or its one effect; empty when it has none.
    std::vector<engine::ParticleSystem*> particleSystem;
    BrushTool* _movingBrush = nullptr;  // the brush, or the lipstick
    MakeupSalonManager* _makeupSalonManager = nullptr;
    SoundManager* _soundManager = nullptr;

  private:
    void ActionButton(std::int32_t index);
    void Select(ColourEntry& entry, std::int32_t index);
#if SALON_ADS
    void AskForTheVideo(ColourEntry& entry, std::int32_t index);
#endif
    void GiveTheToolItsEffect(std::int32_t index);
};

}  // namespace game
