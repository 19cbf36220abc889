/*
 * Takes makeup off the character category by category, in the way each category's row names: paint
 * layers are hidden, a picture is set back to its default, or sparkles leave the scene. TakeOff
 * gathers what is showing into a SavedLook before it calls Remove, so a removal can be reversed. A
 * look then ends in one of two ways: PutBack restores it, or Discard gives it up. It holds plain
 * pointers to layers, colour entries and objects, so those must outlive it. The field table at the
 * end checks the scene's lists against the same category rows that drive the removal.
 */
#include "accessories/RemoveMakeup.h"

#include "accessories/SpriteObject.h"
#include "accessories/UndoWipe.h"
#include "painting/MovingStones.h"
#include "painting/PaintLayer.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/world/Sprite.h"
#include "salon/ColourEntry.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"

namespace game {

// Works on the category being changed now. With no such category, or with nothing of it showing,
// the look stays empty and a different sound is played, with no undo offered.
void RemoveMakeup::RemoveMakeupElement() {
    const std::optional<Category> changing = _makeupSalonManager->Changing();
    SavedLook look;
    if (changing) {
        const Category one[] = {*changing};
        look = TakeOff(one);
    }
    if (look.empty()) {
        _soundManager->PlayButtonsSound("SideButtons", true);  // nothing to take off
        return;
    }
    _soundManager->PlayButtonsSound("Remove", true);
    // The look is handed over to the undo wipe when the scene has one. Without it nothing here
    // could bring the look back, so it is discarded at once and its hidden sparkles don't pile up
    // in the scene.
    if (_undoWipe != nullptr) {
        _undoWipe->Offer(std::move(look));
    } else {
        Discard(look);
    }
}

// In each pass the saving must come before Remove, which hides the paint, clears the used flags
// and replaces the picture that are being saved. A category whose rule is Nothing adds nothing to
// the look.
SavedLook RemoveMakeup::TakeOff(std::span<const Category> categories) {
    SavedLook look;
    for (const Category category : categories) {
        const RemoveRule rule = RowOf(category).remove;
        if (rule == RemoveRule::Paint) {
            for (engine::GameObject* object : _paintLayers[category]) {
                PaintLayer* layer = object->GetComponent<PaintLayer>();
                if (layer == nullptr) {
                    continue;
                }
                PaintLayer::SavedPaint paint = layer->SavePaint();
                // A layer with an empty box has no paint to bring back. If 2 layers of 24 are
                // painted, the look gets 2 items, and with none painted the paint part stays
                // empty.
                if (!paint.box.empty()) {
                    look.paint.emplace_back(layer, std::move(paint));
                }
            }
            for (engine::GameObject* object : _makeupSalonManager->UsedEntries(category)) {
                ColourEntry* entry =
                    object != nullptr ? object->GetComponent<ColourEntry>() : nullptr;
                // Remove clears the flag on the whole list, and PutBack sets it on every entry
                // kept here, so keeping an unused colour would bring it back as used.
                if (entry != nullptr && entry->UsedThis()) {
                    look.usedEntries.push_back(entry);
                }
            }
        } else if (rule == RemoveRule::DefaultPicture || rule == RemoveRule::NoPicture) {
            if (engine::GameObject* object = _pictureObjects[category]) {
                std::shared_ptr<engine::Sprite> shown = ObjectSprite(*object);
                // This compares pointers, not pixels: a picture counts as worn when it is a
                // different Sprite object from the default.
                if (shown != _defaultPictures[category]) {
                    look.pictures.emplace_back(object, std::move(shown));
                }
            }
        } else if (rule == RemoveRule::Sparkles) {
            // Hidden, not destroyed: Remove finds only the active ones.
            for (MovingStones* stone : scene().FindObjectsOfType<MovingStones>()) {
                look.sparkles.push_back(&stone->gameObject());
                stone->gameObject().SetActive(false);
            }
        }
        Remove(category);
    }
    return look;
}

// Reverses TakeOff from the saved parts alone, so layers, entries and pictures that were not saved
// stay as they are.
void RemoveMakeup::PutBack(SavedLook& look) {
    for (auto& [layer, paint] : look.paint) {
        layer->RestorePaint(paint);
    }
    for (ColourEntry* entry : look.usedEntries) {
        entry->SetUsedThis(true);
    }
    for (auto& [object, sprite] : look.pictures) {
        SetObjectSprite(*object, sprite);
    }
    for (engine::GameObject* sparkle : look.sparkles) {
        sparkle->SetActive(true);
    }
    // Emptied so that the same look cannot be used twice: a later Discard would otherwise destroy
    // the sparkles just shown again.
    look = {};
}

// The hidden sparkles have to be destroyed through the saved pointers, because RemoveSparkles
// finds active ones only. Paint, flags and pictures are already off the character, so dropping
// their saved copies is enough.
void RemoveMakeup::Discard(SavedLook& look) {
    for (engine::GameObject* sparkle : look.sparkles) {
        scene().Destroy(*sparkle);
    }
    look = {};
}

// Takes the category off without saving anything. Called on its own it destroys the active
// sparkles; called from TakeOff it finds them already hidden and leaves them for PutBack or
// Discard.
void RemoveMakeup::Remove(Category category) {
    switch (RowOf(category).remove) {
        case RemoveRule::Paint:
            // Each layer hidden whole, in list order, then every colour entry
            // of the used list marked not used (all of them, not only the
            // colours painted). Is-changing-this flags stay, so the colour
            // being painted can be painted again at once.
            for (engine::GameObject* object : _paintLayers[category]) {
                if (PaintLayer* layer = object->GetComponent<PaintLayer>()) {
                    layer->SetCurrentTextureInvisible();
                }
            }
            for (engine::GameObject* object : _makeupSalonManager->UsedEntries(category)) {
                if (ColourEntry* entry = object->GetComponent<ColourEntry>()) {
                    entry->SetUsedThis(false);
                }
            }
            break;
        case RemoveRule::DefaultPicture:
        case RemoveRule::NoPicture:
            SetObjectSprite(*_pictureObjects[category], _defaultPictures[category]);
            break;
        case RemoveRule::Sparkles:
            RemoveSparkles();
            break;
        case RemoveRule::Nothing:
            break;
    }
}

void RemoveMakeup::RemoveSparkles() {
    // Only active objects are found, so the templates (never in the scene's
    // list) stay; a sparkle already destroyed this frame is not found again.
    engine::Scene& here = scene();
    for (MovingStones* stone : here.FindObjectsOfType<MovingStones>()) {
        here.Destroy(stone->gameObject());
    }
}

const engine::FieldTable* RemoveMakeup::fields() const {
    using T = RemoveMakeup;
    // Built once, at the first call, and shared by all instances, so the checks below receive the
    // object as a parameter instead of capturing this.
    static const engine::Fields<T> kFields =
        engine::Fields<T>("RemoveMakeup")
            .Ref("_makeupSalonManager", &T::_makeupSalonManager)
            .Ref("_soundManager", &T::_soundManager)
            .Optional("_undoWipe", &T::_undoWipe)
            .Optional("_pictureObjects", &T::_pictureObjects)
            .Optional("_defaultPictures", &T::_defaultPictures)
            .Where([](const T& r, engine::FieldCheck& c) {
                for (const CategoryRow& row : kCategories) {
                    const std::string name(row.art);
                    if (row.remove == RemoveRule::DefaultPicture ||
                        row.remove == RemoveRule::NoPicture) {
                        c.Ref("the " + name + " picture object", r._pictureObjects[row.category]);
                    }
                    // Both picture rules need an object to set, but only this one demands a
                    // default. Under NoPicture the default may be null, and Remove then passes
                    // that null on as the sprite.
                    if (row.remove == RemoveRule::DefaultPicture) {
                        c.Ref("the " + name + " default picture", r._defaultPictures[row.category]);
                    }
                }
            })
            .Optional("_paintLayers", &T::_paintLayers)
            .Where([](const T& r, engine::FieldCheck& c) {
                // Every layer of a category must be in its list, or removal
                // leaves paint.
                for (const PaintRow& row : kPaintLayers) {
                    if (row.removalField.empty()) {
                        continue;
                    }
                    const std::string field(row.removalField);
                    const auto& list = r._paintLayers[row.category];
                    std::size_t inScene = 0;
                    for (const PaintLayer* layer : r.scene().ComponentsOfType<PaintLayer>()) {
                        // The condition adds 1 or 0, so templates and layers of other categories
                        // are not counted.
                        inScene +=
                            !layer->gameObject().isTemplate() && layer->category() == row.category;
                    }
                    for (std::size_t i = 0; i < list.size(); ++i) {
                        const std::string element = field + " element " + std::to_string(i);
                        const auto* layer =
                            list[i] != nullptr ? list[i]->GetComponent<PaintLayer>() : nullptr;
                        // Ref's result is tested first because the fault text reads the element's
                        // path, which needs an object to be there.
                        if (c.Ref(element, list[i]) &&
                            (layer == nullptr || layer->category() != row.category)) {
                            c.Fault(element + " (" + list[i]->Path() + ") carries no " +
                                    std::string(row.layerClass));
                        }
                    }
                    // Compares the list with the scene: 24 layers of the category in the scene but
                    // 23 in the list means that one would keep its paint after a removal.
                    c.Count(field, list.size(), inScene);
                }
            });
    return &kFields;
}

}  // namespace game
