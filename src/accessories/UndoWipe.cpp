/*
 * Holds the look a wipe took off and offers it back for a short time through a button. Keep stores
 * a look and OfferKept starts the clock; Offer does both. The offer ends in Undo, which puts the
 * look back, or in Dismiss, which discards it.
 */
#include "accessories/UndoWipe.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UI.h"
#include "sound/SoundManager.h"

namespace game {

void UndoWipe::Start() {
    _undoButton->AddListener([this] { Undo(); });
    // An offer may come before Start runs; hiding the button then would lose it.
    if (!offered_) {
        Show(false);
    }
}

void UndoWipe::Update() {
    if (!offered_) {
        return;
    }
    // A press anywhere but on the button means play goes on from the wipe.
    if (engine().input().GetMouseButtonDown() && !_undoButton->pressed()) {
        Dismiss();
        return;
    }
    timeLeft_ -= static_cast<float>(engine().time().deltaTime());
    if (timeLeft_ <= 0) {
        Dismiss();
    }
}

void UndoWipe::Offer(SavedLook look) {
    Keep(std::move(look));
    OfferKept();
}

void UndoWipe::Keep(SavedLook look) {
    // The earlier look is discarded before it is overwritten; otherwise its hidden sparkles would
    // stay in the scene with nothing left to remove them.
    Dismiss();
    look_ = std::move(look);
}

void UndoWipe::OfferKept() {
    // With nothing to put back, no button appears and no time runs.
    if (look_.empty()) {
        return;
    }
    offered_ = true;
    timeLeft_ = kOfferSeconds;
    Show(true);
}

void UndoWipe::Undo() {
    if (look_.empty()) {
        Dismiss();
        return;
    }
    // PutBack leaves the look empty, so the Dismiss of a later offer cannot discard the sparkles
    // just restored.
    _removeMakeup->PutBack(look_);
    _soundManager->PlayButtonsSound("Chose", true);
    offered_ = false;
    Show(false);
}

void UndoWipe::Dismiss() {
    _removeMakeup->Discard(look_);
    offered_ = false;
    timeLeft_ = 0;
    Show(false);
}

void UndoWipe::Show(bool on) {
    _undoButton->gameObject().SetActive(on);
}

const engine::FieldTable* UndoWipe::fields() const {
    using T = UndoWipe;
    static const engine::Fields<T> kFields = engine::Fields<T>("UndoWipe")
                                                 .Optional("_undoButton", &T::_undoButton)
                                                 .Optional("_removeMakeup", &T::_removeMakeup)
                                                 .Optional("_soundManager", &T::_soundManager);
    return &kFields;
}

}  // namespace game
