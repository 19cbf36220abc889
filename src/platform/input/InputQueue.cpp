#include "platform/input/InputQueue.h"

namespace engine {

namespace {
// Far more than a frame's worth: a loop that stalls for seconds while the
// mouse moves must not grow the queue without bound.
constexpr std::size_t kMaxQueued = 4096;
}  // namespace

void InputQueue::Push(Kind kind, Vec2 point) {
    if (kind == Kind::Move && !events_.empty() && events_.back().kind == Kind::Move) {
        events_.back().point = point;  // consecutive moves: only the last one matters
        return;
    }
    if (events_.size() >= kMaxQueued) {
        events_.pop_front();
    }
    events_.push_back({kind, point});
}

bool InputQueue::ApplyFrame(Input& input) {
    input.BeginFrame();
    bool pressed = false, released = false, back = false, page = false, any = false;
    while (!events_.empty()) {
        const Event e = events_.front();
        switch (e.kind) {
            case Kind::Move:
                input.PointerMove(e.point);
                break;
            case Kind::Down:
                if (pressed || released) {
                    return true;
                }
                if (input.GetMouseButton()) {
                    input.PointerMove(e.point);  // already down: a second press is a move
                } else {
                    input.PointerDown(e.point);
                    pressed = true;
                }
                break;
            case Kind::Up:
                if (pressed || released) {
                    return true;
                }
                if (input.GetMouseButton()) {
                    input.PointerUp(e.point);
                    released = true;
                } else {
                    input.PointerMove(e.point);  // a release without a press
                }
                break;
            case Kind::Back:
                if (back) {
                    return true;
                }
                input.BackKey();
                back = true;
                break;
            case Kind::PageForward:
            case Kind::PageBackward:
                if (page) {
                    return true;  // one page key a frame, as one back key
                }
                input.PageTurn(e.kind == Kind::PageForward);
                page = true;
                break;
            case Kind::Break:
                events_.pop_front();
                if (any) {
                    return true;
                }
                continue;
        }
        any = true;
        events_.pop_front();
    }
    return any;
}

}  // namespace engine
