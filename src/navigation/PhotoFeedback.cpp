/*
 * Runs two independent timed effects from Update: a flash with a flying thumbnail, and a shake of
 * the camera button. Show sets elapsed_ to 0 and Update counts it up until Hide makes it negative
 * again; ShowFailure fills shakeLeft_ and ShakeStep counts it down to 0. Both starters run their
 * first step at once instead of waiting for the next Update.
 */
#include "navigation/PhotoFeedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UI.h"
#include "platform/world/Sprite.h"

namespace game {

namespace {

// The thumbnail starts at half the canvas, over its middle, and ends the
// camera button's size.
constexpr engine::Vec2 kStart{540, 960};
constexpr float kStartScale = 1.0f;
constexpr float kEndScale = 0.22f;

// Smoothstep for t from 0 to 1: the slope is zero at both ends, so the flight starts and stops
// gently. For t = 0.25 it gives 0.0625 * 2.5 = 0.15625.
float EaseInOut(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

void PhotoFeedback::Show(std::shared_ptr<engine::Texture> photo) {
    // Update and Hide use these three pointers unchecked once elapsed_ is 0 or more, so the effect
    // must not start without them.
    if (_flash == nullptr || _thumbnail == nullptr || _thumbnailPicture == nullptr) {
        return;
    }
    _thumbnailPicture->SetSprite(engine::Sprite::Whole(std::move(photo)));
    _flash->gameObject().SetActive(true);
    _thumbnail->SetActive(true);
    elapsed_ = 0;
    // Puts the thumbnail at its start and the flash at full kFlashAlpha now; otherwise both would
    // keep the values of the last run until the next Update.
    Update();
}

engine::Vec2 PhotoFeedback::thumbnailSize(const engine::Screen& screen) const {
    const engine::UIRect* rect =
        _thumbnailPicture != nullptr
            ? _thumbnailPicture->gameObject().GetComponent<engine::UIRect>()
            : nullptr;
    if (rect == nullptr) {
        return {};
    }
    const engine::Vec2 size = rect->size();
    return {size.x * screen.canvasScale(), size.y * screen.canvasScale()};
}

void PhotoFeedback::ShowFailure() {
    if (_cameraButton == nullptr) {
        return;
    }
    // During a shake the button is already turned. Reading its rotation then would store a swing
    // angle as the rest, and the button would end up tilted after a second failure.
    if (shakeLeft_ <= 0) {
        buttonRest_ = _cameraButton->transform().localRotation();
    }
    shakeLeft_ = kShakeSeconds;
    if (_soundManager != nullptr) {
        _soundManager->PlaySound(_failedSound);
    }
    ShakeStep();
}

void PhotoFeedback::ShakeStep() {
    if (shakeLeft_ <= 0 || _cameraButton == nullptr) {
        return;
    }
    engine::Transform& button = _cameraButton->transform();
    const float t = kShakeSeconds - shakeLeft_;
    shakeLeft_ -= static_cast<float>(engine().time().deltaTime());
    if (shakeLeft_ <= 0) {
        shakeLeft_ = 0;
        button.SetLocalRotation(buttonRest_);
        return;
    }
    // Five swings a second, fading out: a "no" shake of the head.
    const float swing =
        18.0f * std::sin(t * 10.0f * std::numbers::pi_v<float>) * (shakeLeft_ / kShakeSeconds);
    // The swing is added to the rest rotation, not to the current one, so steps do not pile up. At
    // t = 0.05 the sine is 1 and shakeLeft_ is at most 0.55, which gives at most 18 * 0.55 / 0.6 =
    // 16.5.
    button.SetLocalRotation(buttonRest_ + swing);
}

void PhotoFeedback::Update() {
    ShakeStep();
    if (elapsed_ < 0) {
        return;
    }
    // Taken before the frame's time is added, so the step run from Show draws t = 0 however long
    // the frame was.
    const float t = elapsed_;
    elapsed_ += static_cast<float>(engine().time().deltaTime());
    engine::Color flash = _flash->color();
    flash.a = kFlashAlpha * std::max(0.0f, 1 - t / kFlashSeconds);
    _flash->SetColor(flash);
    // The flash is done at 0.35 s while the flight goes on to 0.75 s, so it is switched off here
    // and not left to Hide.
    if (flash.a <= 0) {
        _flash->gameObject().SetActive(false);
    }

    const float k = EaseInOut(std::min(1.0f, t / kFlightSeconds));
    engine::Vec2 to = kStart;
    if (_cameraButton != nullptr) {
        const engine::Vec3 p = _cameraButton->transform().position();
        to = {p.x, p.y};
    }
    const engine::Vec2 at = kStart + (to - kStart) * k;
    const float scale = kStartScale + (kEndScale - kStartScale) * k;
    _thumbnail->transform().SetPosition({at.x, at.y, 0});
    _thumbnail->transform().SetLocalScale({scale, scale, 1});
    if (t >= kFlightSeconds) {
        Hide();
    }
}

void PhotoFeedback::Hide() {
    elapsed_ = -1;
    _flash->gameObject().SetActive(false);
    _thumbnail->SetActive(false);
    _thumbnailPicture->SetSprite(nullptr);  // the photo's pixels go with it
}

const engine::FieldTable* PhotoFeedback::fields() const {
    using T = PhotoFeedback;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("PhotoFeedback")
            .Optional("_flash", &T::_flash)
            .Optional("_thumbnail", &T::_thumbnail)
            .Optional("_thumbnailPicture", &T::_thumbnailPicture)
            .Optional("_cameraButton", &T::_cameraButton)
            .Optional("_soundManager", &T::_soundManager);
    return &kFields;
}

}  // namespace game
