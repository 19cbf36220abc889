// The salon state: is-changing flags, used-entry lists, shades, product names.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/headless/FrameStepper.h"
#include "salon/Categories.h"
#include "salon/MakeupSalonManager.h"

using game::MakeupSalonManager;

namespace {

// Drives a MakeupSalonManager through its public calls and checks that the state it holds for one
// category stays apart from the rest. The fixture builds a new engine for each test, loads scene
// 0, whose setup callback is empty, and adds the manager there, so a test creates any further
// objects itself through scene. The flag and list tests write through the setters, then read back
// across their whole table, which would expose two categories sharing storage. The region tag test
// needs no fixture, as it calls only free functions.
struct SalonFixture : ::testing::Test {
    engine::Engine engine;
    // Takes the engine by reference, and members are constructed in declaration order, so it has
    // to stay below engine.
    engine::headless::FrameStepper stepper{engine};
    engine::Scene* scene = nullptr;
    MakeupSalonManager* salon = nullptr;
    void SetUp() override {
        engine.RegisterScene(0, "Salon", [](engine::Scene&) {});
        engine.LoadScene(0);
        scene = engine.scene();
        salon = &scene->CreateObject("MakeupSalonManager").AddComponent<MakeupSalonManager>();
    }
};

struct Flag {
    // Only labels failure messages; the calls go by category, so the text may differ from the
    // enumerator, as Fard does for Eyeshadow.
    const char* name;
    game::Category category;
};

const std::vector<Flag> kFlags = {
    {"Skintone", game::Category::Skintone},
    {"Eyebrows", game::Category::Eyebrows},
    {"Blush", game::Category::Blush},
    {"Iris", game::Category::Iris},
    {"Eyelashes", game::Category::Eyelashes},
    {"Lipstick", game::Category::Lipstick},
    {"Eyeliner", game::Category::Eyeliner},
    {"Fard", game::Category::Eyeshadow},
    {"Glitter", game::Category::GlitterEyeliner},
    {"Gloss", game::Category::Gloss},
    {"Hair", game::Category::Hair},
    {"Stickers", game::Category::Stickers},
    {"Stones", game::Category::Stones},
    {"Earrings", game::Category::Earrings},
    {"Crown", game::Category::Crowns},
};

TEST_F(SalonFixture, NoCategoryIsChangingAtStartAndEachFlagIsItsOwn) {
    stepper.Step();
    for (const Flag& f : kFlags) {
        EXPECT_FALSE(salon->IsChanging(f.category)) << f.name;
    }
    EXPECT_FALSE(salon->StoneTutorial());
    // Setting one flag changes that flag alone: no two properties share a field.
    for (const Flag& picked : kFlags) {
        salon->SetIsChanging(picked.category, true);
        for (const Flag& f : kFlags) {
            // Compares addresses, so both loops must bind by reference; a copy would never match.
            // Of the 15 x 15 reads, only the 15 where f is the picked entry expect true.
            EXPECT_EQ(salon->IsChanging(f.category), &f == &picked)
                << "set " << picked.name << ", read " << f.name;
        }
        // Cleared before the next round, or this flag would still read true while another one is
        // picked.
        salon->SetIsChanging(picked.category, false);
    }
}

TEST_F(SalonFixture, UsedEntryListsAreReplacedWholeAndKeptApart) {
    using List = MakeupSalonManager::EntryList;
    const std::vector<game::Category> lists = {
        game::Category::Blush,    game::Category::Eyelashes,       game::Category::Eyeshadow,
        game::Category::Eyeliner, game::Category::GlitterEyeliner, game::Category::Lipstick,
    };
    std::vector<List> given;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        List l;
        // List i gets i + 1 entries, so the lists differ in length as well as content: list 0
        // holds Entry0_0, list 2 holds Entry2_0 to Entry2_2.
        for (std::size_t k = 0; k <= i; ++k) {
            l.push_back(
                &scene->CreateObject("Entry" + std::to_string(i) + "_" + std::to_string(k)));
        }
        salon->SetUsedEntries(lists[i], l);
        given.push_back(l);
    }
    // Reading starts only after all six writes, so a later write that landed in an earlier list
    // would show.
    for (std::size_t i = 0; i < lists.size(); ++i) {
        EXPECT_EQ(salon->UsedEntries(lists[i]), given[i]) << "list " << i;
    }
    // Index 2 is Eyeshadow and index 3 Eyeliner, whose four entries must survive the clearing.
    salon->SetUsedEntries(lists[2], MakeupSalonManager::EntryList{});
    EXPECT_TRUE(salon->UsedEntries(game::Category::Eyeshadow).empty());
    EXPECT_EQ(salon->UsedEntries(game::Category::Eyeliner), given[3]);
}

TEST_F(SalonFixture, NoElementsSelectedHidesEveryShadeAndChangesNothingElse) {
    salon->NoElementsSelected();  // empty list: nothing to do

    engine::GameObject& a = scene->CreateObject("Shade0");
    engine::GameObject& b = scene->CreateObject("Shade1");
    engine::GameObject& c = scene->CreateObject("Shade2");
    engine::GameObject& other = scene->CreateObject("NotAShade");
    // Starts hidden so that the call meets a mixed list; toggling instead of hiding would show
    // this one again.
    b.SetActive(false);
    engine::Wire(*salon, &game::MakeupSalonManager::_shadeObject, {&a, &b, &c});
    salon->NoElementsSelected();
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_FALSE(c.activeSelf());
    EXPECT_TRUE(other.activeSelf());

    salon->NoElementsSelected();  // all hidden already
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(c.activeSelf());
}

// The tag a category's paint layers paint and erase on: its own face
// region's, the liner's for the glitter, and none for the categories that put
// pictures on.
TEST(RegionTagTest, EachCategoryPaintsOnTheRegionTaggedForIt) {
    using C = game::Category;
    const std::vector<std::pair<C, const char*>> table = {
        {C::Blush, "Blush"},
        {C::Eyelashes, "Eyelashes"},
        {C::Eyeliner, "Eyeliner"},
        {C::GlitterEyeliner, "Eyeliner"},
        {C::Eyeshadow, "Fard"},
        {C::Gloss, "Gloss"},
        {C::Skintone, "Skintone"},
        {C::Lipstick, "Lipstick"},
        {C::Eyebrows, ""},
        {C::Iris, ""},
        {C::Hair, ""},
        {C::Stickers, ""},
        {C::Stones, ""},
        {C::Earrings, ""},
        {C::Crowns, ""},
    };
    for (const auto& [category, tag] : table) {
        // The table has no names, so a failure prints the category's index.
        EXPECT_EQ(game::RegionTagOf(category), tag) << game::IndexOf(category);
    }
}

}  // namespace
