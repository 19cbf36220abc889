// Small helpers the builders of the game scene share: objects, UI elements,
// clips and particle effects, as a scene editor would make them.
#include <algorithm>
#include <cmath>

#include "art/ArtGirl.h"
#include "content/GameSceneParts.h"
#include "platform/ui/UI.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/SpriteRenderer.h"

namespace content {

// Creates scene objects, puts the needed components on each and returns a reference that the
// caller goes on wiring. The UI helpers stack: UiElement gives an object its rectangle, UiImage
// adds a picture to that, and UiButton turns the picture into a button with a touch area large
// enough for a finger. Animation is assembled from the inside out: Ease and Step yield keyframes,
// MakeClip packs tracks of them into a clip, and AddAnimation hands the clips to an object. No
// state is kept here between calls; everything lives in the scene or in the returned value.
engine::GameObject& WorldSprite(engine::Scene& scene, std::string name, engine::GameObject* parent,
                                engine::Vec3 local, std::shared_ptr<engine::Sprite> sprite,
                                int sortingOrder) {
    engine::GameObject& o = scene.CreateObject(std::move(name), parent);
    o.transform().SetLocalPosition(local);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(std::move(sprite));
    r.SetSortingOrder(sortingOrder);
    return o;
}

engine::GameObject& UiElement(engine::Scene& scene, std::string name, engine::GameObject* parent,
                              UiBox box) {
    engine::GameObject& o = scene.CreateObject(std::move(name), parent);
    o.transform().SetLocalPosition({box.x, box.y, 0});
    o.AddComponent<engine::UIRect>().SetSize({box.w, box.h});
    return o;
}

engine::Image& UiImage(engine::Scene& scene, std::string name, engine::GameObject* parent,
                       UiBox box, std::shared_ptr<engine::Sprite> sprite, engine::Color color) {
    engine::GameObject& o = UiElement(scene, std::move(name), parent, box);
    auto& image = o.AddComponent<engine::Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    // Plain pictures let taps through, so one laid over a button does not take its taps; UiButton
    // and SetTouchArea switch this back on for their own images.
    image.SetRaycastTarget(false);
    return image;
}

engine::Button& UiButton(engine::Scene& scene, std::string name, engine::GameObject* parent,
                         UiBox box, std::shared_ptr<engine::Sprite> sprite, engine::Color color) {
    engine::Image& image = UiImage(scene, std::move(name), parent, box, std::move(sprite), color);
    image.SetRaycastTarget(true);
    engine::Button& button = image.gameObject().AddComponent<engine::Button>();
    // One short side is enough to need the area: a wide but low button keeps its width there and
    // gains only height.
    if (box.w < kTouchTarget || box.h < kTouchTarget) {
        SetTouchArea(button, {kTouchTarget, kTouchTarget});
    }
    return button;
}

// The area takes the larger of the request and the button's own rectangle on each axis: asking 130
// by 130 for a 200 by 80 button gives 200 by 130. A repeated call resizes the child found by name
// instead of stacking a second one.
void SetTouchArea(engine::Button& button, engine::Vec2 size) {
    engine::GameObject& o = button.gameObject();
    const engine::Vec2 own = o.GetComponent<engine::UIRect>()->size();
    const engine::Vec2 area{std::max(size.x, own.x), std::max(size.y, own.y)};
    for (engine::GameObject* child : o.children()) {
        if (child->name() == "TouchArea") {
            child->GetComponent<engine::UIRect>()->SetSize(area);
            return;
        }
    }
    // Drawn see-through (nothing to draw), first among the button's
    // children so that what the button shows lies over it.
    engine::Image& touch =
        UiImage(o.scene(), "TouchArea", &o, {0, 0, area.x, area.y}, nullptr, {1, 1, 1, 0});
    // UiImage has just turned this off; without it the enlarged area would catch no taps.
    touch.SetRaycastTarget(true);
}

engine::Text& UiLabel(engine::Scene& scene, std::string name, engine::GameObject* parent, UiBox box,
                      LabelDef def) {
    engine::GameObject& o = UiElement(scene, std::move(name), parent, box);
    auto& t = o.AddComponent<engine::Text>();
    t.SetText(std::move(def.text));
    t.SetFontSize(def.fontSize);
    t.SetColor(def.color);
    t.SetBold(def.bold);
    return t;
}

engine::GameObject& Group(engine::Scene& scene, std::string name, engine::GameObject* parent,
                          engine::Vec3 local) {
    engine::GameObject& o = scene.CreateObject(std::move(name), parent);
    o.transform().SetLocalPosition(local);
    return o;
}

std::shared_ptr<engine::AnimationClip> MakeClip(std::string name, float length,
                                                std::vector<Track> tracks, bool loop) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    for (Track& t : tracks) {
        // An empty path animates the object that holds the animation, as in the girl's sideways
        // step; a name such as "ClosedEyes" reaches a child.
        clip->tracks.push_back({std::move(t.path), t.property, std::move(t.keys)});
    }
    return clip;
}

// The last key falls at delay plus length, so a clip using a delay must be at least that long to
// reach b.
std::vector<engine::Keyframe> Ease(float a, float b, float length, float delay) {
    // An ease-out curve sampled at a few points: quick start, soft landing.
    std::vector<engine::Keyframe> keys;
    // Holds a until the curve starts. Without a delay the loop's first key already sits at 0, and
    // this one would duplicate it.
    if (delay > 0) {
        keys.push_back({0, a});
    }
    constexpr int kSteps = 6;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        // Runs from 0 to 1, fast at first: halfway through, 1 - 0.5 cubed is 0.875, so a move from
        // 0 to 100 is already at 87.5.
        const float e = 1 - (1 - t) * (1 - t) * (1 - t);
        keys.push_back({delay + t * length, a + (b - a) * e});
    }
    return keys;
}

// The jump is two keys a thousandth of a second apart, which leaves no visible ramp: Step(0, 1,
// 0.5, 2) gives 0 at 0, 0 at 0.499, 1 at 0.5 and 1 at 2.
std::vector<engine::Keyframe> Step(float before, float after, float t, float length) {
    std::vector<engine::Keyframe> keys{{0, before}};
    // A change at time 0 has nothing to hold, and the extra key would land before the clip's
    // start.
    if (t > 0) {
        keys.push_back({t - 0.001f, before});
    }
    keys.push_back({t, after});
    if (length > t) {
        keys.push_back({length, after});
    }
    return keys;
}

engine::Animation& AddAnimation(engine::GameObject& object,
                                std::vector<std::shared_ptr<engine::AnimationClip>> clips,
                                std::string defaultClip, bool playAutomatically) {
    auto& animation = object.AddComponent<engine::Animation>();
    for (auto& clip : clips) {
        animation.AddClip(std::move(clip));
    }
    // Chosen by name, so it has to match the name given to MakeClip, as "HandTutorial" does.
    animation.SetDefaultClip(std::move(defaultClip));
    animation.SetPlayAutomatically(playAutomatically);
    return animation;
}

engine::ParticleSystem& Sparkle(engine::Scene& scene, std::string name, engine::GameObject* parent,
                                engine::Vec3 local, engine::Color color, int burst,
                                std::shared_ptr<engine::Sprite> shape,
                                const SparkleMotion& motion) {
    engine::GameObject& o = scene.CreateObject(std::move(name), parent);
    o.transform().SetLocalPosition(local);
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    auto& s = ps.settings();
    s.color = color;
    s.burst = burst;
    s.ratePerSecond = motion.ratePerSecond;
    s.lifetime = motion.lifetime;
    s.speed = motion.speed;
    s.startSize = motion.startSize;
    s.endSize = motion.endSize;
    s.duration = motion.duration;
    s.decorative = motion.decorative;
    // The same for every effect made here, so callers cannot layer one sparkle over another
    // through this helper.
    s.sortingOrder = 100;
    s.sprite = std::move(shape);
    return ps;
}

engine::Button& IconButton(GameSceneBuild& b, std::string name, engine::GameObject* parent,
                           UiBox box, Icon icon) {
    // The width alone sets the picture's size, fractions dropped, so the box is expected to be
    // square.
    const int size = static_cast<int>(box.w);
    return UiButton(b.scene, std::move(name), parent, box,
                    b.art.Sprite(b.art.File(IconFile(icon)), size, size, "icon"));
}

ParticleShapes MakeParticleShapes(Art& art) {
    // The order must follow the fields of ParticleShapes: all three have the same type, so a swap
    // would compile and merely show the wrong shape.
    return {art.Sprite(art.File(ParticleFile(ParticleShape::Star)), 64, 64, "star particle"),
            art.Sprite(art.File(ParticleFile(ParticleShape::Twinkle)), 64, 64, "twinkle particle"),
            art.Sprite(art.File(ParticleFile(ParticleShape::Heart)), 64, 64, "heart particle")};
}

}  // namespace content
