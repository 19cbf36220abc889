// Colour entries, skin-tone entries and the video lock's badge step.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/headless/FrameStepper.h"
#include "platform/ui/UI.h"
#include "salon/ColourEntry.h"

using game::LockableItem;
using game::TypeItemUnlocked;

namespace {

struct LockFixture : ::testing::Test {
    engine::Engine engine;
    engine::headless::FrameStepper stepper{engine};
    engine::Scene* scene = nullptr;
    void SetUp() override {
        engine.RegisterScene(0, "Locks", [](engine::Scene&) {});
        engine.LoadScene(0);
        scene = engine.scene();
    }
    engine::Image& Badge(const std::string& name) {
        return scene->CreateObject(name).AddComponent<engine::Image>();
    }
};

// A stand-in for an accessory swapper: any lockable item will do.
class Swapper : public LockableItem {};

// Runs an action in its normal or late step, in a chosen frame.
class FrameAction : public engine::Behaviour {
  public:
    std::function<void()> onUpdate, onLateUpdate;
    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override {
        if (onLateUpdate) {
            onLateUpdate();
        }
    }
};

// The six entries, each with the class name and property names the dump
// and the scene checks show.
struct EntryNames {
    game::Category category;
    const char* cls;
    const char* changing;
    const char* used;
};
const EntryNames kEntries[] = {
    {game::Category::Blush, "BlushNumber", "IsChangingThisBlush", "UsedThisBlush"},
    {game::Category::Eyelashes, "EyelashesNumber", "IsChangingThisEyelashes", "UsedThisEyelashes"},
    {game::Category::Eyeliner, "EyelinersNumber", "IsChangingThisEyeline", "UsedThisEyeline"},
    {game::Category::GlitterEyeliner, "EyelinersGlitterNumber", "IsChangingThisEyeline",
     "UsedThisEyeline"},
    {game::Category::Eyeshadow, "FardNumber", "IsChangingThisFard", "UsedThisFard"},
    {game::Category::Lipstick, "LipstickNumber", "IsChangingThisLipstick", "UsedThisLipstick"},
};

TEST_F(LockFixture, EachEntryCopiesTheLockOfItsItemOnceAtStart) {
    for (const EntryNames& names : kEntries) {
        SCOPED_TRACE(names.cls);
        Swapper& lockedLook = scene->CreateObject("Look").AddComponent<Swapper>();
        lockedLook.SetVideoLocked(true);
        Swapper& freeLook = scene->CreateObject("FreeLook").AddComponent<Swapper>();

        auto& takesLock =
            scene->CreateObject("Entry1").AddComponent<game::ColourEntry>(names.category);
        engine::Wire(takesLock, &game::ColourEntry::_lockSource, &lockedLook);
        auto& takesFree =
            scene->CreateObject("Entry2").AddComponent<game::ColourEntry>(names.category);
        takesFree.SetVideoLocked(true);  // the scene's own value loses to the item's
        engine::Wire(takesFree, &game::ColourEntry::_lockSource, &freeLook);
        auto& ownLock =
            scene->CreateObject("Entry3").AddComponent<game::ColourEntry>(names.category);
        ownLock.SetVideoLocked(true);  // no item: keeps the scene's lock

        stepper.Step();
        EXPECT_TRUE(takesLock.VideoLocked());
        EXPECT_FALSE(takesFree.VideoLocked());
        EXPECT_TRUE(ownLock.VideoLocked());

        lockedLook.SetVideoLocked(false);  // later changes of the item do not reach the entry
        stepper.Step();
        EXPECT_TRUE(takesLock.VideoLocked());
    }
}

TEST_F(LockFixture, EachEntryHasTwoFlagsUnderItsPalettesNames) {
    for (const EntryNames& names : kEntries) {
        SCOPED_TRACE(names.cls);
        auto& e = scene->CreateObject("Entry").AddComponent<game::ColourEntry>(names.category);
        EXPECT_EQ(e.ClassName(), names.cls);
        EXPECT_EQ(e.Row().changingThisFlag, names.changing);
        EXPECT_EQ(e.Row().usedThisFlag, names.used);
        EXPECT_FALSE(e.IsChangingThis());
        EXPECT_FALSE(e.UsedThis());
        e.SetIsChangingThis(true);
        EXPECT_TRUE(e.IsChangingThis());
        EXPECT_FALSE(e.UsedThis());
        e.SetUsedThis(true);
        e.SetIsChangingThis(false);
        EXPECT_FALSE(e.IsChangingThis());
        EXPECT_TRUE(e.UsedThis());
    }
}

TEST_F(LockFixture, AnUnlockHidesAVideoBadgeInTheSameFrameOrTheNext) {
    auto& inUpdate =
        scene->CreateObject("A").AddComponent<game::ColourEntry>(game::Category::Blush);
    auto& inLate = scene->CreateObject("B").AddComponent<game::ColourEntry>(game::Category::Blush);
    engine::Image& badgeA = Badge("BadgeA");
    engine::Image& badgeB = Badge("BadgeB");
    for (auto [entry, badge] : {std::pair{&inUpdate, &badgeA}, std::pair{&inLate, &badgeB}}) {
        entry->SetVideoLocked(true);
        entry->_type = TypeItemUnlocked::Video;
        engine::Wire(*entry, &game::ColourEntry::_statusItem, badge);
    }
    // Created after the entries: its late step runs after their badge steps.
    auto& unlocker = scene->CreateObject("Unlocker").AddComponent<FrameAction>();

    stepper.Step(2);
    EXPECT_TRUE(badgeA.enabled());
    EXPECT_TRUE(badgeB.enabled());

    unlocker.onUpdate = [&] { inUpdate.SetVideoLocked(false); };
    unlocker.onLateUpdate = [&] { inLate.SetVideoLocked(false); };
    stepper.Step();
    EXPECT_FALSE(badgeA.enabled()) << "unlocked during the normal work: gone this frame";
    EXPECT_TRUE(badgeB.enabled()) << "unlocked after the badge step: still shown this frame";
    unlocker.onUpdate = unlocker.onLateUpdate = nullptr;
    stepper.Step();
    EXPECT_FALSE(badgeB.enabled()) << "gone on the next frame";

    // Nothing shows a badge again, not even a new lock.
    inUpdate.SetVideoLocked(true);
    stepper.Step();
    EXPECT_FALSE(badgeA.enabled());
}

TEST_F(LockFixture, ANoneBadgeIsLeftAsTheSceneShowsIt) {
    auto& locked =
        scene->CreateObject("Locked").AddComponent<game::ColourEntry>(game::Category::Eyeshadow);
    auto& open =
        scene->CreateObject("Open").AddComponent<game::ColourEntry>(game::Category::Eyeshadow);
    engine::Image& lockedBadge = Badge("LockedBadge");
    engine::Image& openBadge = Badge("OpenBadge");
    locked.SetVideoLocked(true);
    locked._statusItem = &lockedBadge;  // _type None: locked, but the badge step ignores it
    open._statusItem = &openBadge;      // _type None and unlocked: badge kept all the same
    // A Video item without a badge is no fault.
    auto& noBadge =
        scene->CreateObject("NoBadge").AddComponent<game::ColourEntry>(game::Category::Eyeshadow);
    noBadge._type = TypeItemUnlocked::Video;

    stepper.Step(3);
    EXPECT_TRUE(locked.VideoLocked());
    EXPECT_TRUE(lockedBadge.enabled());
    EXPECT_TRUE(openBadge.enabled());
}

}  // namespace
