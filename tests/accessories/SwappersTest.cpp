// The accessory swappers: putting items on, particle rules, locks and unlocks.
#include <gtest/gtest.h>

#include "accessories/Swappers.h"
#include "ads/AdsManager.h"
#include "platform/AudioMixer.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/ScriptedAdNetwork.h"
#include "salon/ColourEntries.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"

using namespace engine;
using namespace game;

namespace {

struct SwapperFixture : ::testing::Test {
    headless::ScriptedAdNetwork network;
    AudioMixer mixer;
    Engine engine;
    headless::FrameStepper stepper{engine};
    Scene* scene = nullptr;
    AdsManager* ads = nullptr;
    MakeupSalonManager* salon = nullptr;
    SoundManager* sound = nullptr;
    GameObject* character = nullptr;
    std::shared_ptr<Sprite> picture = Sprite::Whole(Texture::Create(4, 4));
    std::vector<GameObject*> shades;

    void SetUp() override {
        engine.services().Provide<AdNetwork>(&network);
        engine.services().Provide<AudioMixer>(&mixer);
        engine.RegisterScene(1, "Game", [&](Scene& s) {
            ads = &s.CreateObject("AdsManager").AddComponent<AdsManager>();
            salon = &s.CreateObject("MakeupSalonManager").AddComponent<MakeupSalonManager>();
            GameObject& soundObj = s.CreateObject("SoundManager");
            sound = &soundObj.AddComponent<SoundManager>();
            sound->_audio = &s.CreateObject("Audio", &soundObj).AddComponent<AudioSource>();
            sound->_buttonsSoundDataBase = &catalogue;
            character = &s.CreateObject("Hair");
            character->AddComponent<SpriteRenderer>();
        });
        engine.LoadScene(1);
        scene = engine.scene();
        stepper.Step(1);
    }
    BrisaButtonsSounds catalogue{BrisaButtonsSoundsData(
        BrisaButtonsSoundsData::Entries{.chose = {1, AudioClip::Tone("Chose", 440, 0.2)}})};

    ParticleSystem* Effect(const std::string& name) {
        return &scene->CreateObject(name).AddComponent<ParticleSystem>();
    }
    // A swapper on its own item button, wired to the salon, with a shade and a badge.
    template <class T>
    T& Item(const std::string& name, bool locked, TypeItemUnlocked type = TypeItemUnlocked::Video) {
        GameObject& button = scene->CreateObject(name);
        T& swapper = button.AddComponent<T>();
        swapper._makeupSalonManager = salon;
        swapper._soundManager = sound;
        GameObject& shade = scene->CreateObject("Shade", &button);
        shade.SetActive(false);
        swapper._shade = &shade;
        shades.push_back(&shade);
        salon->_shadeObject = shades;
        swapper._statusItem = &scene->CreateObject("StatusItem", &button).AddComponent<Image>();
        swapper._type = type;
        swapper.SetVideoLocked(locked);
        return swapper;
    }
    int ChoseCount() {
        int n = 0;
        for (const auto& v : mixer.Voices())
            n += v.clip == "Chose";
        return n;
    }
    const std::shared_ptr<Sprite>& Shown() {
        return character->GetComponent<SpriteRenderer>()->sprite();
    }
};

TEST_F(SwapperFixture, TappingAnUnlockedItemPutsItOnMovesTheShadeAndPlaysTwice) {
    auto& first = Item<HairController>("Hair1Button", false);
    auto& second = Item<HairController>("Hair2Button", false);
    for (auto* hair : {&first, &second}) {
        hair->_changingHair = character;
        hair->_hairSpriteNumber = Sprite::Whole(Texture::Create(2, 2));
        hair->_particleSystem = {Effect("Sparkle1"), Effect("Sparkle2")};
    }
    first.ChangeHair();
    EXPECT_EQ(Shown(), first._hairSpriteNumber);
    EXPECT_TRUE(first._shade->activeSelf());
    second.ChangeHair();
    EXPECT_EQ(Shown(), second._hairSpriteNumber);
    EXPECT_FALSE(first._shade->activeSelf()) << "the last item's shade alone is shown";
    EXPECT_TRUE(second._shade->activeSelf());
    second.ChangeHair();
    EXPECT_EQ(ChoseCount(), 3);
    EXPECT_EQ(second._particleSystem[0]->playCount(), 2);
    EXPECT_EQ(second._particleSystem[1]->playCount(), 2);
}

TEST_F(SwapperFixture, ParticleRulesPairsIndependentAllThreeOrNoneAndEachSticker) {
    auto& earrings = Item<EarringsController>("Earrings1Button", false);
    earrings._changingEarrings = character;
    earrings._leftParticleSystem = Effect("L1");  // first pair incomplete
    earrings._left2ParticleSystem = Effect("L2");
    earrings._right2ParticleSystem = Effect("R2");
    earrings._right3ParticleSystem = Effect("R3");  // third pair incomplete
    earrings.ChangeEarrings();
    EXPECT_EQ(earrings._leftParticleSystem->playCount(), 0);
    EXPECT_EQ(earrings._left2ParticleSystem->playCount(), 1);
    EXPECT_EQ(earrings._right2ParticleSystem->playCount(), 1);
    EXPECT_EQ(earrings._right3ParticleSystem->playCount(), 0);

    auto& crown = Item<CrownsController>("Crowns1Button", false);
    crown._changingCrowns = character;
    crown._particleSystem1 = Effect("C1");
    crown._particleSystem2 = Effect("C2");
    crown.ChangeCrowns();
    EXPECT_EQ(crown._particleSystem1->playCount() + crown._particleSystem2->playCount(), 0)
        << "two of three: none";
    crown._particleSystem3 = Effect("C3");
    crown.ChangeCrowns();
    EXPECT_EQ(crown._particleSystem1->playCount() + crown._particleSystem2->playCount() +
                  crown._particleSystem3->playCount(),
              3);

    auto& sticker = Item<StickersController>("Stickers1Button", false);
    sticker._changingSticker = character;
    sticker._particleSystem2 = Effect("S2");
    sticker.ChangeSticker();
    EXPECT_EQ(sticker._particleSystem2->playCount(), 1);
}

TEST_F(SwapperFixture, GlitterEyelinerKeepsThePictureWithoutASpriteOthersClearIt) {
    character->GetComponent<SpriteRenderer>()->SetSprite(picture);
    auto& glitter = Item<EyelinerGlitterController>("Glitter1Button", false);
    glitter._changingEyelinerGlitter = character;
    glitter.ChangeEyelinerGlitter();
    EXPECT_EQ(Shown(), picture);
    auto& eyeliner = Item<EyelinerController>("Eyeliner1Button", false);
    eyeliner._changingEyeliner = character;
    eyeliner.ChangeEyeliner();
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(SwapperFixture, AtOnceItemUnlocksWithoutAVideoAndTheSecondTapPutsItOn) {
    network.settings().fill = false;  // no video to show
    auto& blush = Item<BlushingController>("Blush1Button", true);
    blush._changingBlushing = character;
    blush._blushingSpriteNumber = picture;
    blush.ChangeBlushing();
    EXPECT_TRUE(engine.log().Contains("Video here Blushing"));
    EXPECT_FALSE(blush.VideoLocked());
    EXPECT_EQ(Shown(), nullptr) << "the tap that asked for the video puts nothing on";
    EXPECT_EQ(ChoseCount(), 0);
    EXPECT_TRUE(blush._statusItem->enabled());
    stepper.Step(1);
    EXPECT_FALSE(blush._statusItem->enabled());
    blush.ChangeBlushing();
    EXPECT_EQ(Shown(), picture);
}

TEST_F(SwapperFixture, AfterRewardItemWaitsForTheRewardAndKeepsAskingUntilThen) {
    network.settings().holdShow = true;
    auto& hair = Item<HairController>("Hair1Button", true);
    hair._changingHair = character;
    hair._hairSpriteNumber = picture;
    hair.ChangeHair();
    EXPECT_TRUE(engine.log().Contains("Video here Hair"));
    EXPECT_TRUE(network.coveringGame()) << "the video plays";
    stepper.Step(60);
    hair.ChangeHair();  // still locked: asks again
    EXPECT_EQ(engine.log().Count("Video here Hair"), 2u);
    network.EndShow(true);
    network.FlushEvents();
    stepper.Step(70);
    EXPECT_FALSE(hair.VideoLocked());
    EXPECT_TRUE(engine.log().Contains("Am asteptat2 sec pt HairController"));
    EXPECT_FALSE(hair._statusItem->enabled());
    hair.ChangeHair();
    EXPECT_EQ(Shown(), picture);
}

TEST_F(SwapperFixture, FixedLinesNameFiveSecondsWhateverTheWait) {
    auto& crown = Item<CrownsController>("Crowns1Button", true);
    ads->_videoStatus = true;
    crown.ChangeCrowns();
    stepper.Step(121);
    EXPECT_FALSE(crown.VideoLocked());
    EXPECT_TRUE(engine.log().Contains("Am asteptat 5 sec pt CrownsController"));
}

TEST_F(SwapperFixture, ByColourEntryItemIsUnlockedByItsEntrysSequence) {
    auto& fard = Item<FardController>("Fard1Button", true);
    FardNumber& entry = fard.gameObject().AddComponent<FardNumber>();
    entry.SetVideoLocked(true);
    fard.ChangeFard();
    EXPECT_TRUE(engine.log().Contains("Video here Fard"));
    stepper.Step(200);
    EXPECT_TRUE(fard.VideoLocked() && entry.VideoLocked())
        << "the swapper's own tap unlocks nothing";
    ads->_videoStatus = true;
    fard.StartRoutine(ads->RewardComplete(entry));
    stepper.Step(120);
    EXPECT_FALSE(entry.VideoLocked());
    EXPECT_FALSE(fard.VideoLocked());
    EXPECT_TRUE(engine.log().Contains("Am asteptat2 sec pt fards"));
    stepper.Step(1);
    EXPECT_FALSE(fard._statusItem->enabled());
}

TEST_F(SwapperFixture, BlushEntryUnlockLeavesItsSwapper) {
    auto& swapper = Item<BlushingController>("Blush1Button", true);
    BlushNumber& entry = swapper.gameObject().AddComponent<BlushNumber>();
    entry.SetVideoLocked(true);
    ads->_videoStatus = true;
    swapper.StartRoutine(ads->RewardComplete(entry));
    stepper.Step(120);
    EXPECT_FALSE(entry.VideoLocked());
    EXPECT_TRUE(swapper.VideoLocked());
}

TEST_F(SwapperFixture, ANoneTypeBadgeIsNeverTouched) {
    auto& blush = Item<BlushingController>("Blush1Button", true, TypeItemUnlocked::None);
    blush.ChangeBlushing();
    stepper.Step(2);
    EXPECT_FALSE(blush.VideoLocked());
    EXPECT_TRUE(blush._statusItem->enabled());
}

}  // namespace
