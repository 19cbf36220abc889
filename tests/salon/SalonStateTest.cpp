// The salon state: is-changing flags, used-entry lists, shades, product names.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/headless/FrameStepper.h"
#include "salon/MakeupSalonManager.h"
#include "salon/ProductID.h"

using game::MakeupSalonManager;

namespace {

struct SalonFixture : ::testing::Test {
    engine::Engine engine;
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
    const char* name;
    bool (MakeupSalonManager::*get)() const;
    void (MakeupSalonManager::*set)(bool);
};

const std::vector<Flag> kFlags = {
    {"Skintone", &MakeupSalonManager::IsChangingSkintone,
     &MakeupSalonManager::SetIsChangingSkintone},
    {"Eyebrows", &MakeupSalonManager::IsChangingEyebrows,
     &MakeupSalonManager::SetIsChangingEyebrows},
    {"Blush", &MakeupSalonManager::IsChangingBlush, &MakeupSalonManager::SetIsChangingBlush},
    {"Iris", &MakeupSalonManager::IsChangingIris, &MakeupSalonManager::SetIsChangingIris},
    {"Eyelashes", &MakeupSalonManager::IsChangingEyelashes,
     &MakeupSalonManager::SetIsChangingEyelashes},
    {"Lipstick", &MakeupSalonManager::IsChangingLipstick,
     &MakeupSalonManager::SetIsChangingLipstick},
    {"Eyeliner", &MakeupSalonManager::IsChangingEyeliner,
     &MakeupSalonManager::SetIsChangingEyeliner},
    {"Fard", &MakeupSalonManager::IsChangingFard, &MakeupSalonManager::SetIsChangingFard},
    {"Glitter", &MakeupSalonManager::IsChangingGlitter, &MakeupSalonManager::SetIsChangingGlitter},
    {"Gloss", &MakeupSalonManager::IsChangingGloss, &MakeupSalonManager::SetIsChangingGloss},
    {"Hair", &MakeupSalonManager::IsChangingHair, &MakeupSalonManager::SetIsChangingHair},
    {"Stickers", &MakeupSalonManager::IsChangingStickers,
     &MakeupSalonManager::SetIsChangingStickers},
    {"Stones", &MakeupSalonManager::IsChangingStones, &MakeupSalonManager::SetIsChangingStones},
    {"Earrings", &MakeupSalonManager::IsChangingEarrings,
     &MakeupSalonManager::SetIsChangingEarrings},
    {"Crown", &MakeupSalonManager::IsChangingCrown, &MakeupSalonManager::SetIsChangingCrown},
};

TEST_F(SalonFixture, NoCategoryIsChangingAtStartAndEachFlagIsItsOwn) {
    stepper.Step();
    for (const Flag& f : kFlags) {
        EXPECT_FALSE(std::invoke(f.get, salon)) << f.name;
    }
    EXPECT_FALSE(salon->StoneTutorial());
    // Setting one flag changes that flag alone: no two properties share a field.
    for (const Flag& picked : kFlags) {
        std::invoke(picked.set, salon, true);
        for (const Flag& f : kFlags) {
            EXPECT_EQ(std::invoke(f.get, salon), &f == &picked)
                << "set " << picked.name << ", read " << f.name;
        }
        std::invoke(picked.set, salon, false);
    }
}

TEST_F(SalonFixture, UsedEntryListsAreReplacedWholeAndKeptApart) {
    using List = MakeupSalonManager::EntryList;
    struct ListProperty {
        const List& (MakeupSalonManager::*get)() const;
        void (MakeupSalonManager::*set)(List);
    };
    const std::vector<ListProperty> lists = {
        {&MakeupSalonManager::BlushesNumber, &MakeupSalonManager::SetBlushesNumber},
        {&MakeupSalonManager::EyelashesNumber, &MakeupSalonManager::SetEyelashesNumber},
        {&MakeupSalonManager::FardsNumber, &MakeupSalonManager::SetFardsNumber},
        {&MakeupSalonManager::EyelinersNumber, &MakeupSalonManager::SetEyelinersNumber},
        {&MakeupSalonManager::GlitterNumber, &MakeupSalonManager::SetGlitterNumber},
        {&MakeupSalonManager::LipstickNumber, &MakeupSalonManager::SetLipstickNumber},
    };
    std::vector<List> given;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        List l;
        for (std::size_t k = 0; k <= i; ++k) {
            l.push_back(
                &scene->CreateObject("Entry" + std::to_string(i) + "_" + std::to_string(k)));
        }
        std::invoke(lists[i].set, salon, l);
        given.push_back(l);
    }
    for (std::size_t i = 0; i < lists.size(); ++i) {
        EXPECT_EQ(std::invoke(lists[i].get, salon), given[i]) << "list " << i;
    }
    std::invoke(lists[2].set, salon, MakeupSalonManager::EntryList{});
    EXPECT_TRUE(salon->FardsNumber().empty());
    EXPECT_EQ(salon->EyelinersNumber(), given[3]);
}

TEST_F(SalonFixture, NoElementsSelectedHidesEveryShadeAndChangesNothingElse) {
    salon->NoElementsSelected();  // empty list: nothing to do

    engine::GameObject& a = scene->CreateObject("Shade0");
    engine::GameObject& b = scene->CreateObject("Shade1");
    engine::GameObject& c = scene->CreateObject("Shade2");
    engine::GameObject& other = scene->CreateObject("NotAShade");
    b.SetActive(false);
    salon->_shadeObject = {&a, &b, &c};
    salon->NoElementsSelected();
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_FALSE(c.activeSelf());
    EXPECT_TRUE(other.activeSelf());

    salon->NoElementsSelected();  // all hidden already
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(c.activeSelf());
}

TEST(ProductIDTest, ValuesAndNamesAreTheRegionTags) {
    const std::vector<std::pair<int, const char*>> table = {
        {0, "Blush"},    {1, "Eyebrows"}, {2, "Eyelashes"}, {3, "Eyeliner"},
        {4, "Fard"},     {5, "Glitter"},  {6, "Gloss"},     {7, "Hair"},
        {8, "Skintone"}, {9, "Sticker"},  {10, "Sparkle"},  {11, "Lipstick"},
    };
    for (const auto& [value, name] : table) {
        EXPECT_EQ(game::ProductIDName(static_cast<game::ProductID>(value)), name) << value;
    }
    EXPECT_EQ(game::ProductIDName(static_cast<game::ProductID>(12)), "");
    EXPECT_EQ(game::ProductIDName(static_cast<game::ProductID>(-1)), "");
}

}  // namespace
