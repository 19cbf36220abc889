// Colour entries, skin-tone entries and the video lock's badge step.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UI.h"
#include "platform/headless/FrameStepper.h"
#include "salon/ColourEntries.h"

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

// The six entries, each with its own property names and lock-source field.
template <class Entry>
struct EntryTraits;
#define ENTRY_TRAITS(Entry, Field, Changing, Used)                                            \
    template <>                                                                               \
    struct EntryTraits<game::Entry> {                                                         \
        static constexpr auto source = &game::Entry::Field;                                   \
        static bool changing(const game::Entry& e) { return e.IsChangingThis##Changing(); }   \
        static void setChanging(game::Entry& e, bool v) { e.SetIsChangingThis##Changing(v); } \
        static bool used(const game::Entry& e) { return e.UsedThis##Used(); }                 \
        static void setUsed(game::Entry& e, bool v) { e.SetUsedThis##Used(v); }               \
    };
ENTRY_TRAITS(BlushNumber, _blushController, Blush, Blush)
ENTRY_TRAITS(EyelashesNumber, _eyelasheController, Eyelashes, Eyelashes)
ENTRY_TRAITS(EyelinersNumber, _eyelinerController, Eyeline, Eyeline)
ENTRY_TRAITS(EyelinersGlitterNumber, _eyelinerGlitterController, Eyeline, Eyeline)
ENTRY_TRAITS(FardNumber, _fardController, Fard, Fard)
ENTRY_TRAITS(LipstickNumber, _lipstickController, Lipstick, Lipstick)
#undef ENTRY_TRAITS

template <class Entry>
struct ColourEntryTest : LockFixture {};
using EntryTypes =
    ::testing::Types<game::BlushNumber, game::EyelashesNumber, game::EyelinersNumber,
                     game::EyelinersGlitterNumber, game::FardNumber, game::LipstickNumber>;
TYPED_TEST_SUITE(ColourEntryTest, EntryTypes);

TYPED_TEST(ColourEntryTest, CopiesTheLockOfItsItemOnceAtStart) {
    using T = EntryTraits<TypeParam>;
    Swapper& lockedLook = this->scene->CreateObject("Look").template AddComponent<Swapper>();
    lockedLook.SetVideoLocked(true);
    Swapper& freeLook = this->scene->CreateObject("FreeLook").template AddComponent<Swapper>();

    auto& takesLock = this->scene->CreateObject("Entry1").template AddComponent<TypeParam>();
    takesLock.*T::source = &lockedLook;
    auto& takesFree = this->scene->CreateObject("Entry2").template AddComponent<TypeParam>();
    takesFree.SetVideoLocked(true);  // the scene's own value loses to the item's
    takesFree.*T::source = &freeLook;
    auto& ownLock = this->scene->CreateObject("Entry3").template AddComponent<TypeParam>();
    ownLock.SetVideoLocked(true);  // no item: keeps the scene's lock

    this->stepper.Step();
    EXPECT_TRUE(takesLock.VideoLocked());
    EXPECT_FALSE(takesFree.VideoLocked());
    EXPECT_TRUE(ownLock.VideoLocked());

    lockedLook.SetVideoLocked(false);  // later changes of the item do not reach the entry
    this->stepper.Step();
    EXPECT_TRUE(takesLock.VideoLocked());
}

TYPED_TEST(ColourEntryTest, IsChangingAndUsedAreTwoFlags) {
    using T = EntryTraits<TypeParam>;
    auto& e = this->scene->CreateObject("Entry").template AddComponent<TypeParam>();
    EXPECT_FALSE(T::changing(e));
    EXPECT_FALSE(T::used(e));
    T::setChanging(e, true);
    EXPECT_TRUE(T::changing(e));
    EXPECT_FALSE(T::used(e));
    T::setUsed(e, true);
    T::setChanging(e, false);
    EXPECT_FALSE(T::changing(e));
    EXPECT_TRUE(T::used(e));
    // The family names see the same flags.
    EXPECT_FALSE(e.IsChangingThis());
    EXPECT_TRUE(e.UsedThis());
}

TEST_F(LockFixture, AnUnlockHidesAVideoBadgeInTheSameFrameOrTheNext) {
    auto& inUpdate = scene->CreateObject("A").AddComponent<game::BlushNumber>();
    auto& inLate = scene->CreateObject("B").AddComponent<game::BlushNumber>();
    engine::Image& badgeA = Badge("BadgeA");
    engine::Image& badgeB = Badge("BadgeB");
    for (auto [entry, badge] : {std::pair{&inUpdate, &badgeA}, std::pair{&inLate, &badgeB}}) {
        entry->SetVideoLocked(true);
        entry->_type = TypeItemUnlocked::Video;
        entry->_statusItem = badge;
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
    auto& locked = scene->CreateObject("Locked").AddComponent<game::FardNumber>();
    auto& open = scene->CreateObject("Open").AddComponent<game::FardNumber>();
    engine::Image& lockedBadge = Badge("LockedBadge");
    engine::Image& openBadge = Badge("OpenBadge");
    locked.SetVideoLocked(true);
    locked._statusItem = &lockedBadge;  // _type None: locked, but the badge step ignores it
    open._statusItem = &openBadge;      // _type None and unlocked: badge kept all the same
    // A Video item without a badge is no fault.
    auto& noBadge = scene->CreateObject("NoBadge").AddComponent<game::FardNumber>();
    noBadge._type = TypeItemUnlocked::Video;

    stepper.Step(3);
    EXPECT_TRUE(locked.VideoLocked());
    EXPECT_TRUE(lockedBadge.enabled());
    EXPECT_TRUE(openBadge.enabled());
}

}  // namespace
