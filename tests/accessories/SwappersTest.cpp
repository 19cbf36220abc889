// The accessory swappers: putting items on, particle rules, locks and unlocks.
#include <gtest/gtest.h>
#include "support/RewardCardStage.h"

#include "accessories/AccessorySwapper.h"
#include "ads/AdsManager.h"
#include "palettes/ColourPalette.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/ScriptedAdNetwork.h"
#include "platform/ui/UI.h"
#include "platform/world/SpriteRenderer.h"
#include "salon/ColourEntry.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"

using namespace engine;
using namespace game;

namespace {

// Runs the swappers in a small scene with a scripted ad network and a headless mixer. The network
// and mixer are declared before the engine that is given pointers to them, so they are destroyed
// after it. The stepper needs the engine and follows it. Tests make items with Item, tap them,
// then read the character's sprite, the effects and the mixer's voices.
struct SwapperFixture : ::testing::Test {
    headless::ScriptedAdNetwork network;
    AudioMixer mixer;
    Engine engine;
    headless::FrameStepper stepper{engine};
    Scene* scene = nullptr;
    AdsManager* ads = nullptr;
    MakeupSalonManager* salon = nullptr;
    SoundManager* sound = nullptr;
    RewardCard* card = nullptr;
    GameObject* character = nullptr;
    std::shared_ptr<Sprite> picture = Sprite::Whole(Texture::Create(4, 4));
    // Grows with every Item call and is handed to the salon each time.
    std::vector<GameObject*> shades;

    void SetUp() override {
        // The services are provided before LoadScene, so they are in place when the scene's
        // components come to life.
        engine.services().Provide<AdNetwork>(&network);
        engine.services().Provide<AudioMixer>(&mixer);
        // The builder fills the fixture's pointers, so they stay null until the scene is loaded
        // below.
        engine.RegisterScene(1, "Game", [&](Scene& s) {
            ads = &s.CreateObject("AdsManager").AddComponent<AdsManager>();
            salon = &s.CreateObject("MakeupSalonManager").AddComponent<MakeupSalonManager>();
            GameObject& soundObj = s.CreateObject("SoundManager");
            sound = &soundObj.AddComponent<SoundManager>();
            engine::Wire(*sound, &game::SoundManager::_audio,
                         &s.CreateObject("Audio", &soundObj).AddComponent<AudioSource>());
            engine::Wire(*sound, &game::SoundManager::_buttonsSoundDataBase, &catalogue);
            character = &s.CreateObject("Hair");
            character->AddComponent<SpriteRenderer>();
            card = &test_support::AddRewardCard(s, sound);
        });
        engine.LoadScene(1);
        scene = engine.scene();
        // One frame, so the scene's components have started before a test adds items.
        stepper.Step(1);
    }
    // Declared below SetUp but built with the fixture, so it exists when SetUp takes its address.
    // It holds only the chose sound, the one ChoseCount looks for.
    BrisaButtonsSounds catalogue{BrisaButtonsSoundsData(
        BrisaButtonsSoundsData::Entries{.chose = {1, AudioClip::Tone("Chose", 440, 0.2)}})};

    ParticleSystem* Effect(const std::string& name) {
        return &scene->CreateObject(name).AddComponent<ParticleSystem>();
    }
    // A swapper on its own item button, wired to the salon, with a shade and a badge.
    game::AccessorySwapper& Item(game::Category category, const std::string& name, bool locked,
                                 TypeItemUnlocked type = TypeItemUnlocked::Video) {
        GameObject& button = scene->CreateObject(name);
        auto& swapper = button.AddComponent<game::AccessorySwapper>(category);
        engine::Wire(swapper, &game::AccessorySwapper::_makeupSalonManager, salon);
        engine::Wire(swapper, &game::AccessorySwapper::_soundManager, sound);
        GameObject& shade = scene->CreateObject("Shade", &button);
        shade.SetActive(false);
        engine::Wire(swapper, &game::AccessorySwapper::_shade, &shade);
        shades.push_back(&shade);
        // Wired again with the longer list on every call. Without this the salon would not know
        // the newest shade and could not hide it when another item is put on.
        engine::Wire(*salon, &game::MakeupSalonManager::_shadeObject, shades);
        engine::Wire(swapper, &game::AccessorySwapper::_statusItem,
                     &scene->CreateObject("StatusItem", &button).AddComponent<Image>());
        swapper._type = type;
        swapper.SetVideoLocked(locked);
        return swapper;
    }
    // Counts the mixer's voices by clip name, so it covers all items in the test rather than one.
    int ChoseCount() {
        int n = 0;
        for (const auto& v : mixer.Voices())
            n += v.clip == "Chose";
        return n;
    }
    // Null when the renderer has no sprite, which some tests expect as the result of a tap.
    const std::shared_ptr<Sprite>& Shown() {
        return character->GetComponent<SpriteRenderer>()->sprite();
    }
};

TEST_F(SwapperFixture, TappingAnUnlockedItemPutsItOnMovesTheShadeAndPlaysTwice) {
    auto& first = Item(game::Category::Hair, "Hair1Button", false);
    auto& second = Item(game::Category::Hair, "Hair2Button", false);
    for (auto* hair : {&first, &second}) {
        hair->_character = character;
        hair->_picture = Sprite::Whole(Texture::Create(2, 2));
        // Two groups of one effect each, so both must play on every tap.
        hair->_particleGroups = {{Effect("Sparkle1")}, {Effect("Sparkle2")}};
    }
    first.Tap();
    EXPECT_EQ(Shown(), first._picture);
    EXPECT_TRUE(first._shade->activeSelf());
    second.Tap();
    EXPECT_EQ(Shown(), second._picture);
    EXPECT_FALSE(first._shade->activeSelf()) << "the last item's shade alone is shown";
    EXPECT_TRUE(second._shade->activeSelf());
    // Tapping the item already worn still sounds and plays its effects: three sounds in all, and 2
    // plays for each effect of the second item.
    second.Tap();
    EXPECT_EQ(ChoseCount(), 3);
    EXPECT_EQ(second._particleGroups[0][0]->playCount(), 2);
    EXPECT_EQ(second._particleGroups[1][0]->playCount(), 2);
}

TEST_F(SwapperFixture, ParticleRulesPairsIndependentAllThreeOrNoneAndEachSticker) {
    auto& earrings = Item(game::Category::Earrings, "Earrings1Button", false);
    earrings._character = character;
    ParticleSystem* l1 = Effect("L1");  // first pair incomplete
    ParticleSystem* l2 = Effect("L2");
    ParticleSystem* r2 = Effect("R2");
    ParticleSystem* r3 = Effect("R3");  // third pair incomplete
    // Each earring group is a left and right pair that plays only when both are set. One
    // incomplete pair does not hold back another: only l2 and r2 play.
    earrings._particleGroups = {{l1, nullptr}, {l2, r2}, {nullptr, r3}};
    earrings.Tap();
    EXPECT_EQ(l1->playCount(), 0);
    EXPECT_EQ(l2->playCount(), 1);
    EXPECT_EQ(r2->playCount(), 1);
    EXPECT_EQ(r3->playCount(), 0);

    auto& crown = Item(game::Category::Crowns, "Crowns1Button", false);
    crown._character = character;
    ParticleSystem* c1 = Effect("C1");
    ParticleSystem* c2 = Effect("C2");
    // A crown's three effects form one group, so a single missing one silences all. After c3 is
    // added the sum is exactly 3, since the first tap gave nothing.
    crown._particleGroups = {{c1, c2, nullptr}};
    crown.Tap();
    EXPECT_EQ(c1->playCount() + c2->playCount(), 0) << "two of three: none";
    ParticleSystem* c3 = Effect("C3");
    crown._particleGroups = {{c1, c2, c3}};
    crown.Tap();
    EXPECT_EQ(c1->playCount() + c2->playCount() + c3->playCount(), 3);

    auto& sticker = Item(game::Category::Stickers, "Stickers1Button", false);
    sticker._character = character;
    ParticleSystem* s2 = Effect("S2");
    // Sticker effects stand alone: the empty first group is skipped and s2 still plays.
    sticker._particleGroups = {{nullptr}, {s2}};
    sticker.Tap();
    EXPECT_EQ(s2->playCount(), 1);
}

TEST_F(SwapperFixture, GlitterEyelinerKeepsThePictureWithoutASpriteOthersClearIt) {
    // The character wears a picture first, and neither item below is given one. The glitter item
    // goes first because the eyeliner's tap removes the picture this check needs.
    character->GetComponent<SpriteRenderer>()->SetSprite(picture);
    auto& glitter = Item(game::Category::GlitterEyeliner, "Glitter1Button", false);
    glitter._character = character;
    glitter.Tap();
    EXPECT_EQ(Shown(), picture);
    auto& eyeliner = Item(game::Category::Eyeliner, "Eyeliner1Button", false);
    eyeliner._character = character;
    eyeliner.Tap();
    EXPECT_EQ(Shown(), nullptr);
}

// The lock goes with the request: the card's play, or the tap itself when
// there is no video to ask for.
TEST_F(SwapperFixture, AtOnceItemUnlocksAtTheRequestAndTheSecondTapPutsItOn) {
    auto& blush = Item(game::Category::Blush, "Blush1Button", true);
    blush._character = character;
    blush._picture = picture;
    blush.Tap();
    EXPECT_TRUE(engine.log().Contains("Video here Blushing"));
    EXPECT_TRUE(blush.VideoLocked()) << "the card asks first";
    // No video comes after this one: the load that follows its close fails,
    // whichever frame the close reaches the game in.
    network.settings().fill = false;
    ASSERT_TRUE(test_support::PlayOnTheCard(*card));
    // Unlocked as soon as play is pressed, with no frame run and no reward waited for.
    EXPECT_FALSE(blush.VideoLocked());
    EXPECT_EQ(Shown(), nullptr) << "the tap that asked for the video puts nothing on";
    EXPECT_EQ(ChoseCount(), 0);
    // The badge lags behind the lock: it is still on here and goes off in the next step.
    EXPECT_TRUE(blush._statusItem->enabled());
    stepper.Step(1);
    EXPECT_FALSE(blush._statusItem->enabled());
    // The first tap was spent on the video, so it takes this one to put the picture on.
    blush.Tap();
    EXPECT_EQ(Shown(), picture);

    // Without a video the tap itself is the request.
    network.FlushEvents();
    auto& lips = Item(game::Category::Lipstick, "Lipstick1Button", true);
    stepper.Step(2);  // the video shown is gone and none comes after it
    // Guards the case below: with a video ready the tap would open the card instead of unlocking
    // at once.
    ASSERT_FALSE(ads->RewardedVideoReady());
    lips.Tap();
    EXPECT_FALSE(card->shown());
    EXPECT_FALSE(lips.VideoLocked());
}

TEST_F(SwapperFixture, AfterRewardItemWaitsForTheRewardAndKeepsAskingUntilThen) {
    // Keeps the video on screen until EndShow, so the item can be tapped while the reward is still
    // pending.
    network.settings().holdShow = true;
    auto& hair = Item(game::Category::Hair, "Hair1Button", true);
    hair._character = character;
    hair._picture = picture;
    hair.Tap();
    EXPECT_TRUE(engine.log().Contains("Video here Hair"));
    EXPECT_FALSE(network.coveringGame()) << "the card asks first";
    ASSERT_TRUE(test_support::PlayOnTheCard(*card));
    EXPECT_TRUE(network.coveringGame()) << "the video plays";
    // Sixty frames pass with the video up, and the item must still be locked afterwards.
    stepper.Step(60);
    hair.Tap();  // still locked: asks again
    EXPECT_EQ(engine.log().Count("Video here Hair"), 2u);
    EXPECT_EQ(Shown(), nullptr);
    // Ends the held show with the reward earned; the flush then delivers the events and the steps
    // run out the wait.
    network.EndShow(true);
    network.FlushEvents();
    stepper.Step(70);
    EXPECT_FALSE(hair.VideoLocked());
    EXPECT_TRUE(engine.log().Contains("Am asteptat2 sec pt HairController"));
    EXPECT_FALSE(hair._statusItem->enabled());
    EXPECT_EQ(Shown(), picture) << "the reward puts it on at once";
    // Neither of the two locked taps sounded; the single sound comes from the reward putting the
    // item on.
    EXPECT_EQ(ChoseCount(), 1);
}

TEST_F(SwapperFixture, FixedLinesNameFiveSecondsWhateverTheWait) {
    auto& crown = Item(game::Category::Crowns, "Crowns1Button", true);
    // Set by hand, so the unlock does not depend on flushing the network's events.
    ads->_videoStatus = true;
    crown.Tap();
    ASSERT_TRUE(test_support::PlayOnTheCard(*card));
    stepper.Step(121);
    EXPECT_FALSE(crown.VideoLocked());
    // The 5 is part of the line's fixed text and does not follow the wait that was actually run.
    EXPECT_TRUE(engine.log().Contains("Am asteptat 5 sec pt CrownsController"));
}

TEST_F(SwapperFixture, ByColourEntryItemIsUnlockedByItsEntrysSequence) {
    auto& fard = Item(game::Category::Eyeshadow, "Fard1Button", true);
    // Sits on the same object as the swapper and has a lock of its own, so both locks have to be
    // watched.
    game::ColourEntry& entry =
        fard.gameObject().AddComponent<game::ColourEntry>(game::Category::Eyeshadow);
    entry.SetVideoLocked(true);
    fard.Tap();
    EXPECT_TRUE(engine.log().Contains("Video here Fard"));
    // Far longer than the 120 frames the entry's sequence needs below, so an unlock by the tap
    // would have shown by now.
    stepper.Step(200);
    EXPECT_TRUE(fard.VideoLocked() && entry.VideoLocked())
        << "the swapper's own tap unlocks nothing";
    ads->_videoStatus = true;
    // The sequence is given only the ads manager and the entry, and the swapper merely runs it,
    // yet the swapper's lock must open together with the entry's.
    fard.StartRoutine(game::ColourPalette::RewardSequence(*ads, entry));
    stepper.Step(120);
    EXPECT_FALSE(entry.VideoLocked());
    EXPECT_FALSE(fard.VideoLocked());
    EXPECT_TRUE(engine.log().Contains("Am asteptat2 sec pt fards"));
    // As with the blush item, the badge is checked one frame after the lock opens.
    stepper.Step(1);
    EXPECT_FALSE(fard._statusItem->enabled());
}

TEST_F(SwapperFixture, BlushEntryUnlockLeavesItsSwapper) {
    auto& swapper = Item(game::Category::Blush, "Blush1Button", true);
    game::ColourEntry& entry =
        swapper.gameObject().AddComponent<game::ColourEntry>(game::Category::Blush);
    entry.SetVideoLocked(true);
    ads->_videoStatus = true;
    // Same steps as for the eyeshadow entry, but with the blush category the sequence opens only
    // the entry's lock and the swapper keeps its own.
    swapper.StartRoutine(game::ColourPalette::RewardSequence(*ads, entry));
    stepper.Step(120);
    EXPECT_FALSE(entry.VideoLocked());
    EXPECT_TRUE(swapper.VideoLocked());
}

TEST_F(SwapperFixture, ANoneTypeBadgeIsNeverTouched) {
    auto& blush = Item(game::Category::Blush, "Blush1Button", true, TypeItemUnlocked::None);
    blush.Tap();
    ASSERT_TRUE(test_support::PlayOnTheCard(*card));
    // One frame is enough to hide a Video badge after an unlock, so two leave time for a wrong
    // change to show.
    stepper.Step(2);
    // The type affects only the badge: the lock still opens when play is pressed.
    EXPECT_FALSE(blush.VideoLocked());
    EXPECT_TRUE(blush._statusItem->enabled());
}

}  // namespace
