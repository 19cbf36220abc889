/*
 * Plays a parsed script against the running game by feeding its input system and looking at the
 * frame counter. The caller alternates between advancing the player and running a frame; each step
 * is begun once, then polled until it is done. Steps that need no frame follow one another within
 * a single call. A drag passes through moving, releasing and draining, and steps that send input
 * end only when the input queue is empty. The first failure is final: its message is kept and no
 * later step runs.
 */
#include "script/ScriptPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Printable.h"
#include "platform/device/ScreenCapture.h"
#include "platform/input/InputSystem.h"
#include "platform/media/PngCodec.h"

namespace content {

namespace {

// Frame times add up in binary fractions: 30 frames of 1/60 s make 0.5 s
// give or take a rounding.
constexpr double kTimeSlack = 1e-9;

}  // namespace

// Starting from the current frame count means that frames run before the player existed are not
// credited to the first step.
ScriptPlayer::ScriptPlayer(engine::Engine& engine, engine::InputSystem& input, Script script,
                           std::string tempPrefix)
    : engine_(engine),
      input_(input),
      script_(std::move(script)),
      tempPrefix_(std::move(tempPrefix)),
      dump_(engine),
      lastFrame_(engine.time().frameCount()) {}

// Advances before the first frame, so a script that needs no frame runs none. A false result means
// that a step failed and `error_` says why.
bool ScriptPlayer::Play(const std::function<void()>& runFrame) {
    while (Advance() == Status::NeedsFrame) {
        runFrame();
    }
    return status_ == Status::Done;
}

// For "frames 2" the first call begins the step and asks for a frame, the second leaves one to go,
// and the third finishes it and begins the next step at once. After the end or a failure, further
// calls only repeat the result.
ScriptPlayer::Status ScriptPlayer::Advance() {
    if (status_ != Status::NeedsFrame) {
        return status_;
    }
    const std::uint64_t frame = engine_.time().frameCount();
    // Told from the counter, not from the call itself, so calling twice without a frame between
    // them does not count one twice.
    bool ran = frame != lastFrame_;
    lastFrame_ = frame;
    double dt = ran ? engine_.time().unscaledDeltaTime() : 0.0;

    while (index_ < script_.steps.size()) {
        const ScriptStep& step = script_.steps[index_];
        if (!begun_) {
            begun_ = true;
            framesInStep_ = 0;
            // The frame just run belonged to the step before.
            ran = false;
            dt = 0.0;
            // Begin returns false only after Fail has set the status returned here.
            if (!Begin(step)) {
                return status_;
            }
        } else if (ran) {
            ++framesInStep_;
        }
        const Status s = Poll(step, dt, ran);
        // After the game quits no frame comes; steps that need none (a
        // dump of the final state) still run.
        if (s == Status::NeedsFrame && engine_.quitRequested()) {
            return Fail(step, "the game quit before this step could end");
        }
        // `begun_` stays set, so the next call goes on polling this step instead of starting it
        // again.
        if (s != Status::Done) {
            return s;
        }
        ++index_;
        begun_ = false;
    }
    status_ = Status::Done;
    return status_;
}

// Does what a step does once, at its start. False means that the object to touch could not be used
// and the failure is already recorded.
bool ScriptPlayer::Begin(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    switch (step.kind) {
        case Kind::Wait:
            // `remaining_` holds seconds for a wait and a count for frames; Poll takes off the
            // matching unit.
            remaining_ = step.seconds;
            return true;
        case Kind::Frames:
            remaining_ = step.frames;
            return true;
        case Kind::TapPoint:
            input_.Tap(ToScreen(step.from));
            return true;
        case Kind::TapObject: {
            const auto at = ObjectPoint(step);
            if (at) {
                input_.Tap(*at);
            }
            return at.has_value();
        }
        case Kind::DragPoints:
            StartDrag(ToScreen(step.from), ToScreen(step.to), step.seconds);
            return true;
        case Kind::DragObject: {
            const auto at = ObjectPoint(step);
            if (at) {
                StartDrag(*at, ToScreen(step.to), step.seconds);
            }
            return at.has_value();
        }
        case Kind::Swipe: {
            // Along the middle of the strip, centred on the canvas; forward
            // moves the finger to the left.
            constexpr float w = engine::Screen::kCanvasWidth;
            constexpr float h = engine::Screen::kCanvasHeight;
            // Here y runs down from the top, so this is the middle of a strip along the bottom
            // edge: for a strip height of 0.2 it would be 1920 * 0.9 = 1728.
            const float y = h * (1.0f - kSwipeStripHeight * 0.5f);
            // The travel is a share of the canvas height, not of its width.
            const float half = h * kSwipeTravel * 0.5f;
            const engine::Vec2 right{w * 0.5f + half, y}, left{w * 0.5f - half, y};
            StartDrag(ToScreen(step.forward ? right : left), ToScreen(step.forward ? left : right),
                      kSwipeSeconds);
            return true;
        }
        case Kind::BackKey:
            input_.BackKey();
            return true;
        case Kind::PageKey:
            input_.PageTurn(step.forward);
            return true;
        // Nothing to prepare: the file is written by the first poll, in the same call.
        case Kind::Screenshot:
        case Kind::Dump:
            return true;
    }
    return true;
}

// `ran` tells whether a frame has passed since the last poll, and `dt` is its length. On the poll
// right after Begin they are false and 0.
ScriptPlayer::Status ScriptPlayer::Poll(const ScriptStep& step, double dt, bool ran) {
    using Kind = ScriptStep::Kind;
    switch (step.kind) {
        case Kind::Wait:
            remaining_ -= dt;
            return remaining_ <= kTimeSlack ? Status::Done : Status::NeedsFrame;
        case Kind::Frames:
            remaining_ -= ran ? 1 : 0;
            return remaining_ <= 0 ? Status::Done : Status::NeedsFrame;
        case Kind::TapObject:
        case Kind::TapPoint:
        case Kind::BackKey:
        case Kind::PageKey:
            return Drained();
        case Kind::DragObject:
        case Kind::DragPoints:
        case Kind::Swipe:
            // Tested before `ran`, since draining depends on the queue and not on a new frame.
            if (phase_ == Phase::Draining) {
                return Drained();
            }
            if (!ran) {
                return Status::NeedsFrame;  // the press frame comes first
            }
            if (phase_ == Phase::Moving) {
                dragElapsed_ += dt;
                // The share of the way covered, held at 1. At 60 frames a second a 0.5 s drag is
                // halfway after 15 frames and arrives after 30; the slack keeps a rounding error
                // from adding another move.
                const double t = std::min(1.0, dragElapsed_ / dragSeconds_ + kTimeSlack);
                input_.PointerMove(dragFrom_ + (dragTo_ - dragFrom_) * static_cast<float>(t));
                if (t >= 1.0) {
                    phase_ = Phase::Releasing;
                }
            } else {
                // Up in the frame after the pointer reached the end.
                input_.PointerUp(dragTo_);
                // The frame asked for below lets the game take the release before the queue is
                // looked at.
                phase_ = Phase::Draining;
            }
            return Status::NeedsFrame;
        case Kind::Screenshot:
            return Capture(step);
        case Kind::Dump:
            return DumpState(step);
    }
    return Status::Done;
}

// `seconds` must be above 0, as Poll divides by it. The phase has to be set again here because the
// drag before left it at draining.
void ScriptPlayer::StartDrag(engine::Vec2 from, engine::Vec2 to, double seconds) {
    dragFrom_ = from;
    dragTo_ = to;
    dragSeconds_ = seconds;
    dragElapsed_ = 0;
    phase_ = Phase::Moving;
    input_.PointerDown(from);
}

// Ends an input step once the game has taken all that was queued, so the next step does not pile
// its input on top. The limit keeps a script from waiting forever on a game that takes none.
ScriptPlayer::Status ScriptPlayer::Drained() {
    if (input_.queue().empty()) {
        return Status::Done;
    }
    if (framesInStep_ >= kMaxInputFrames) {
        return Fail(script_.steps[index_], "the game took no input for " +
                                               std::to_string(kMaxInputFrames) +
                                               " frames (is a scene running?)");
    }
    return Status::NeedsFrame;
}

ScriptPlayer::Status ScriptPlayer::Capture(const ScriptStep& step) {
    // A script that begins with a picture gets the first frame's.
    if (engine_.time().frameCount() == 0) {
        return Status::NeedsFrame;
    }
    // A run may have no screen capture service; the step then fails instead of being skipped.
    auto* capture = engine_.services().Get<engine::ScreenCapture>();
    if (capture == nullptr) {
        return Fail(step, "nothing draws the screen in this run");
    }
    const std::shared_ptr<engine::Texture> picture = capture->CaptureFrame();
    if (!picture) {
        return Fail(step, "the screen could not be read");
    }
    std::string why;
    if (!engine::PngCodec::WriteFile(step.file, picture->ToPixelBuffer(), {}, tempPrefix_, why)) {
        return Fail(step, "cannot write " + engine::Printable(step.file) + ": " + why);
    }
    engine_.log().Write("Script: screenshot written to " + engine::Printable(step.file));
    // Done without another frame, so a dump on the next line describes the same moment as the
    // picture.
    return Status::Done;
}

// Unlike a screenshot this does not wait for a first frame, so a dump at the top of a script shows
// the state before any frame.
ScriptPlayer::Status ScriptPlayer::DumpState(const ScriptStep& step) {
    std::string why;
    if (!dump_.WriteFile(step.file, tempPrefix_, why)) {
        return Fail(step, "cannot write " + engine::Printable(step.file) + ": " + why);
    }
    engine_.log().Write("Script: state written to " + engine::Printable(step.file));
    return Status::Done;
}

// Gives an object only if exactly one matches and it is active. Each null return has called Fail
// first, so the callers need not report anything.
engine::GameObject* ScriptPlayer::Resolve(const ScriptStep& step) {
    const engine::Scene* scene = engine_.scene();
    if (scene == nullptr) {
        Fail(step, "no scene is loaded");
        return nullptr;
    }
    const std::vector<engine::GameObject*> found = scene->FindObjects(step.name);
    if (found.empty()) {
        Fail(step, "unknown object " + engine::Printable(step.name));
        return nullptr;
    }
    if (found.size() > 1) {
        std::string list;
        for (const engine::GameObject* obj : found) {
            // Full paths let the script's writer pick a longer path that fits just one of them.
            list += (list.empty() ? "" : ", ") + obj->Path();
        }
        Fail(step, "ambiguous " + engine::Printable(step.name) + ": candidates " + list);
        return nullptr;
    }
    if (!found.front()->activeInHierarchy()) {
        Fail(step, found.front()->Path() + " is hidden (inactive): nothing there to touch");
        return nullptr;
    }
    return found.front();
}

// The point is worked out once, when the step begins; an object that moves afterwards is not
// followed.
std::optional<engine::Vec2> ScriptPlayer::ObjectPoint(const ScriptStep& step) {
    const engine::GameObject* target = Resolve(step);
    if (target == nullptr) {
        return std::nullopt;
    }
    const auto at = engine::InputSystem::ScreenPointOf(*target);
    if (!at) {
        Fail(step,
             target->Path() + " has no place on the screen (no UI rectangle, and no main camera)");
        return at;
    }
    // A finger cannot reach what is slid out of view (a page of the table
    // not showing, a panel that has not come in).
    const engine::Vec2 c = engine_.screen().ScreenToCanvas(*at);
    // The edges count as reachable, as they do for points written in a script.
    if (c.x < 0 || c.y < 0 || c.x > engine::Screen::kCanvasWidth ||
        c.y > engine::Screen::kCanvasHeight) {
        Fail(step, target->Path() + " is off the canvas, at " + std::to_string(std::lround(c.x)) +
                       " " + std::to_string(std::lround(engine::Screen::kCanvasHeight - c.y)) +
                       ": nothing there to touch");
        return std::nullopt;
    }
    return at;
}

// Script points count y down from the top and the canvas counts it up from the bottom: 100 200
// becomes 100 1720 before it is scaled to the screen.
engine::Vec2 ScriptPlayer::ToScreen(engine::Vec2 canvasFromTop) const {
    return engine_.screen().CanvasToScreen(
        {canvasFromTop.x, engine::Screen::kCanvasHeight - canvasFromTop.y});
}

// Records the failure and returns it, so a caller can pass it straight on. The message has the
// same form as the parser's: source, line, reason, then the step as written.
ScriptPlayer::Status ScriptPlayer::Fail(const ScriptStep& step, const std::string& why) {
    status_ = Status::Failed;
    error_ = engine::Printable(script_.source) + ":" + std::to_string(step.line) + ": " + why +
             ": " + engine::Printable(step.text);
    return status_;
}

}  // namespace content
