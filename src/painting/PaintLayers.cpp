/*
 * Decides on each frame step whether a paint layer does any work. The colour layers ask the salon
 * manager whether their category is being changed, then ask their own entry whether it is being
 * painted or was used before. A layer that passes calls the inherited UpdateCurrentTexture; the
 * skin-tone layer chooses between that and EraseCurrentTexture.
 */
#include "painting/PaintLayers.h"

namespace game {

// The gates. A closed gate leaves the layer's whole state untouched.

void ChangingBlushColors::PerFrameStep() {
    // The used test keeps an older colour's layer running: when blush 2 is picked after blush 1,
    // layer 1 still updates, now with RevealsImageAlpha false.
    if (_makeupSalonManager->IsChanging(Category::Blush) &&
        (_blushNumber->IsChangingThisBlush() || _blushNumber->UsedThisBlush())) {
        UpdateCurrentTexture();
    }
}

void ChangingEyelashesColors::PerFrameStep() {
    if (_makeupSalonManager->IsChanging(Category::Eyelashes) &&
        (_eyelashesNumber->IsChangingThisEyelashes() || _eyelashesNumber->UsedThisEyelashes())) {
        UpdateCurrentTexture();
    }
}

void ChangingEyelinersColors::PerFrameStep() {
    if (_makeupSalonManager->IsChanging(Category::Eyeliner) &&
        (_eyelinersNumber->IsChangingThisEyeline() || _eyelinersNumber->UsedThisEyeline())) {
        UpdateCurrentTexture();
    }
}

void ChangingEyelinersGlitter::PerFrameStep() {
    if (_makeupSalonManager->IsChanging(Category::GlitterEyeliner) &&
        (_eyelinersNumber->IsChangingThisEyeline() || _eyelinersNumber->UsedThisEyeline())) {
        UpdateCurrentTexture();
    }
}

void ChangingFardColors::PerFrameStep() {
    if (_makeupSalonManager->IsChanging(Category::Eyeshadow) &&
        (_fardsNumber->IsChangingThisFard() || _fardsNumber->UsedThisFard())) {
        UpdateCurrentTexture();
    }
}

void ChangingGloss::PerFrameStep() {
    if (_makeupSalonManager->IsChanging(Category::Gloss)) {
        UpdateCurrentTexture();
    }
}

void ChangingLipstickColors::PerFrameStep() {
    if (_makeupSalonManager->IsChanging(Category::Lipstick) &&
        (_lipstickNumber->IsChangingThisLipstick() || _lipstickNumber->UsedThisLipstick())) {
        UpdateCurrentTexture();
    }
}

// Late, after all normal per-frame work; whatever category is picked.
void ChangingSkintoneColors::PerFrameStep() {
    // Without a used test, an unpicked tone is erased on every step, not just once when it loses
    // the pick.
    if (_skintoneNumber->IsChangingThisSkintone()) {
        UpdateCurrentTexture();
    } else {
        EraseCurrentTexture();
    }
}

}  // namespace game
