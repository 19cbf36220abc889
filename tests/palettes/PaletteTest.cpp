// The six colour palettes: picking a colour, locked colours and the rewarded
// unlock, the select clip and the particle effect each palette gives its
// tool.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "SalonScene.h"
#include "platform/core/Fields.h"

using salon_test::Effect;
using salon_test::PaletteTraits;
using salon_test::SalonScene;

namespace {

// Runs the same rules over six palettes by tapping their buttons in a SalonScene and reading back
// entries, shades, badges, sounds and the tool. PaletteTraits supplies what differs between
// palettes, such as the button count, the log lines, the clip and the methods that arm, disarm and
// deselect. The fixture locks one colour and runs a frame before each test, so that buttons
// respond and a video is ready. Colours are numbered from 1, while badges and effects are indexed
// from 0. The plain tests at the end build their own scene for cases tied to one controller.
template <class P>
struct PaletteTest : ::testing::Test {
    using T = PaletteTraits<P>;
    static constexpr int kLocked = 4;  // the one colour locked behind the video
    SalonScene s;
    salon_test::Built<P> b;
    game::BrushTool* tool = nullptr;

    void SetUp() override {
        b = s.AddPalette<P>();
        tool = b.palette->Tool();
        b.entry(kLocked).SetVideoLocked(true);  // as the scene sets it
        s.Step();  // start steps: buttons wired, rewarded video loading
        // Delivers the ad network's queued events, so the video requested in the frame above has
        // finished loading before a test taps the locked colour.
        s.network.FlushEvents();
    }
    // Entries other than these are fresh.
    void ExpectOthersFresh(std::set<int> except) {
        // Goes through every button's entry, so a tap that marks a neighbouring colour by mistake
        // is caught.
        for (int n = 1; n <= T::kButtons; ++n) {
            if (except.count(n) == 0) {
                EXPECT_FALSE(b.entry(n).IsChangingThis()) << "entry " << n;
                EXPECT_FALSE(b.entry(n).UsedThis()) << "entry " << n;
            }
        }
    }
    // Counts shows since the scene was built, not since the last call, so tests compare it with a
    // running total.
    std::size_t Shows() const {
        std::size_t n = 0;
        for (const auto& c : s.network.calls()) {
            n += c.type == engine::headless::AdCall::Type::Show ? 1 : 0;
        }
        return n;
    }
};

using Palettes = ::testing::Types<salon_test::BlushPalette, salon_test::EyelashesPalette,
                                  salon_test::EyelinersPalette, salon_test::GlitterPalette,
                                  salon_test::EyeshadowPalette, salon_test::LipstickPalette>;
// Each TYPED_TEST below is compiled and run once per palette in the list.
TYPED_TEST_SUITE(PaletteTest, Palettes);

TYPED_TEST(PaletteTest, EveryButtonHasOneClickActionAndThePaletteItsName) {
    // Fixture members need this-> here, because the base class depends on the type parameter and
    // plain names would not be looked up in it.
    EXPECT_EQ(this->b.palette->ClassName(), TestFixture::T::kClassName);
    ASSERT_EQ(this->b.buttons.size(), static_cast<std::size_t>(TestFixture::T::kButtons));
    for (std::size_t i = 0; i < this->b.buttons.size(); ++i) {
        // With a second listener one tap would run the pick twice.
        EXPECT_EQ(this->b.buttons[i]->listenerCount(), 1u) << "one click action per button";
    }
}

TYPED_TEST(PaletteTest, ColourThreeThenColourFive) {
    auto& b = this->b;
    b.Tap(3);
    b.Tap(5);
    EXPECT_TRUE(b.entry(5).IsChangingThis());
    EXPECT_TRUE(b.entry(5).UsedThis());
    EXPECT_FALSE(b.entry(3).IsChangingThis());
    EXPECT_TRUE(b.entry(3).UsedThis()) << "its paint stays and is covered by colour 5";
    this->ExpectOthersFresh({3, 5});
    EXPECT_TRUE(b.shade(5));
    // Picking 5 must also take away the shade of 3, so exactly one is left.
    EXPECT_EQ(b.shadesShown(), 1);
    EXPECT_TRUE(this->tool->ActivateBrush());
    EXPECT_EQ(this->s.Sounding("Chose"), 2);

    // The table's deselect and disarm (a category switch).
    std::invoke(TestFixture::T::kDeselect, *b.palette);
    EXPECT_FALSE(b.entry(5).IsChangingThis());
    EXPECT_TRUE(b.entry(5).UsedThis());
    EXPECT_TRUE(b.entry(3).UsedThis());
    EXPECT_EQ(b.shadesShown(), 0);
    EXPECT_TRUE(this->tool->ActivateBrush()) << "deselecting leaves the tool";
    std::invoke(TestFixture::T::kDisarm, *b.palette);
    EXPECT_FALSE(this->tool->ActivateBrush());
    std::invoke(TestFixture::T::kArm, *b.palette);
    EXPECT_TRUE(this->tool->ActivateBrush());
}

TYPED_TEST(PaletteTest, ALockedColourAsksForTheVideoAndIsPickedOnceUnlocked) {
    auto& s = this->s;
    auto& b = this->b;
    auto& locked = b.entry(TestFixture::kLocked);
    // Index 3 is the badge of colour 4.
    ASSERT_TRUE(b.badges[3]->enabled());
    b.Tap(2);
    // Tapping 2 armed the tool, so it is disarmed here. Otherwise the later check could not tell
    // whether the locked tap had armed it.
    std::invoke(TestFixture::T::kDisarm, *b.palette);
    // Taken as a baseline after the tap on 2, so only sounds from the locked colour are counted
    // from here on.
    const int chose = s.Sounding("Chose");

    b.Tap(4);
    EXPECT_EQ(this->Shows(), 0u) << "the card asks first";
    ASSERT_TRUE(test_support::PlayOnTheCard(*s.card));
    s.network.FlushEvents();  // the video plays and the reward is earned
    EXPECT_TRUE(s.engine.log().Contains(TestFixture::T::kVideoLine));
    EXPECT_EQ(this->Shows(), 1u);
    EXPECT_EQ(s.Sounding("Chose"), chose) << "no sound";
    EXPECT_FALSE(locked.IsChangingThis());
    EXPECT_FALSE(locked.UsedThis());
    EXPECT_FALSE(b.shade(4));
    EXPECT_FALSE(this->tool->ActivateBrush()) << "the tool is not armed";
    EXPECT_TRUE(b.entry(2).UsedThis()) << "the colour picked before is left as it was";
    // The count comes from the tap on 2 alone, made while the tool was still disarmed: 0 for
    // palettes that need an armed tool, otherwise 1. The locked tap must add nothing.
    EXPECT_EQ(s.Played(*this->tool, TestFixture::T::kClip),
              TestFixture::T::kClipOnlyWhenArmed ? 0 : 1);

    // The reward sequence runs on the palette and looks after 2 s of game
    // time (120 frames). It resumes before the frame's late step, so the
    // badge step of the very frame that unlocks hides the badge.
    s.Step(119);
    EXPECT_TRUE(locked.VideoLocked());
    EXPECT_TRUE(b.badges[3]->enabled());
    s.Step(1);
    EXPECT_FALSE(locked.VideoLocked());
    EXPECT_TRUE(s.engine.log().Contains(TestFixture::T::kRewardLine));
    EXPECT_FALSE(b.badges[3]->enabled());

    // Unlocked, the colour is picked at once, as by a tap.
    EXPECT_TRUE(locked.IsChangingThis());
    EXPECT_TRUE(locked.UsedThis());
    EXPECT_TRUE(b.shade(4));
    EXPECT_TRUE(this->tool->ActivateBrush());
    EXPECT_EQ(s.Sounding("Chose"), chose + 1);
}

TYPED_TEST(PaletteTest, TheSelectClipPlaysAsThePaletteSays) {
    using T = typename TestFixture::T;
    const auto& s = this->s;
    // The tool starts disarmed, as after a category switch.
    this->b.Tap(1);
    // The expected counts after the three taps are 0, 1, 1 for a palette that plays only when
    // armed, and 1, 2, 3 for the others. The first tap arms the tool, which is why the second
    // plays in both cases.
    const int first = T::kClipOnlyWhenArmed ? 0 : 1;
    EXPECT_EQ(s.Played(*this->tool, T::kClip), first);
    this->b.Tap(2);
    EXPECT_EQ(s.Played(*this->tool, T::kClip), first + 1);
    std::invoke(T::kDisarm, *this->b.palette);
    this->b.Tap(3);
    EXPECT_EQ(s.Played(*this->tool, T::kClip), first + 1 + (T::kClipOnlyWhenArmed ? 0 : 1));
}

TYPED_TEST(PaletteTest, TheToolGetsTheColoursEffectAsThePaletteSays) {
    using T = typename TestFixture::T;
    auto& b = this->b;
    game::BrushTool& tool = *this->tool;
    // at() throws on a bad index, so a palette with too few effects fails the test instead of
    // reading past the end.
    auto effect = [&](std::size_t i) { return b.effects.at(i); };
    // Only the matching branch is instantiated, so code for one kind of palette need not compile
    // for the others.
    if constexpr (T::kEffect == Effect::None) {
        b.Tap(6);
        EXPECT_EQ(tool._particleSystem, this->s.previousEffect);
    } else if constexpr (T::kEffect == Effect::EveryFourth) {
        b.Tap(6);  // 6 - 1 = 5, 5 mod 4 = 1
        EXPECT_EQ(tool._particleSystem, effect(1));
        b.Tap(13);  // 12 mod 4 = 0
        EXPECT_EQ(tool._particleSystem, effect(0));
        // Colour 3 maps to index (3 - 1) mod 4 = 2, the element emptied here. The colour itself
        // must still be picked.
        b.palette->particleSystem[2] = nullptr;
        b.Tap(3);  // an empty element: the tool keeps its effect
        EXPECT_EQ(tool._particleSystem, effect(0));
        EXPECT_TRUE(b.entry(3).IsChangingThis());
    } else if constexpr (T::kEffect == Effect::Single) {
        b.Tap(2);
        EXPECT_EQ(tool._particleSystem, effect(0));
        b.Tap(6);
        EXPECT_EQ(tool._particleSystem, effect(0));
    } else {
        // One effect per colour: colour 6 takes index 5, and the last button checks the end of the
        // list.
        b.Tap(6);
        EXPECT_EQ(tool._particleSystem, effect(5));
        b.Tap(T::kButtons);
        EXPECT_EQ(tool._particleSystem, effect(T::kButtons - 1));
    }
}

TEST(PaletteScene, AShortSalonListIsReportedAndTheTapChangesNothing) {
    SalonScene s;
    auto b = s.AddPalette<salon_test::BlushPalette>();
    auto list = s.salon->UsedEntries(game::Category::Blush);
    // Twelve entries make 13 the first button without one. The shortened list is a copy and has to
    // be set back on the salon.
    list.resize(12);
    s.salon->SetUsedEntries(game::Category::Blush, list);
    s.Step();
    b.Tap(13);
    EXPECT_TRUE(s.engine.log().Contains(
        "BlushController: colour button 13 has no colour entry in the salon"));
    EXPECT_FALSE(b.palette->Tool()->ActivateBrush());
    EXPECT_EQ(s.Sounding("Chose"), 0);
    EXPECT_EQ(b.shadesShown(), 0);
}

TEST(PaletteScene, ALockedColourWithoutAVideoStaysLocked) {
    SalonScene s;
    // Set before the palette exists, so no request made during start can be filled.
    s.network.settings().fill = false;
    auto b = s.AddPalette<salon_test::LipstickPalette>();
    b.entry(7).SetVideoLocked(true);
    s.Step();
    s.network.FlushEvents();
    b.Tap(7);
    EXPECT_TRUE(s.engine.log().Contains("Video here LipstickNumber"));
    // 180 frames are 3 s, well past the 2 s after which an earned reward would have unlocked the
    // colour.
    s.Step(180);
    EXPECT_TRUE(b.entry(7).VideoLocked());
    EXPECT_TRUE(b.badges[6]->enabled());
    EXPECT_FALSE(b.entry(7).IsChangingThis());
    b.Tap(7);
    EXPECT_EQ(s.engine.log().Count("Video here LipstickNumber"), 2u) << "the player can tap again";
}

TEST(PaletteScene, TheGlossBrushIsArmedAndDisarmed) {
    SalonScene s;
    auto& gloss = s.scene->CreateObject("GlossController").AddComponent<game::GlossController>();
    engine::Wire(gloss, &game::GlossController::_movingBrush, s.brush);
    s.Step();
    gloss.ActivateGlossBrush();
    // ActivateBrush() only reports whether the tool is armed. The controller's own calls change
    // that state.
    EXPECT_TRUE(s.brush->ActivateBrush());
    gloss.DeactivateGlossBrush();
    EXPECT_FALSE(s.brush->ActivateBrush());
}

}  // namespace
