#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "salon/Categories.h"

namespace engine {
class Animation;
class Button;
}  // namespace engine

namespace game {

class ColourPalette;
class GlossController;
class MakeupSalonManager;
class PickListButtonsScroll;
class SoundManager;

// The salon table below the girl's face: fifteen category buttons. Tapping
// one makes it the category being changed: "Select" sounds, any other
// category stops, its pick list is the only one shown, the colours picked
// before are dropped (their paint stays), only the category's face region
// can be painted, and the brush on its button rises while the brush of its
// partner on the same table page goes down. The button of the category being
// changed cannot be tapped again until another is.
//
// The fifteen buttons differ only in what their row of the category table
// (salon/Categories.h) says; one routine runs every row.
//
// A scene sets every field directly; the brush-up flags start as the scene
// says. Each category button's object carries an animation component with
// its brush clips (kBrushes). The pick-list panels and the two pick-list
// controls need a default clip.
class TableButtonsManager : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    // Adds the click action of each category button.
    void Start() override;

    // No category is being changed any more, and the pick-list controls'
    // animations stop.
    void NoProductsSelected();
    // Every category button can be tapped.
    void ActivateTableButtons();
    // Hides the fourteen pick-list panels.
    void DeactivateCategories();
    // The pick list shown always belongs to the table page shown: unless
    // the category being changed stands on `page`, it stops being changed,
    // every list closes, the palettes and the gloss are disarmed and every
    // category button can be tapped again.
    void CloseListsNotOn(std::int32_t page);
    // The table page (from 0) a category's button stands on.
    static std::int32_t PageOf(Category category) { return RowOf(category).tablePlace / 2; }
    // Deselects and disarms the six colour palettes and disarms the gloss:
    // no entry is changing, no colour's shade shows, no tool is armed. The
    // used flags stay.
    void DeselectElements();
    // Disables all the face-region colliders, despite its name.
    void ActivateColliders();
    // Clears the used flag of every colour entry of the used-entry lists
    // (replay and restart); the is-changing flags stay.
    void DeselectUsedBrushes();

    // Raises or lowers a brush: plays its clip on its category button's
    // object and sets its flag, only when it is not already there (and the
    // brush has that clip). The result says whether it moved.
    bool MoveBrush(Brush brush, bool raise);
    bool LowerBrush(Brush brush) { return MoveBrush(brush, false); }

    // True while the brush on that category's button is raised. The page
    // navigator, the finish page and replay lower brushes and clear these too.
    bool& BrushUp(Brush brush) { return _brushUp[static_cast<std::size_t>(brush)]; }
    bool BrushUp(Brush brush) const { return _brushUp[static_cast<std::size_t>(brush)]; }

    MakeupSalonManager* _makeupSalonManager = nullptr;
    PerCategory<engine::Button*> _categoryButtons{};
    std::array<bool, kBrushCount> _brushUp{};
    // The colour palettes of the painted categories.
    PerCategory<ColourPalette*> _palettes{};
    GlossController* _glossController = nullptr;

    PickListButtonsScroll* _pickListButtonsScroll = nullptr;
    // The pick list's up and down controls: their default clips play while a
    // category with a pick list is being changed.
    engine::Animation* _pickUpAnimation = nullptr;
    engine::Animation* _pickDownAnimation = nullptr;
    SoundManager* _soundManager = nullptr;

  private:
    void Pick(const CategoryRow& row);
};

}  // namespace game
