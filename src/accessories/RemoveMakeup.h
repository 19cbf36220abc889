#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "painting/PaintLayer.h"
#include "platform/core/Behaviour.h"
#include "salon/Categories.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

class ColourEntry;
class MakeupSalonManager;
class SoundManager;
class UndoWipe;

// A look a wipe took off, kept so that it can be put back exactly: the
// paint each layer showed (only its painted box), the colours marked used,
// the pictures on the girl that were not her default ones, and the sparkles
// on the face, hidden rather than destroyed while the look is kept.
struct SavedLook {
    std::vector<std::pair<PaintLayer*, PaintLayer::SavedPaint>> paint;
    std::vector<ColourEntry*> usedEntries;
    std::vector<std::pair<engine::GameObject*, std::shared_ptr<engine::Sprite>>> pictures;
    std::vector<engine::GameObject*> sparkles;

    // Nothing that showed was taken off (colours only picked, never
    // painted, show nothing).
    bool empty() const { return paint.empty() && pictures.empty() && sparkles.empty(); }
};

// The remove button: takes off what the player did in the category being
// changed. Painted categories get their paint layers hidden whole and every
// colour entry of the category's used list marked not used; the accessory
// kinds get their default picture back (earrings, crown and sticker have
// none: their object is left empty); the stones lose every sparkle on the
// face, whichever item created it.
//
// The category stays selected and nothing else changes: no is-changing flag,
// no colour's is-changing-this flag, no lock, shade or brush, so the player
// can paint again at once. The skin-tone paint layers are not removed here;
// only brushing with tone 1 takes them off.
//
// A scene sets every field; the lists may be empty.
class RemoveMakeup : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    static constexpr std::array<std::string_view, 0> kClipNames{};

    // The click action of the remove button: the category being changed is
    // taken off with "Remove" and the undo offered; with nothing on it to
    // take off, only the soft "SideButtons" answers.
    void RemoveMakeupElement();

    // Takes off the categories, as Remove does, and hands back what they
    // showed (the sparkles hidden, not destroyed).
    SavedLook TakeOff(std::span<const Category> categories);
    // Puts a look taken off back exactly; the look is empty afterwards.
    void PutBack(SavedLook& look);
    // The wipe stands: the sparkles kept hidden go for good.
    void Discard(SavedLook& look);

    // Takes off one category, by its row's remove rule. The replay and the
    // restart take off every category.
    void Remove(Category category);
    // Destroys every active object carrying MovingStones; they go at the end
    // of the frame.
    void RemoveSparkles();

    MakeupSalonManager* _makeupSalonManager = nullptr;
    SoundManager* _soundManager = nullptr;
    UndoWipe* _undoWipe = nullptr;  // offers the undo after a wipe; may be empty
    // The sprite object of each category that puts a picture on the girl,
    // and the picture it shows by default (none for earrings, crown and
    // sticker).
    PerCategory<engine::GameObject*> _pictureObjects{};
    PerCategory<std::shared_ptr<engine::Sprite>> _defaultPictures{};
    // The paint layers of each painted category.
    PerCategory<std::vector<engine::GameObject*>> _paintLayers{};
};

}  // namespace game
