// What the game scene holds: the colour buttons of every palette with their
// entries and pre-coloured layers, the accessory items with their swappers,
// the locks, the skin tones and the frames.
#include <algorithm>
#include <set>

#include "GameSceneTest.h"
#include "accessories/SparklesController.h"
#include "accessories/Swappers.h"
#include "navigation/FramesChanging.h"
#include "painting/PaintLayers.h"
#include "palettes/Palettes.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"
#include "salon/ColourEntries.h"
#include "salon/MakeupSalonManager.h"

namespace content_test {
namespace {

// The layers of a class in the scene, by the entry they belong to.
template <class Layer, class Entry>
std::vector<Layer*> LayersOf(engine::Scene& scene, const Entry* entry, Entry* Layer::*field) {
    std::vector<Layer*> out;
    for (engine::Component* c : scene.ComponentsOfType<Layer>()) {
        auto* layer = static_cast<Layer*>(c);
        if (layer->*field == entry) {
            out.push_back(layer);
        }
    }
    return out;
}

// A layer's image is made in its colour: where its mask is solid, the texel
// is the colour itself.
bool ImageIsInColour(const game::PaintLayer& layer, engine::Color colour) {
    const auto& sprite = layer.gameObject().GetComponent<engine::SpriteRenderer>()->sprite();
    const engine::Color32 want = colour.To32();
    const auto pixels = sprite->texture()->pixels32();
    return std::any_of(pixels.begin(), pixels.end(), [&](engine::Color32 c) {
        return std::abs(c.r - want.r) <= 2 && std::abs(c.g - want.g) <= 2 &&
               std::abs(c.b - want.b) <= 2;
    });
}

template <class Palette, class Entry, class Layer>
void ExpectPalette(GameSceneRun& run, const char* object, std::size_t buttons,
                   const std::vector<engine::GameObject*>& used, Entry* Layer::*entryField) {
    SCOPED_TRACE(object);
    auto& palette = run.Get<Palette>(object);
    const std::vector<engine::Button**> fields = palette.ButtonFields();
    ASSERT_EQ(fields.size(), buttons);
    ASSERT_EQ(used.size(), buttons);
    int locked = 0;
    std::set<engine::Button*> distinct;
    for (std::size_t i = 0; i < buttons; ++i) {
        engine::Button* button = *fields[i];
        ASSERT_NE(button, nullptr) << "button " << i + 1;
        distinct.insert(button);
        engine::GameObject& o = button->gameObject();
        // Entry k of the salon's list is the entry of button k + 1.
        EXPECT_EQ(used[i], &o) << "button " << i + 1;
        const Entry* entry = o.GetComponent<Entry>();
        ASSERT_NE(entry, nullptr) << "button " << i + 1;
        locked += entry->VideoLocked();
        // One pre-coloured layer per colour, in the button's colour.
        const std::vector<Layer*> layers = LayersOf(run.scene(), entry, entryField);
        ASSERT_EQ(layers.size(), 1u) << "button " << i + 1;
        EXPECT_TRUE(ImageIsInColour(*layers[0], o.GetComponent<engine::Image>()->color()))
            << "button " << i + 1;
        EXPECT_FALSE(palette._usingObjectShade[i]->activeSelf());
    }
    EXPECT_EQ(distinct.size(), buttons);
    // Some colours wait for the rewarded video, most do not.
    EXPECT_GT(locked, 0);
    EXPECT_LT(locked, static_cast<int>(buttons) / 2 + 1);
}

TEST(GameSceneContentTest, EveryPaletteHasItsColourButtonsEntriesAndLayers) {
    GameSceneRun run;
    run.EnterSalon();
    const auto& salon = run.Get<game::MakeupSalonManager>("MakeupSalonManager");
    ExpectPalette<game::BlushController, game::BlushNumber, game::ChangingBlushColors>(
        run, "BlushContrroller", 13, salon.UsedEntries(game::Category::Blush),
        &game::ChangingBlushColors::_blushNumber);
    ExpectPalette<game::EyelashesController, game::EyelashesNumber, game::ChangingEyelashesColors>(
        run, "EyelashesController", 24, salon.UsedEntries(game::Category::Eyelashes),
        &game::ChangingEyelashesColors::_eyelashesNumber);
    ExpectPalette<game::EyelinersController, game::EyelinersNumber, game::ChangingEyelinersColors>(
        run, "EyelinersController", 18, salon.UsedEntries(game::Category::Eyeliner),
        &game::ChangingEyelinersColors::_eyelinersNumber);
    ExpectPalette<game::EyelinersGlitterController, game::EyelinersGlitterNumber,
                  game::ChangingEyelinersGlitter>(
        run, "EyelinersGlitterController", 6, salon.UsedEntries(game::Category::GlitterEyeliner),
        &game::ChangingEyelinersGlitter::_eyelinersNumber);
    ExpectPalette<game::FardsController, game::FardNumber, game::ChangingFardColors>(
        run, "FardsController", 24, salon.UsedEntries(game::Category::Eyeshadow),
        &game::ChangingFardColors::_fardsNumber);
    ExpectPalette<game::LipstickController, game::LipstickNumber, game::ChangingLipstickColors>(
        run, "LipstickController", 23, salon.UsedEntries(game::Category::Lipstick),
        &game::ChangingLipstickColors::_lipstickNumber);
    // The path suffix tells the two palettes' "Eyeliner1Button" apart.
    EXPECT_NE(run.scene().FindObject("EyelinersGlitterController/Eyeliner1Button"),
              run.scene().FindObject("EyelinersController/Eyeliner1Button"));
}

template <class Swapper>
void ExpectItems(GameSceneRun& run, const char* kind, const char* character,
                 engine::GameObject* Swapper::*field) {
    SCOPED_TRACE(kind);
    int locked = 0;
    int n = 0;
    for (;; ++n) {
        engine::GameObject* o =
            run.scene().FindObject(std::string(kind) + std::to_string(n + 1) + "Button");
        if (o == nullptr) {
            break;
        }
        Swapper* swapper = o->GetComponent<Swapper>();
        ASSERT_NE(swapper, nullptr);
        EXPECT_EQ(swapper->*field, &run.Find(character));
        locked += swapper->VideoLocked();
    }
    EXPECT_GE(n, 6);
    EXPECT_GT(locked, 0);
}

TEST(GameSceneContentTest, AccessoryListsHoldSixItemsOrMoreSomeLocked) {
    GameSceneRun run;
    run.EnterSalon();
    ExpectItems<game::HairController>(run, "Hair", "Hair", &game::HairController::_changingHair);
    ExpectItems<game::EyeBrowsController>(run, "Eyebrows", "Eyebrows",
                                          &game::EyeBrowsController::_changingEyeBrow);
    ExpectItems<game::IrisController>(run, "Iris", "Iris", &game::IrisController::_changingIris);
    ExpectItems<game::EarringsController>(run, "Earrings", "Earrings",
                                          &game::EarringsController::_changingEarrings);
    ExpectItems<game::CrownsController>(run, "Crowns", "Crowns",
                                        &game::CrownsController::_changingCrowns);
    ExpectItems<game::StickersController>(run, "Stickers", "Tatoo",
                                          &game::StickersController::_changingSticker);
    int stones = 0, lockedStones = 0;
    while (engine::GameObject* o =
               run.scene().FindObject("Stones" + std::to_string(stones + 1) + "Button")) {
        lockedStones += o->GetComponent<game::SparklesController>()->VideoLocked();
        ++stones;
    }
    EXPECT_EQ(stones, 6);
    EXPECT_GT(lockedStones, 0);
    EXPECT_GE(run.Get<game::FramesChanging>("FramesChanging")._frame.size(), 4u);
    // Three tones, two of them painted.
    EXPECT_EQ(run.scene().ComponentsOfType<game::ChangingSkintoneColors>().size(), 2u);
    for (const char* tone :
         {"Skintone1Button", "Skintone2Button", "Skintone3Button", "Skin1Button"}) {
        EXPECT_NE(run.scene().FindObject(tone), nullptr) << tone;
    }
}

TEST(GameSceneContentTest, TappingAnItemPutsItsPictureOnTheGirl) {
    GameSceneRun run;
    run.EnterSalon();
    const auto picture = [&](const char* o) {
        return run.Find(o).GetComponent<engine::SpriteRenderer>()->sprite();
    };
    const auto ownHair = picture("Hair");
    run.Tap("HairButton");
    run.Tap("Hair3Button");
    EXPECT_NE(picture("Hair"), ownHair);
    EXPECT_EQ(picture("Hair"), run.Get<game::HairController>("Hair3Button")._hairSpriteNumber);
    run.Tap("CrownsButton");
    EXPECT_EQ(picture("Crowns"), nullptr);
    run.Tap("Crowns2Button");
    EXPECT_EQ(picture("Crowns"),
              run.Get<game::CrownsController>("Crowns2Button")._crownsSpriteNumber);
    // A locked crown asks for the video instead.
    run.Tap("Crowns6Button");
    EXPECT_TRUE(run.engine.log().Contains("Video here Crowns"));
    EXPECT_EQ(picture("Crowns"),
              run.Get<game::CrownsController>("Crowns2Button")._crownsSpriteNumber);
    // The remove button takes the crown off again.
    run.Tap("RemoveButton");
    EXPECT_EQ(picture("Crowns"), nullptr);
}

}  // namespace
}  // namespace content_test
