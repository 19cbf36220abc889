#pragma once

#include "platform/core/Math.h"
#include "platform/core/Rect.h"

namespace engine {

// The primary pointer (mouse or first finger) and the back key, as seen by
// the game during one frame. Backends feed events; the input step of the
// frame applies them, so flags hold for exactly one frame.
class Input {
  public:
    bool GetMouseButtonDown() const { return down_; }  // went down this frame
    bool GetMouseButtonUp() const { return up_; }      // went up this frame
    bool GetMouseButton() const { return held_; }      // held now
    Vec2 mousePosition() const { return position_; }   // screen pixels, origin bottom-left
    Vec2 pressPosition() const { return pressPosition_; }
    bool GetBackKeyDown() const { return back_; }
    // A page key this frame (the window's left and right arrow keys, its
    // mouse wheel): +1 next page, -1 previous page, 0 none.
    int GetPageTurn() const { return pageTurn_; }
    // The pointer belongs to a cover over the game this frame (a modal
    // panel, a full-screen ad, the grown-ups gate; see PointerCover): a
    // reader of the raw pointer beneath must ignore its presses and releases.
    bool pointerCaptured() const { return captured_; }
    void SetPointerCaptured(bool captured) { captured_ = captured; }

    // Called by the input step at the start of the frame, then the events.
    void BeginFrame() {
        down_ = up_ = back_ = false;
        pageTurn_ = 0;
    }
    void PointerDown(Vec2 p) {
        down_ = held_ = true;
        position_ = pressPosition_ = p;
    }
    void PointerMove(Vec2 p) { position_ = p; }
    void PointerUp(Vec2 p) {
        up_ = true;
        held_ = false;
        position_ = p;
    }
    void BackKey() { back_ = true; }
    // The input step hands the key to a cover: the game beneath never sees it.
    void TakeBackKey() { back_ = false; }
    void PageTurn(bool forward) { pageTurn_ = forward ? 1 : -1; }

  private:
    bool down_ = false, up_ = false, held_ = false, back_ = false, captured_ = false;
    int pageTurn_ = 0;
    Vec2 position_, pressPosition_;
};

// The drawable's size in pixels and where the game's portrait canvas sits in
// it (letterboxed at any window size). Headless: both are the canvas.
// Screen and canvas points have their origin at the bottom-left, y up.
struct Screen {
    static constexpr int kCanvasWidth = 1080;
    static constexpr int kCanvasHeight = 1920;
    int width = kCanvasWidth;
    int height = kCanvasHeight;
    Rect canvas{0, 0, kCanvasWidth, kCanvasHeight};

    // The canvas scaled as large as it fits into a drawable of this size,
    // centred, on whole pixels (bars left and right, or above and below).
    static Screen Letterboxed(int drawableWidth, int drawableHeight);

    // Screen pixels per canvas pixel.
    float canvasScale() const { return canvas.height / static_cast<float>(kCanvasHeight); }
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    // Whether a screen point falls on the canvas (edges included), not on
    // the bars beside it.
    bool OnCanvas(Vec2 screenPoint) const;
    friend bool operator==(const Screen&, const Screen&) = default;
};

}  // namespace engine
