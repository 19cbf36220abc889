#include "painting/PaintLayers.h"

namespace game {

// The gates. A closed gate leaves the layer's whole state untouched.

void ChangingBlushColors::PerFrameStep() {
    if (_makeupSalonManager->IsChangingBlush() &&
        (_blushNumber->IsChangingThisBlush() || _blushNumber->UsedThisBlush())) {
        UpdateCurrentTexture();
    }
}

void ChangingEyelashesColors::PerFrameStep() {
    if (_makeupSalonManager->IsChangingEyelashes() &&
        (_eyelashesNumber->IsChangingThisEyelashes() || _eyelashesNumber->UsedThisEyelashes())) {
        UpdateCurrentTexture();
    }
}

void ChangingEyelinersColors::PerFrameStep() {
    if (_makeupSalonManager->IsChangingEyeliner() &&
        (_eyelinersNumber->IsChangingThisEyeline() || _eyelinersNumber->UsedThisEyeline())) {
        UpdateCurrentTexture();
    }
}

void ChangingEyelinersGlitter::PerFrameStep() {
    if (_makeupSalonManager->IsChangingGlitter() &&
        (_eyelinersNumber->IsChangingThisEyeline() || _eyelinersNumber->UsedThisEyeline())) {
        UpdateCurrentTexture();
    }
}

void ChangingFardColors::PerFrameStep() {
    if (_makeupSalonManager->IsChangingFard() &&
        (_fardsNumber->IsChangingThisFard() || _fardsNumber->UsedThisFard())) {
        UpdateCurrentTexture();
    }
}

void ChangingGloss::PerFrameStep() {
    if (_makeupSalonManager->IsChangingGloss()) {
        UpdateCurrentTexture();
    }
}

void ChangingLipstickColors::PerFrameStep() {
    if (_makeupSalonManager->IsChangingLipstick() &&
        (_lipstickNumber->IsChangingThisLipstick() || _lipstickNumber->UsedThisLipstick())) {
        UpdateCurrentTexture();
    }
}

// Late, after all normal per-frame work; whatever category is picked.
void ChangingSkintoneColors::PerFrameStep() {
    if (_skintoneNumber->IsChangingThisSkintone()) {
        UpdateCurrentTexture();
    } else {
        EraseCurrentTexture();
    }
}

}  // namespace game
