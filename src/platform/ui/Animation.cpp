/*
 * Plays keyframed clips on a game object and on objects found from it by path. Play picks a clip
 * and shows its start at once; Advance moves the clip's time, samples the tracks into their
 * targets and then calls the events passed in that step. Event handlers may call Play or Stop
 * themselves, so both raise a serial number, and the event loops compare it to notice that their
 * clip is no longer the current run.
 */
#include "platform/ui/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UI.h"
#include "platform/world/SpriteRenderer.h"

namespace engine {

namespace {

// Keys must be sorted by time. Outside their range the first or last value holds. With keys (0, 0)
// and (2, 10), t = 0.5 gives 0 + 10 * 0.25 = 2.5.
float SampleKeys(const std::vector<Keyframe>& keys, float t) {
    if (keys.empty()) {
        return 0;
    }
    if (t <= keys.front().time) {
        return keys.front().value;
    }
    if (t >= keys.back().time) {
        return keys.back().value;
    }
    // The tests above leave t strictly between the first and last time, so `next` is neither begin
    // nor end and both neighbours exist.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    return span <= 0 ? b.value : a.value + (b.value - a.value) * ((t - a.time) / span);
}

void SetAlpha(GameObject& target, float alpha) {
    if (auto* r = target.GetComponent<SpriteRenderer>()) {
        Color c = r->color();
        c.a = alpha;
        r->SetColor(c);
    }
    if (auto* img = target.GetComponent<Image>()) {
        Color c = img->color();
        c.a = alpha;
        img->SetColor(c);
    }
    if (auto* text = target.GetComponent<Text>()) {
        Color c = text->color();
        c.a = alpha;
        text->SetColor(c);
    }
}

void Apply(GameObject& target, AnimatedProperty property, float v) {
    Transform& t = target.transform();
    // Position and scale are read first and written back with one component changed, so separate
    // tracks for x and y do not undo each other.
    Vec3 p = t.localPosition();
    Vec3 s = t.localScale();
    switch (property) {
        case AnimatedProperty::PositionX:
            p.x = v;
            t.SetLocalPosition(p);
            break;
        case AnimatedProperty::PositionY:
            p.y = v;
            t.SetLocalPosition(p);
            break;
        case AnimatedProperty::PositionZ:
            p.z = v;
            t.SetLocalPosition(p);
            break;
        case AnimatedProperty::ScaleX:
            s.x = v;
            t.SetLocalScale(s);
            break;
        case AnimatedProperty::ScaleY:
            s.y = v;
            t.SetLocalScale(s);
            break;
        case AnimatedProperty::Rotation:
            t.SetLocalRotation(v);
            break;
        case AnimatedProperty::Alpha:
            SetAlpha(target, v);
            break;
        case AnimatedProperty::Active:
            // Keys that go from 0 to 1 switch the object on halfway between them.
            target.SetActive(v >= 0.5f);
            break;
    }
}

}  // namespace

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    // Null clips are kept out, so GetClip can use the entries without a test.
    if (clip) {
        clips_.push_back(std::move(clip));
    }
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const auto& c : clips_) {
        if (c->name == name) {
            return c.get();
        }
    }
    return nullptr;
}

bool Animation::HasClip(std::string_view name) const {
    return GetClip(name) != nullptr;
}

bool Animation::Play(std::string_view name) {
    const AnimationClip* clip = GetClip(name);
    if (clip == nullptr) {
        scene().engine().log().Warn("Animation on " + gameObject().name() + " has no clip \"" +
                                    std::string(name) + "\"");
        return false;
    }
    playing_ = clip;
    time_ = 0;
    // A clip started by hand before the first Advance also cancels the automatic start.
    autoPlayed_ = true;
    const std::uint64_t serial = ++playSerial_;
    history_.emplace_back(name);
    Sample(*clip, 0);
    // Advance fires only events later than the time it starts from, so those at 0 would be missed
    // in the first round; they are called here.
    for (const AnimationEvent& e : clip->events) {
        if (e.time <= 0 && e.call && playSerial_ == serial) {
            e.call(gameObject());
        }
    }
    return true;
}

bool Animation::Play() {
    return Play(defaultClip_);
}

void Animation::Stop() {
    playing_ = nullptr;
    ++playSerial_;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ != nullptr && playing_->name == name;
}

std::string_view Animation::current() const {
    return playing_ != nullptr ? std::string_view(playing_->name) : "";
}

void Animation::Sample(const AnimationClip& clip, float t) {
    for (const AnimationTrack& track : clip.tracks) {
        GameObject* target = track.path.empty() ? &gameObject() : gameObject().Find(track.path);
        if (target != nullptr) {
            Apply(*target, track.property, SampleKeys(track.keys, t));
        }
    }
}

// Gives how much of dt to play to reach the rest span. In a looped clip of length 2 with restFrom_
// 0.5 and restTo_ 0.7, time 1.5 is -1 + 2 = 1 second away, cut to dt. A clip that does not loop
// and is past the span gets 0. dt must not be negative, as std::clamp needs ordered bounds.
float Animation::RestingStep(float dt) const {
    // A hair before the span counts as in it: a step rounded up a little
    // must not send a looped clip round once more.
    if (restFrom_ < 0 || playing_ == nullptr || !isActiveAndEnabled() ||
        (time_ >= restFrom_ - 1e-6 && time_ <= restTo_)) {
        return 0;
    }
    double to = restFrom_ - time_;
    if (to < -1e-6 && playing_->loop) {
        to += playing_->length;
    }
    return static_cast<float>(std::clamp(to, 0.0, static_cast<double>(dt)));
}

void Animation::Advance(float dt) {
    if (!isActiveAndEnabled()) {
        return;
    }
    if (!autoPlayed_ && playAutomatically_ && !defaultClip_.empty()) {
        // Set before Play, which leaves it alone when the clip is missing: the warning then comes
        // once, not at every step.
        autoPlayed_ = true;
        Play();
        return;
    }
    if (playing_ == nullptr) {
        return;
    }
    // Held in locals: a handler may change playing_ while the event loop below still walks this
    // clip.
    const AnimationClip* clip = playing_;
    const std::uint64_t serial = playSerial_;
    // The clip's time adds up in double: sixty float steps of 1/60 s must
    // reach the end of a one-second clip in the sixtieth frame.
    const double before = time_;
    double after = before + std::max(dt, 0.0f);
    const bool ended = !clip->loop && after >= clip->length;
    if (ended) {
        after = clip->length;
    }
    // Events whose time was passed in this step. A looped clip that wraps
    // fires the rest of this round and the start of the next one (an event
    // at 0 fires on every round).
    const bool wrappedAround = clip->loop && clip->length > 0 && after >= clip->length;
    // Length 1, from 0.9 with dt 0.2: `after` is 1.1 and wraps to 0.1, so events at 0.95 and 0.05
    // fire and one at 0.5 does not.
    const double wrapped = wrappedAround ? std::fmod(after, double{clip->length}) : after;
    time_ = wrapped;
    // Comes before the events, so that handlers find the new pose in place.
    Sample(*clip, static_cast<float>(time_));
    for (const AnimationEvent& e : clip->events) {
        const bool passed = wrappedAround ? (e.time > before || e.time <= wrapped)
                                          : (e.time > before && e.time <= after);
        // An event that plays or stops a clip here ends this round's events.
        if (passed && e.call && playSerial_ == serial) {
            e.call(gameObject());
        }
    }
    // A handler may have started another clip; clearing playing_ then would stop it.
    if (ended && playSerial_ == serial) {
        playing_ = nullptr;
    }
}

}  // namespace engine
