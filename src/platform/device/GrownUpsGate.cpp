#include "platform/device/GrownUpsGate.h"

#include <algorithm>
#include <utility>

namespace engine {

GrownUpsGate::GrownUpsGate(bool enabled, double holdSeconds)
    : enabled_(enabled), holdSeconds_(holdSeconds > 0.0 ? holdSeconds : kDefaultHoldSeconds) {}

void GrownUpsGate::Ask(std::function<void()> onPass) {
    if (!enabled_) {
        if (onPass) {
            onPass();
        }
        return;
    }
    onPass_ = std::move(onPass);
    shown_ = true;
    holding_ = false;
    held_ = 0.0;
}

void GrownUpsGate::Press() {
    if (shown_) {
        holding_ = true;
        held_ = 0.0;
    }
}

void GrownUpsGate::Release() {
    // Lifting the finger before the hold is complete is how a child's quick
    // tap ends: the request goes.
    if (shown_ && holding_) {
        Close();
    }
}

void GrownUpsGate::Cancel() {
    if (shown_) {
        Close();
    }
}

void GrownUpsGate::Advance(double deltaSeconds) {
    if (!shown_ || !holding_ || deltaSeconds <= 0.0) {
        return;
    }
    held_ += deltaSeconds;
    // A small tolerance, so that 180 frames of 1/60 s make 3 seconds.
    if (held_ + 1e-9 >= holdSeconds_) {
        std::function<void()> pass = std::move(onPass_);
        Close();
        // Last: the callback may ask the gate again.
        if (pass) {
            pass();
        }
    }
}

void GrownUpsGate::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled_) {
        Close();
    }
}

float GrownUpsGate::progress() const {
    if (!shown_ || !holding_) {
        return 0.0f;
    }
    return static_cast<float>(std::clamp(held_ / holdSeconds_, 0.0, 1.0));
}

void GrownUpsGate::Close() {
    shown_ = false;
    holding_ = false;
    held_ = 0.0;
    onPass_ = nullptr;
}

}  // namespace engine
