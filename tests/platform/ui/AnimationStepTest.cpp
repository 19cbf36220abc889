// The animation step of the frame: clips and particles advanced for every
// active component, events at their time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/headless/FrameStepper.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationSystem.h"
#include "platform/world/ParticleSystem.h"

using namespace engine;

namespace {

// Each test builds objects in an empty scene, starts clips or particles between frames, then steps
// the engine a fixed number of frames and compares what happened. Clip events append a name and
// the current frame number to one shared list, so a single comparison checks which events fired,
// in which order and on which frame. The engine is declared first because the animation system and
// the stepper are both constructed from it. The expected frame numbers rest on a step of 1/60 s.
struct AnimationFixture : ::testing::Test {
    Engine engine;
    AnimationSystem animation{engine};
    headless::FrameStepper stepper{engine};
    Scene* scene = nullptr;
    std::vector<std::string> fired;  // "<event>@<frame>"

    void SetUp() override {
        // The scene has to be registered under index 0 before that index is loaded; its empty
        // builder leaves the test to create every object.
        engine.RegisterScene(0, "Clips", [](Scene&) {});
        engine.LoadScene(0);
        scene = engine.scene();
    }
    // The name is copied into the callback, but the frame number is read when the event fires, not
    // when it is built. The callback also holds the fixture's address, so it must not run after
    // the fixture is gone.
    AnimationEvent Event(float time, std::string name) {
        return {time, [this, name](GameObject&) {
                    fired.push_back(name + "@" + std::to_string(engine.time().frameCount()));
                }};
    }
    std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop = false) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = std::move(name);
        clip->length = length;
        clip->loop = loop;
        return clip;
    }
};

TEST_F(AnimationFixture, EveryActiveClipAdvancesEachFrameAndEventsFireAtTheirTime) {
    GameObject& girl = scene->CreateObject("Girl");
    auto& anim = girl.AddComponent<Animation>();
    // Times fall between frames (1/60 s apart), so float sums cannot blur them.
    auto wink = Clip("Wink", 1.0f);
    wink->tracks.push_back({"", AnimatedProperty::PositionX, {{0, 0}, {1, 60}}});
    // 0.508 s is 30.48 frames, so "half" is not yet due after 30 steps and fires on the 31st.
    wink->events = {Event(0, "start"), Event(0.508f, "half"), Event(1.0f, "end")};
    anim.AddClip(wink);
    GameObject& hidden = scene->CreateObject("Hidden");
    hidden.SetActive(false);
    auto& still = hidden.AddComponent<Animation>();
    // Both components share one clip object, yet only one of them advances: the playing time
    // belongs to the component, not to the clip.
    still.AddClip(wink);

    ASSERT_TRUE(anim.Play("Wink"));  // between frames: its time-0 event now
    ASSERT_TRUE(still.Play("Wink"));
    // Drops what Play fired at time 0, so that the checks below see only events fired by steps.
    fired.clear();
    stepper.Step(30);
    EXPECT_NEAR(girl.transform().localPosition().x, 30, 1e-3) << "sampled every frame";
    EXPECT_TRUE(fired.empty());
    stepper.Step();
    EXPECT_EQ(fired, (std::vector<std::string>{"half@31"}));
    // This makes 71 frames in all, 11 past the end of the clip, to show that it stops and keeps
    // its last pose.
    stepper.Step(40);
    EXPECT_EQ(fired, (std::vector<std::string>{"half@31", "end@60"}));
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FLOAT_EQ(girl.transform().localPosition().x, 60) << "holds its last values";
    EXPECT_FLOAT_EQ(still.time(), 0) << "an inactive object's clip does not advance";
}

TEST_F(AnimationFixture, ALoopedClipFiresItsEventsEveryRoundIncludingTimeZero) {
    GameObject& eyes = scene->CreateObject("Eyes");
    auto& anim = eyes.AddComponent<Animation>();
    auto blink = Clip("Blink", 0.5f, true);
    // 0.258 s is 15.48 frames, hence "shut" on frame 16 and, one round of 30 later, on frame 46.
    blink->events = {Event(0, "open"), Event(0.258f, "shut")};
    anim.AddClip(blink);
    anim.Play("Blink");
    stepper.Step(61);  // a round is 30 frames
    EXPECT_EQ(fired,
              (std::vector<std::string>{"open@0", "shut@16", "open@30", "shut@46", "open@60"}));
    EXPECT_TRUE(anim.IsPlaying("Blink"));
}

TEST_F(AnimationFixture, AnEventThatPlaysOrStopsEndsTheRestOfTheRound) {
    GameObject& table = scene->CreateObject("Table");
    auto& anim = table.AddComponent<Animation>();
    auto out = Clip("PageOut", 0.1f);
    // Three events share a time, so their order in the list decides: "first" is recorded, the
    // second switches clips, and the rest of PageOut is dropped.
    out.get()->events = {Event(0.05f, "first"),
                         {0.05f, [&](GameObject&) { anim.Play("PageIn"); }},
                         Event(0.05f, "lost"),
                         Event(0.1f, "lost too")};
    auto in = Clip("PageIn", 0.1f);
    in->events = {Event(0, "in"), {0.05f, [&](GameObject&) { anim.Stop(); }}, Event(0.06f, "gone")};
    anim.AddClip(out);
    anim.AddClip(in);
    anim.Play("PageOut");
    stepper.Step(10);  // 1/6 s: both clips' 0.05 s marks pass, PageIn's in one step
    EXPECT_EQ(fired, (std::vector<std::string>{"first@3", "in@3"}));
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(anim.history(), (std::vector<std::string>{"PageOut", "PageIn"}));
}

TEST_F(AnimationFixture, TheDefaultClipPlaysAutomaticallyWhenItsObjectIsFirstActive) {
    GameObject& brush = scene->CreateObject("Brush");
    // Hidden before the component is added, so the first activation comes only after the default
    // clip and the automatic flag are set.
    brush.SetActive(false);
    auto& anim = brush.AddComponent<Animation>();
    auto idle = Clip("Idle", 1.0f, true);
    anim.AddClip(idle);
    anim.SetDefaultClip("Idle");
    anim.SetPlayAutomatically(true);
    stepper.Step(5);
    EXPECT_TRUE(anim.history().empty()) << "not while hidden";
    brush.SetActive(true);
    stepper.Step();
    EXPECT_TRUE(anim.IsPlaying("Idle"));
    // Off and on again between two steps: a second automatic start would add another "Idle" to the
    // history.
    brush.SetActive(false);
    brush.SetActive(true);
    stepper.Step();
    EXPECT_EQ(anim.history(), (std::vector<std::string>{"Idle"})) << "only the first time";
}

TEST_F(AnimationFixture, ParticlesAdvanceOnActiveObjectsAndEventsMayDestroyObjects) {
    GameObject& sparkle = scene->CreateObject("Sparkle");
    auto& ps = sparkle.AddComponent<ParticleSystem>();
    ps.settings().burst = 12;
    ps.settings().lifetime = 0.5f;  // each particle lives 0.375 to 0.625 s
    ps.settings().duration = 0.2f;
    GameObject& stars = scene->CreateObject("Stars");
    auto& hiddenPs = stars.AddComponent<ParticleSystem>();
    stars.SetActive(false);

    // A clip event destroys another animated object in the middle of the step.
    GameObject& a = scene->CreateObject("A");
    GameObject& b = scene->CreateObject("B");
    auto kill = Clip("Kill", 1.0f);
    // 0.01 s is less than one frame, so this event and B's are both due in the first step, and A's
    // has to take effect before B's turn.
    kill->events = {{0.01f, [&](GameObject&) { scene->Destroy(b); }}};
    auto& animA = a.AddComponent<Animation>();
    animA.AddClip(kill);
    auto& animB = b.AddComponent<Animation>();
    auto spin = Clip("Spin", 1.0f);
    spin->events = {Event(0.01f, "B ran")};
    animB.AddClip(spin);
    animA.Play("Kill");
    animB.Play("Spin");

    ps.Play();
    hiddenPs.Play();
    stepper.Step();
    EXPECT_EQ(ps.particles().size(), 12u) << "the burst comes in the first step";
    EXPECT_TRUE(hiddenPs.particles().empty());
    EXPECT_TRUE(fired.empty()) << "a destroyed object's clip no longer runs";
    // 13 frames are about 0.217 s: past the 0.2 s of emission, but short of the 0.375 s that the
    // shortest-lived particle lasts.
    stepper.Step(12);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_EQ(ps.particles().size(), 12u);
    // 43 frames are about 0.717 s, beyond the longest lifetime of 0.625 s even when counted from
    // the end of the first step.
    stepper.Step(30);
    EXPECT_FALSE(ps.isPlaying()) << "all particles lived out their time";
}

// Half a second without input and the game rests: a decoration holds still
// (one with a rest span first plays on into it), a decoration's particles
// stop coming while those in flight play out, and the rest of the game goes
// on. The next input moves the decorations again in the frame that takes it.
TEST_F(AnimationFixture, DecorationsHoldStillWhileTheGameRestsAndMoveAtTheNextInput) {
    InputSystem input(engine);
    engine.time().SetRestAfter(0.5);
    const auto slide = [&](const char* name, bool decorative, float restFrom, float restTo) {
        GameObject& o = scene->CreateObject(name);
        auto& anim = o.AddComponent<Animation>();
        auto clip = Clip("Slide", 1.0f, true);
        clip->tracks.push_back({"", AnimatedProperty::PositionX, {{0, 0}, {1, 60}}});
        anim.AddClip(clip);
        anim.SetDecorative(decorative, restFrom, restTo);
        anim.Play("Slide");
        return &o.transform();
    };
    Transform* star = slide("Star", true, -1, -1);
    Transform* eyes = slide("Eyes", true, 0.25f, 0.4f);  // at 0.5 when the rest comes
    Transform* brush = slide("Brush", false, -1, -1);
    auto& twinkle = scene->CreateObject("Twinkle").AddComponent<ParticleSystem>();
    twinkle.settings().burst = 0;
    twinkle.settings().ratePerSecond = 60;
    twinkle.settings().lifetime = 0.2f;  // each lives 0.15 to 0.25 s
    twinkle.settings().duration = 0;
    twinkle.settings().decorative = true;
    twinkle.Play();

    stepper.Step(36);  // 0.6 s: resting since the thirtieth frame
    ASSERT_TRUE(engine.time().resting());
    const float starAt = star->position().x, brushAt = brush->position().x;
    stepper.Step(60);  // the eyes need 45 of them to come round to their pose
    EXPECT_FLOAT_EQ(star->position().x, starAt) << "a decoration holds where it was";
    EXPECT_NEAR(eyes->position().x, 15, 0.01) << "one with a rest span holds at its start";
    EXPECT_NE(brush->position().x, brushAt) << "what is not a decoration goes on";
    EXPECT_TRUE(twinkle.particles().empty()) << "no particle comes, those in flight play out";

    input.queue().PointerMove({3, 4});
    stepper.Step();
    EXPECT_FALSE(engine.time().resting());
    EXPECT_NEAR(star->position().x, starAt + 1, 0.01) << "moving again in the input's frame";
    EXPECT_GT(eyes->position().x, 15.5f);
    EXPECT_FALSE(twinkle.particles().empty());
}

// Hidden (the window or the tab not seen) and paused (a full-screen ad) each
// hold the game's time, apart: either one ending leaves the other in force;
// time held brings no nearer the rest.
TEST(GameTimeTest, HiddenAndPausedEachHoldTheTimeApart) {
    struct Case {
        bool paused, hidden;
        double advanced;
    } cases[] = {{false, false, 0.5}, {true, false, 0}, {false, true, 0}, {true, true, 0}};
    for (const Case& c : cases) {
        GameTime time;
        time.SetRestAfter(0.4);
        time.SetPaused(c.paused);
        time.SetHidden(c.hidden);
        time.BeginFrame(0.5);
        EXPECT_EQ(time.time(), c.advanced) << c.paused << c.hidden;
        EXPECT_EQ(time.unscaledDeltaTime(), 0.5);
        EXPECT_EQ(time.resting(), c.advanced > 0) << c.paused << c.hidden;
    }
}

}  // namespace
