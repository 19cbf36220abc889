#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "ads/AdsManager.h"
#include "painting/BrushTool.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "salon/ColourEntry.h"
#include "salon/MakeupSalonManager.h"

namespace engine {
class Button;
class ParticleSystem;
}  // namespace engine

namespace game {

class SoundManager;

// Which particle effect a palette hands to its drag tool once a colour is
// picked (`contor` is the index of the tapped button, 0 for the first).
enum class PaletteEffect {
    None,         // the tool keeps its effect
    EveryFourth,  // element contor mod 4 of the list, when that element is set
    Single,       // the palette's one effect
    PerButton,    // element contor of the list
};

// What tells the six palettes apart, besides their scene fields.
struct PaletteRules {
    std::string_view className;    // for the line about a scene fault
    std::string_view selectClip;   // played on the drag tool's object
    bool selectClipOnlyWhenArmed;  // only if the tool was armed before the tap
    PaletteEffect effect;
    std::string_view videoLogLine;  // written on a tap on a locked colour
    // Whose used-entry list of the salon the palette reads: element k
    // carries the entry of button k + 1.
    Category category;
};

// The colour palette shared by the six painted categories: a panel of colour
// buttons, one colour entry behind each, and the category's drag tool.
//
// A tap on an unlocked colour plays "Chose", plays the palette's select clip
// on the tool's object, deselects the palette, arms the tool, marks the entry
// as the colour being painted and as used, gives the tool the colour's
// particle effect (where the palette has one) and shows the button's shade.
// A tap on a locked colour only writes the palette's line, asks the ads
// manager to show the rewarded video and waits, on this object, for the
// reward that unlocks the entry; the player taps again once it is unlocked.
//
// A scene sets the fields below and those of the named palette directly.
class ColourPalette : public engine::Behaviour {
  public:
    // Wires the colour buttons: button n runs ActionButton(n - 1).
    void Start() override;

    MakeupSalonManager* MakeUpSalonManager() const { return _makeupSalonManager; }

    // The family names of the three operations the category table calls;
    // each palette also offers them under its own names (DeselectBlushes,
    // ActivateBlushBrush, DeactivateBlushBrush...).
    //
    // No entry of the palette is changing and no shade is shown; the used
    // flags stay.
    void Deselect();
    void Arm() { Tool()->SetActivateBrush(true); }
    void Disarm() { Tool()->SetActivateBrush(false); }

    // The fields of the colour buttons, in palette order (button 1 first),
    // for the scene assembly and its checks.
    virtual std::vector<engine::Button**> ButtonFields() = 0;
    // The drag tool, whichever kind the palette has.
    virtual BrushTool* Tool() const = 0;
    const PaletteRules& Rules() const { return *rules_; }

    MakeupSalonManager* _makeupSalonManager = nullptr;
    SoundManager* _soundManager = nullptr;
    // One selection shade per button, index k for button k + 1.
    std::vector<engine::GameObject*> _usingObjectShade;

  protected:
    explicit ColourPalette(const PaletteRules& rules) : rules_(&rules) {}

    // The palette's own list of its entries' objects (`_blushes`...).
    virtual const std::vector<engine::GameObject*>& PaletteEntries() const = 0;
    // The palette's particle effects (`particleSystem`): its list, or its one
    // effect; empty when it has none.
    virtual std::span<engine::ParticleSystem* const> Effects() const { return {}; }
    // The palette's colour entry on an object, or null.
    virtual ColourEntry* EntryOn(const engine::GameObject& object) const = 0;
    // The reward-completion sequence of the palette's entry class.
    virtual engine::Routine RewardFor(AdsManager& ads, ColourEntry& entry) const = 0;

  private:
    void ActionButton(std::int32_t contor);
    void Select(ColourEntry& entry, std::int32_t contor);
    void AskForTheVideo(ColourEntry& entry);
    void GiveTheToolItsEffect(std::int32_t contor);

    const PaletteRules* rules_;
};

// The part of a palette that follows from its entry class and its tool.
template <class Entry, class ToolT>
class PaletteOf : public ColourPalette {
  public:
    BrushTool* Tool() const override { return _movingBrush; }

    ToolT* _movingBrush = nullptr;

  protected:
    using ColourPalette::ColourPalette;

    ColourEntry* EntryOn(const engine::GameObject& object) const override {
        return object.GetComponent<Entry>();
    }
    engine::Routine RewardFor(AdsManager& ads, ColourEntry& entry) const override {
        return ads.RewardComplete(static_cast<Entry&>(entry));
    }
};

}  // namespace game
