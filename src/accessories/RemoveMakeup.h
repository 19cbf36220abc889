#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "salon/Categories.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

class MakeupSalonManager;
class SoundManager;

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
    static constexpr std::array<std::string_view, 0> kClipNames{};

    // The click action of the remove button: "Remove", then the category
    // being changed is taken off.
    void RemoveMakeupElement();

    // Takes off one category, by its row's remove rule. The replay and the
    // restart take off every category.
    void Remove(Category category);
    // Destroys every active object carrying MovingStones; they go at the end
    // of the frame.
    void RemoveSparkles();

    MakeupSalonManager* _makeupSalonManager = nullptr;
    SoundManager* _soundManager = nullptr;
    // The sprite object of each category that puts a picture on the girl,
    // and the picture it shows by default (none for earrings, crown and
    // sticker).
    PerCategory<engine::GameObject*> _pictureObjects{};
    PerCategory<std::shared_ptr<engine::Sprite>> _defaultPictures{};
    // The paint layers of each painted category.
    PerCategory<std::vector<engine::GameObject*>> _paintLayers{};
};

}  // namespace game
