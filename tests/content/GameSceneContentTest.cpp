// What the game scene holds: the colour buttons of every palette with their
// entries and pre-coloured layers, the accessory items with their swappers,
// the locks, the skin tones and the frames.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "accessories/AccessorySwapper.h"
#include "accessories/SparklesController.h"
#include "navigation/FramesChanging.h"
#include "painting/PaintLayer.h"
#include "palettes/ColourPalette.h"
#include "palettes/Palettes.h"
#include "platform/ui/UI.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/SpriteRenderer.h"
#include "salon/ColourEntry.h"
#include "salon/MakeupSalonManager.h"

namespace content_test {
namespace {

// The layers of a class in the scene, by the entry they belong to.
template <class Layer, class Entry>
std::vector<Layer*> LayersOf(engine::Scene& scene, const Entry* entry, Entry* Layer::*field) {
    // The member pointer names the field that links a layer to its entry, so one search serves
    // layer classes with different links. Entries are compared by address: two entries with equal
    // contents still count as different ones.
    std::vector<Layer*> out;
    for (Layer* layer : scene.ComponentsOfType<Layer>()) {
        if (layer->*field == entry) {
            out.push_back(layer);
        }
    }
    return out;
}

// A layer's image is made in its colour: where its mask is solid, the texel
// is the colour itself.
bool ImageIsInColour(const game::PaintLayer& layer, engine::Color colour) {
    // One matching texel is enough, because texels at a soft mask edge need not carry the full
    // colour. Alpha is not compared. Each channel may be off by 2 for rounding: a wanted 200
    // accepts 198 to 202.
    const auto& sprite = layer.gameObject().GetComponent<engine::SpriteRenderer>()->sprite();
    const engine::Color32 want = colour.To32();
    const auto pixels = sprite->texture()->pixels32();
    return std::any_of(pixels.begin(), pixels.end(), [&](engine::Color32 c) {
        return std::abs(c.r - want.r) <= 2 && std::abs(c.g - want.g) <= 2 &&
               std::abs(c.b - want.b) <= 2;
    });
}

// Walks three lists in step by index: the palette's button fields, the salon's entry objects in
// `used`, and the palette's shades. A failed ASSERT leaves only this helper, so the calling test
// goes on to its next palette.
void ExpectPalette(GameSceneRun& run, const char* object, const char* cls, std::size_t buttons,
                   const std::vector<engine::GameObject*>& used) {
    using Entry = game::ColourEntry;
    using Layer = game::PaintLayer;
    Entry* Layer::*entryField = &Layer::_colourEntry;
    SCOPED_TRACE(object);
    auto& palette = run.Get<game::ColourPalette>(object);
    EXPECT_EQ(palette.ClassName(), cls);
    const std::vector<engine::Button*>& fields = palette._colourButtons;
    // Both sizes are settled before the loop, which indexes both lists up to `buttons`; a shorter
    // list ends the helper here instead of being read past its end.
    ASSERT_EQ(fields.size(), buttons);
    ASSERT_EQ(used.size(), buttons);
    int locked = 0;
    // Catches a button wired into two fields: 13 fields with one repeated would leave 12 in the
    // set.
    std::set<engine::Button*> distinct;
    for (std::size_t i = 0; i < buttons; ++i) {
        engine::Button* button = fields[i];
        ASSERT_NE(button, nullptr) << "button " << i + 1;
        distinct.insert(button);
        engine::GameObject& o = button->gameObject();
        // Entry k of the salon's list is the entry of button k + 1.
        EXPECT_EQ(used[i], &o) << "button " << i + 1;
        const Entry* entry = o.GetComponent<Entry>();
        ASSERT_NE(entry, nullptr) << "button " << i + 1;
        // A locked entry adds one to the count, an open one adds nothing.
        locked += entry->VideoLocked();
        // One pre-coloured layer per colour, in the button's colour.
        const std::vector<Layer*> layers = LayersOf(run.scene(), entry, entryField);
        // Exactly one is asked for, as none would leave the colour without a layer and two would
        // share one entry. The ASSERT also guards `layers[0]` below.
        ASSERT_EQ(layers.size(), 1u) << "button " << i + 1;
        EXPECT_TRUE(ImageIsInColour(*layers[0], o.GetComponent<engine::Image>()->color()))
            << "button " << i + 1;
        // No colour has been tapped since the salon was entered, so no button may show the mark of
        // a chosen one.
        EXPECT_FALSE(palette._usingObjectShade[i]->activeSelf());
    }
    EXPECT_EQ(distinct.size(), buttons);
    // Some colours wait for the rewarded video, most do not.
    EXPECT_GT(locked, 0);
    // The division is whole: 13 buttons give a limit of 7, so at most 6 may be locked; 24 give 13,
    // so at most 12.
    EXPECT_LT(locked, static_cast<int>(buttons) / 2 + 1);
}

TEST(GameSceneContentTest, EveryPaletteHasItsColourButtonsEntriesAndLayers) {
    GameSceneRun run;
    run.EnterSalon();
    const auto& salon = run.Get<game::MakeupSalonManager>("MakeupSalonManager");
    struct Palette {
        const char* object;
        const char* cls;
        std::size_t buttons;
        game::Category category;
    };
    for (const Palette& p : {
             // The first string is looked up in the scene and must match the object's name letter
             // for letter, doubled r included; the second is compared with the class name.
             Palette{"BlushContrroller", "BlushController", 13, game::Category::Blush},
             Palette{"EyelashesController", "EyelashesController", 24, game::Category::Eyelashes},
             Palette{"EyelinersController", "EyelinersController", 18, game::Category::Eyeliner},
             Palette{"EyelinersGlitterController", "EyelinersGlitterController", 6,
                     game::Category::GlitterEyeliner},
             Palette{"FardsController", "FardsController", 24, game::Category::Eyeshadow},
             Palette{"LipstickController", "LipstickController", 23, game::Category::Lipstick},
         }) {
        ExpectPalette(run, p.object, p.cls, p.buttons, salon.UsedEntries(p.category));
    }
    // The path suffix tells the two palettes' "Eyeliner1Button" apart.
    EXPECT_NE(run.scene().FindObject("EyelinersGlitterController/Eyeliner1Button"),
              run.scene().FindObject("EyelinerPage1/Eyeliner1Button"));
}

using SparkleNames = std::vector<std::vector<std::string>>;

// Every item of a list: its class, the object it dresses, and the sparkles
// it plays, group by group, named by their objects.
void ExpectItems(GameSceneRun& run, const char* kind, const char* cls, const char* character,
                 const SparkleNames& sparkles) {
    using Swapper = game::AccessorySwapper;
    // Item names are built from the kind and a number from 1, as in "Hair1Button", and the first
    // number with no object ends the loop. Items must therefore be numbered without a gap to be
    // checked, and `n` ends as their count.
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
        EXPECT_EQ(swapper->ClassName(), cls);
        // Compared by address, so each item of the list must dress this very object, not another
        // of the same name.
        EXPECT_EQ(swapper->_character, &run.Find(character));
        SparkleNames played;
        for (const auto& group : swapper->_particleGroups) {
            // The reference is used only within this round, since the next emplace_back may move
            // the groups in memory.
            std::vector<std::string>& names = played.emplace_back();
            for (const engine::ParticleSystem* effect : group) {
                // An empty slot gets a name of its own, so it shows up as a readable mismatch in
                // the comparison instead of a null access.
                names.push_back(effect != nullptr ? effect->gameObject().name() : "(none)");
            }
        }
        // Grouping and order both count: two effects in one group do not equal the same two in
        // separate groups.
        EXPECT_EQ(played, sparkles) << n + 1;
        locked += swapper->VideoLocked();
    }
    // A misspelt kind finds no item at all, leaves `n` at 0 and fails here rather than passing
    // unchecked.
    EXPECT_GE(n, 6);
    EXPECT_GT(locked, 0);
}

TEST(GameSceneContentTest, AccessoryListsHoldSixItemsOrMoreSomeLocked) {
    GameSceneRun run;
    run.EnterSalon();
    ExpectItems(run, "Hair", "HairController", "Hair",
                {{"LeftParticleSystem"}, {"RightParticleSystem"}, {"ParticleSystem2"}});
    ExpectItems(run, "Eyebrows", "EyeBrowsController", "Eyebrows",
                {{"Left2ParticleSystem", "Right2ParticleSystem"},
                 {"LeftParticleSystem", "RightParticleSystem"}});
    ExpectItems(run, "Iris", "IrisController", "Iris",
                {{"Left2ParticleSystem", "Right2ParticleSystem"}});
    ExpectItems(run, "Earrings", "EarringsController", "Earrings",
                {{"LeftParticleSystem", "RightParticleSystem"},
                 {"Left3ParticleSystem", "Right3ParticleSystem"},
                 {"Left2ParticleSystem", "Right2ParticleSystem"}});
    ExpectItems(run, "Crowns", "CrownsController", "Crowns",
                {{"ParticleSystem1", "ParticleSystem2", "ParticleSystem3"}});
    // The kind and the dressed object are named apart: the sticker items change the object
    // "Tatoo".
    ExpectItems(run, "Stickers", "StickersController", "Tatoo",
                {{"Right3ParticleSystem"}, {"ParticleSystem3"}});
    int stones = 0, lockedStones = 0;
    // The gems carry a SparklesController instead of a swapper, so they are counted here by the
    // same numbering and not through ExpectItems.
    while (engine::GameObject* o =
               run.scene().FindObject("Stones" + std::to_string(stones + 1) + "Button")) {
        lockedStones += o->GetComponent<game::SparklesController>()->VideoLocked();
        ++stones;
    }
    EXPECT_EQ(stones, 6);
    EXPECT_GT(lockedStones, 0);
    EXPECT_GE(run.Get<game::FramesChanging>("FramesChanging")._frame.size(), 4u);
    // Three tones, two of them painted.
    std::size_t toneLayers = 0;
    // Tone layers share the PaintLayer type with the palettes' colour layers, so the class name
    // picks them out.
    for (const game::PaintLayer* layer : run.scene().ComponentsOfType<game::PaintLayer>()) {
        toneLayers += layer->ClassName() == "ChangingSkintoneColors";
    }
    EXPECT_EQ(toneLayers, 2u);
    for (const char* tone :
         {"Skintone1Button", "Skintone2Button", "Skintone3Button", "Skin1Button"}) {
        EXPECT_NE(run.scene().FindObject(tone), nullptr) << tone;
    }
}

TEST(GameSceneContentTest, TappingAnItemPutsItsPictureOnTheGirl) {
    GameSceneRun run;
    run.EnterSalon();
    // Returns the sprite by value, so `ownHair` still holds the first one after the tap has
    // changed the renderer's. Null means that nothing is worn.
    const auto picture = [&](const char* o) {
        return run.Find(o).GetComponent<engine::SpriteRenderer>()->sprite();
    };
    const auto ownHair = picture("Hair");
    run.Tap("HairButton");
    run.Tap("Hair3Button");
    EXPECT_NE(picture("Hair"), ownHair);
    EXPECT_EQ(picture("Hair"), run.Get<game::AccessorySwapper>("Hair3Button")._picture);
    run.Tap("CrownsButton");
    // Opening the category alone must put nothing on; the crown appears only once an item is
    // tapped.
    EXPECT_EQ(picture("Crowns"), nullptr);
    run.Tap("Crowns2Button");
    EXPECT_EQ(picture("Crowns"), run.Get<game::AccessorySwapper>("Crowns2Button")._picture);
    // A locked crown asks for the video instead: the card asks first, and
    // closed it leaves everything as it was.
    run.Tap("Crowns6Button");
    EXPECT_TRUE(run.engine.log().Contains("Video here Crowns"));
    EXPECT_EQ(picture("Crowns"), run.Get<game::AccessorySwapper>("Crowns2Button")._picture);
    // An ASSERT, because the next tap needs the card to be open.
    ASSERT_TRUE(run.Find("RewardCard").activeSelf());
    run.Tap("RewardCardCloseButton");
    EXPECT_FALSE(run.Find("RewardCard").activeSelf());
    // Checked a second time because closing the card is a step of its own, and it must neither
    // grant the locked crown nor take off the one worn.
    EXPECT_EQ(picture("Crowns"), run.Get<game::AccessorySwapper>("Crowns2Button")._picture);
    // The remove button takes the crown off again.
    run.Tap("RemoveButton");
    // Crowns is still the category opened last, and its picture is back to the null it had before
    // the first pick.
    EXPECT_EQ(picture("Crowns"), nullptr);
}

}  // namespace
}  // namespace content_test
