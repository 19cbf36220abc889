#include "accessories/RemoveMakeup.h"

#include "accessories/SpriteObject.h"
#include "painting/MovingStones.h"
#include "painting/PaintLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "salon/ColourEntry.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"

namespace game {

void RemoveMakeup::RemoveMakeupElement() {
    _soundManager->PlayButtonsSound("Remove", true);
    if (const std::optional<Category> changing = _makeupSalonManager->Changing()) {
        Remove(*changing);
    }
}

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

}  // namespace game
