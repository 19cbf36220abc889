// The sparkle items: new sparkles at the spawn point, the tutorial hand once,
// and the video lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccessoryTestScene.h"
#include "accessories/SparklesController.h"
#include "painting/MovingStones.h"
#include "platform/ui/Animation.h"
#include "platform/ui/UI.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/PointerArea.h"
#include "platform/world/SpriteRenderer.h"

using engine::Vec3;
using engine::headless::AdCall;
using game::MovingStones;
using game::SparklesController;
using game::TypeItemUnlocked;

namespace {

// Items made by Item share one salon, sound manager, tutorial hand and burst, while each has its
// own button, shade and badge. That sharing is what lets the tests check effects across items.
// Spawned sparkles are found by their MovingStones component, and video shows are counted from the
// ad network's recorded calls.
struct SparklesFixture : ::testing::Test {
    accessories_test::AccessoryTestScene s;
    engine::Animation* hand = nullptr;
    engine::ParticleSystem* burst = nullptr;

    void SetUp() override {
        hand = &s.scene->CreateObject("HandAnimation").AddComponent<engine::Animation>();
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "HandTutorial";
        clip->length = 1;
        hand->AddClip(clip);
        // The test reads this name back from the hand's history, so it must equal the clip's name.
        hand->SetDefaultClip("HandTutorial");
        burst = &s.scene->CreateObject("SparkleBurst").AddComponent<engine::ParticleSystem>();
    }

    // A sparkle template as the scene holds it: a picture, what the finger
    // grabs and the stone drag.
    engine::GameObject& Template(const std::string& name) {
        engine::GameObject& t = s.scene->CreateTemplate(name);
        // Differs from every spawn point used here, so a copy that kept the template's position
        // would fail. Rotation and scale are the opposite case: copies must keep them.
        t.transform().SetLocalPosition({7, 7, 0});
        t.transform().SetLocalRotation(15);
        t.transform().SetLocalScale({2, 2, 1});
        t.AddComponent<engine::SpriteRenderer>().SetSprite(
            engine::Sprite::Whole(engine::Texture::Create(4, 4)));
        // Gives the finger something to grab; the drag in the first test relies on it.
        t.AddComponent<engine::PointerArea>().SetSize({0.5f, 0.5f});
        t.AddComponent<MovingStones>()._distance = 11;
        return t;
    }

    SparklesController& Item(const std::string& name, engine::GameObject& sparkleTemplate,
                             Vec3 spawn, bool locked = false) {
        engine::GameObject& button = s.scene->CreateObject(name);
        auto& item = button.AddComponent<SparklesController>();
        item._spawnSparkle = &sparkleTemplate;
        item._handAnimation = hand;
        item._spawnPosition = spawn;
        item._makeupSalonManager = s.salon;
        item._soundManager = s.sound;
        item._shade = &s.AccessoryShade(name + "Shade");
        // One burst for all items, so its play count adds up taps across them and its position is
        // that of the latest spawn.
        item._particleSystem = burst;
        item._statusItem =
            &s.scene->CreateObject("StatusItem", &button).AddComponent<engine::Image>();
        item._type = TypeItemUnlocked::Video;
        item.SetVideoLocked(locked);
        return item;
    }

    // Templates carry MovingStones too but are not found here, since the tests expect an empty
    // list before the first spawn. The size is therefore the number of sparkles put out.
    std::vector<MovingStones*> Sparkles() const {
        return s.scene->FindObjectsOfType<MovingStones>();
    }
    // Counts only the calls that show an ad; other calls to the network are passed over.
    std::size_t Shows() const {
        std::size_t n = 0;
        for (const AdCall& call : s.network.calls()) {
            n += call.type == AdCall::Type::Show ? 1 : 0;
        }
        return n;
    }
};

TEST_F(SparklesFixture, ThreeQuickTapsStackThreeDraggableSparklesOnTheSpawnPoint) {
    engine::GameObject& sparkleTemplate = Template("Sparkle1");
    const Vec3 spawn{1, -2, 0};
    auto& item = Item("Sparkle1Button", sparkleTemplate, spawn);
    engine::GameObject& otherShade = s.AccessoryShade("HairShade");
    otherShade.SetActive(true);

    // No step between the taps, so all three land in the same frame and none may be lost or
    // merged.
    item.SpawnSparkle();
    item.SpawnSparkle();
    item.SpawnSparkle();
    s.Step();

    const std::vector<MovingStones*> sparkles = Sparkles();
    ASSERT_EQ(sparkles.size(), 3u);
    for (const MovingStones* sparkle : sparkles) {
        const engine::GameObject& o = sparkle->gameObject();
        EXPECT_EQ(o.name(), "SpawnSparkle");
        EXPECT_EQ(o.parent(), nullptr);
        EXPECT_EQ(o.transform().position(), spawn);
        EXPECT_EQ(o.transform().localRotation(), 15);
        EXPECT_EQ(o.transform().localScale(), (Vec3{2, 2, 1}));
        EXPECT_NE(o.GetComponent<engine::SpriteRenderer>()->sprite(), nullptr);
    }
    EXPECT_EQ(s.Sounds("Chose"), 3);
    EXPECT_EQ(burst->playCount(), 3);
    EXPECT_EQ(burst->transform().position(), spawn);
    EXPECT_TRUE(item._shade->activeSelf());
    EXPECT_FALSE(otherShade.activeSelf());
    // The new name and position belong to the copies; the template must stay as it was for the
    // next tap.
    EXPECT_EQ(sparkleTemplate.name(), "Sparkle1");
    EXPECT_EQ(sparkleTemplate.transform().position(), (Vec3{7, 7, 0}));
    EXPECT_TRUE(sparkleTemplate.isTemplate());

    // The finger takes the top sparkle onto the face; it stays there, at
    // depth -1, and the other two stay on the spawn point.
    s.Drag({spawn.x, spawn.y}, {-1, 0.5f});
    // Sparkles still exactly on the spawn point are skipped, so this counts the ones the drag
    // took. It must be 1 although three lay under the finger.
    int moved = 0;
    for (const MovingStones* sparkle : Sparkles()) {
        const Vec3 at = sparkle->transform().position();
        if (at == spawn) {
            continue;
        }
        ++moved;
        EXPECT_NEAR(at.x, -1, 1e-4f);
        EXPECT_NEAR(at.y, 0.5f, 1e-4f);
        EXPECT_EQ(at.z, -1);
    }
    EXPECT_EQ(moved, 1);
}

TEST_F(SparklesFixture, TheTutorialHandPlaysOnTheFirstUnlockedTapOnlyAcrossItems) {
    engine::GameObject& first = Template("Sparkle1");
    engine::GameObject& second = Template("Sparkle2");
    auto& locked = Item("Sparkle3Button", first, {0, 0, 0}, true);
    auto& a = Item("Sparkle1Button", first, {0, 0, 0});
    auto& b = Item("Sparkle2Button", second, {1, 0, 0});

    // The locked item is tapped first on purpose: if it used up the tutorial, the tap on the first
    // unlocked item would show no hand.
    locked.SpawnSparkle();
    s.Step();
    EXPECT_TRUE(hand->history().empty()) << "a locked tap shows no tutorial";
    EXPECT_FALSE(s.salon->StoneTutorial());
    EXPECT_TRUE(Sparkles().empty());

    a.SpawnSparkle();
    EXPECT_EQ(hand->history(), std::vector<std::string>{"HandTutorial"});
    // The flag sits on the salon, not on the item, which is why the other item's tap below plays
    // no second tutorial.
    EXPECT_TRUE(s.salon->StoneTutorial());
    b.SpawnSparkle();
    a.SpawnSparkle();
    s.Step();
    EXPECT_EQ(hand->history().size(), 1u) << "once per scene, whichever item";
    // Three taps on unlocked items; the locked one added nothing.
    EXPECT_EQ(Sparkles().size(), 3u);
}

TEST_F(SparklesFixture, ALockedItemAsksForTheVideoAndUnlocksOnlyWithTheReward) {
    engine::GameObject& sparkleTemplate = Template("Sparkle1");
    auto& rewarded = Item("Sparkle1Button", sparkleTemplate, {0, 0, 0}, true);
    auto& second = Item("Sparkle2Button", sparkleTemplate, {0, 0, 0}, true);
    auto& unlucky = Item("Sparkle3Button", sparkleTemplate, {0, 0, 0}, true);

    // A locked tap only opens the card. The show starts when the card's play button is used, and
    // the unlock follows after the reward and a further wait.
    rewarded.SpawnSparkle();
    EXPECT_TRUE(s.engine.log().Contains("Video here Sparkle"));
    EXPECT_EQ(Shows(), 0u) << "the card asks first";
    ASSERT_TRUE(s.PlayOnTheCard());
    EXPECT_EQ(Shows(), 1u) << "the loaded video is shown";
    s.network.FlushEvents();  // watched to the end: the reward is earned
    s.Step();
    EXPECT_TRUE(Sparkles().empty()) << "the tap that asked for the video creates nothing";
    EXPECT_EQ(s.Sounds("Chose"), 0);
    // The reward event has arrived by now, but the lock holds until _timeToGetTheReward has
    // passed.
    EXPECT_TRUE(rewarded.VideoLocked()) << "not before the reward wait";

    // The extra 0.1 second carries the clock past the end of the wait instead of stopping right on
    // it.
    s.stepper.RunSeconds(s.ads->_timeToGetTheReward + 0.1);
    EXPECT_FALSE(rewarded.VideoLocked());
    EXPECT_TRUE(s.engine.log().Contains("Am asteptat2 sec pt SparklesController"));
    EXPECT_FALSE(rewarded._statusItem->enabled());
    EXPECT_EQ(Sparkles().size(), 1u) << "the reward puts a sparkle out at once";
    EXPECT_EQ(s.Sounds("Chose"), 1);
    // An ordinary tap now that the lock is gone: one sparkle from the reward plus this one makes
    // 2.
    rewarded.SpawnSparkle();
    EXPECT_EQ(Sparkles().size(), 2u);

    // The next video was asked for as this one closed: a second locked item
    // in the same visit unlocks the same way and is put on too.
    ASSERT_TRUE(s.ads->RewardedVideoReady());
    // Must come after the ready check: the video already loaded still serves the second item, and
    // only the load that follows it fails.
    s.network.settings().fill = false;  // and after it, no more videos
    second.SpawnSparkle();
    ASSERT_TRUE(s.PlayOnTheCard());
    s.network.FlushEvents();
    s.Step();
    s.stepper.RunSeconds(s.ads->_timeToGetTheReward + 0.1);
    EXPECT_EQ(Shows(), 2u);
    EXPECT_FALSE(second.VideoLocked());
    // Two from the first item and one from this reward.
    EXPECT_EQ(Sparkles().size(), 3u);

    // None loads now: the next locked item wiggles its badge, shows no card
    // and stays locked.
    s.network.FlushEvents();
    // Lets the game take in the failed load, without which the ready check below would be too
    // early.
    s.Step();
    EXPECT_FALSE(s.ads->RewardedVideoReady());
    unlucky.SpawnSparkle();
    EXPECT_FALSE(s.card->shown());
    EXPECT_TRUE(unlucky.wiggling());
    // Runs the full reward time, so an unlock that came late would still be caught.
    s.stepper.RunSeconds(s.ads->_timeToGetTheReward + 0.1);
    // Each of the three locked taps logs the request, even the last one, which had no video and so
    // left the show count at 2.
    EXPECT_EQ(s.engine.log().Count("Video here Sparkle"), 3u);
    EXPECT_EQ(Shows(), 2u);
    EXPECT_TRUE(unlucky.VideoLocked());
    EXPECT_TRUE(unlucky._statusItem->enabled());
    // One for each reward wait that ran; the unlucky item never started one.
    EXPECT_EQ(s.engine.log().Count("Am asteptat2 sec pt SparklesController"), 2u);
}

}  // namespace
