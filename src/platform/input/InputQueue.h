#pragma once

#include <cstddef>
#include <deque>

#include "platform/core/Input.h"
#include "platform/core/Math.h"

namespace engine {

// Pointer and back-key events waiting for the input step of a frame, in the
// order they happened. Backends push what the window or a touch screen
// reports; tests and scripts push what they want the player to do. Positions
// are screen pixels, origin bottom-left.
//
// Each frame takes events in order until one would blur what the game sees
// in a frame: a press and a release never land in the same frame (a quick
// tap is down in one frame and up in the next), nor do two back keys; moves
// in between coalesce into the last position. FrameBreak() makes the events
// after it wait for a later frame than those before it (a scripted drag that
// moves over several frames).
class InputQueue {
  public:
    void PointerDown(Vec2 screenPoint) { Push(Kind::Down, screenPoint); }
    void PointerMove(Vec2 screenPoint) { Push(Kind::Move, screenPoint); }
    void PointerUp(Vec2 screenPoint) { Push(Kind::Up, screenPoint); }
    // Down here, then up here in the next frame.
    void Tap(Vec2 screenPoint) {
        PointerDown(screenPoint);
        PointerUp(screenPoint);
    }
    void BackKey() { Push(Kind::Back, {}); }
    // A page key (arrow key or wheel step): forward is the next page.
    void PageTurn(bool forward) { Push(forward ? Kind::PageForward : Kind::PageBackward, {}); }
    void FrameBreak() { Push(Kind::Break, {}); }

    bool empty() const { return events_.empty(); }
    std::size_t size() const { return events_.size(); }
    void Clear() { events_.clear(); }

    // The input step: starts the frame's flags and applies this frame's
    // share of the events. True when it took any (a frame break is none).
    bool ApplyFrame(Input& input);

  private:
    enum class Kind { Down, Move, Up, Back, PageForward, PageBackward, Break };
    struct Event {
        Kind kind;
        Vec2 point;
    };
    void Push(Kind kind, Vec2 point);

    std::deque<Event> events_;
};

}  // namespace engine
