// The remove button: each category's routine, served by its flag alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AccessoryTestScene.h"
#include "accessories/AccessorySwapper.h"
#include "accessories/RemoveMakeup.h"
#include "accessories/SparklesController.h"
#include "painting/MovingStones.h"
#include "platform/core/Fields.h"
#include "platform/ui/Animation.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/PointerArea.h"
#include "platform/world/SpriteRenderer.h"

using engine::GameObject;
using engine::Sprite;
using engine::Texture;
using engine::Vec2;
using game::MakeupSalonManager;
using game::MovingStones;

namespace {

using Select = game::Category;

// Makes a new sprite on each call, so two pictures compare unequal by pointer although they have
// the same size. The tests rely on that to tell an item from a default.
std::shared_ptr<Sprite> Picture() {
    return Sprite::Whole(Texture::Create(2, 2));
}

// Every pixel of the layer's working texture at this alpha.
void SetAllAlpha(const game::PaintLayer& layer, std::uint8_t alpha) {
    // The helper hands out a read-only view; the cast lets a test make up a layer directly,
    // without brush strokes. The colour channels are kept and only alpha is written.
    auto& shown = const_cast<Texture&>(painting_test::Shown(layer));
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            engine::Color32 c = shown.GetPixel32(x, y);
            c.a = alpha;
            shown.SetPixel32(x, y, c);
        }
    }
}
// Stops at the first pixel that differs, so a layer cleared only in part counts as neither fully
// painted nor removed.
bool AllAlpha(const game::PaintLayer& layer, std::uint8_t alpha) {
    for (const engine::Color32 c : painting_test::Shown(layer).pixels32()) {
        if (c.a != alpha) {
            return false;
        }
    }
    return true;
}

// One category of the face: how to set it to a made-up state, and how to
// tell that it is made up or that the removal took it back.
struct Category {
    std::string name;
    // The salon flag that selects this category for the remove button.
    Select select;
    std::function<void()> dress;
    // This and `removed` are separate checks, not opposites: a half-removed category fails both,
    // so a test can tell a partial removal from an untouched face.
    std::function<bool()> dressed;
    std::function<bool()> removed;
};

// Builds a face with fifteen categories wired to one remove button, so that a test can dress all
// of them, select one and look at the rest.
struct RemoveFixture : ::testing::Test {
    accessories_test::AccessoryTestScene s;
    game::RemoveMakeup* remove = nullptr;
    GameObject* sparkleTemplate = nullptr;
    game::PaintLayer* skintoneLayer = nullptr;
    std::vector<Category> categories;

    // Seven categories swap a sprite, six have painted colours, then come gloss and the stones: 7
    // + 6 + 1 + 1 = 15, the number the first test asserts.
    void SetUp() override {
        remove = &s.scene->CreateObject("RemoveMakeup").AddComponent<game::RemoveMakeup>();
        engine::Wire(*remove, &game::RemoveMakeup::_makeupSalonManager, s.salon);
        engine::Wire(*remove, &game::RemoveMakeup::_soundManager, s.sound);

        // The picture object and the default picture are passed as places inside the remove
        // button's own tables, so SpriteCategory fills in the wiring as it creates the object.
        SpriteCategory("skin tone", game::Category::Skintone,
                       remove->_pictureObjects[game::Category::Skintone],
                       &remove->_defaultPictures[game::Category::Skintone]);
        SpriteCategory("eyebrows", game::Category::Eyebrows,
                       remove->_pictureObjects[game::Category::Eyebrows],
                       &remove->_defaultPictures[game::Category::Eyebrows]);
        SpriteCategory("iris", game::Category::Iris, remove->_pictureObjects[game::Category::Iris],
                       &remove->_defaultPictures[game::Category::Iris]);
        SpriteCategory("hair", game::Category::Hair, remove->_pictureObjects[game::Category::Hair],
                       &remove->_defaultPictures[game::Category::Hair]);
        // Earrings, crown and sticker pass no default picture, so for them removed means that the
        // renderer shows no sprite at all.
        SpriteCategory("earrings", game::Category::Earrings,
                       remove->_pictureObjects[game::Category::Earrings]);
        SpriteCategory("crown", game::Category::Crowns,
                       remove->_pictureObjects[game::Category::Crowns]);
        SpriteCategory("sticker", game::Category::Stickers,
                       remove->_pictureObjects[game::Category::Stickers]);

        for (auto [name, category] : {std::pair{"blush", game::Category::Blush},
                                      {"eyelashes", game::Category::Eyelashes},
                                      {"eyeshadow", game::Category::Eyeshadow},
                                      {"eyeliner", game::Category::Eyeliner},
                                      {"glitter eyeliner", game::Category::GlitterEyeliner},
                                      {"lipstick", game::Category::Lipstick}}) {
            // Painted adds its layers to the button's list for this category and registers the
            // colour entries with the salon.
            Painted(name, category, remove->_paintLayers[category]);
        }

        auto& gloss =
            s.AddLayer(game::Category::Gloss, "GlossLayer", painting_test::RegionImage(8, 8, 9), 2);
        // Gloss has a single layer and no colour entry, so its alpha is all there is to check.
        remove->_paintLayers[game::Category::Gloss] = {&gloss.gameObject()};
        categories.push_back({"gloss", game::Category::Gloss, [&gloss] { SetAllAlpha(gloss, 255); },
                              [&gloss] { return AllAlpha(gloss, 255); },
                              [&gloss] { return AllAlpha(gloss, 0); }});

        // A template, not a scene object: it must not add to the Sparkles() count, or the stones
        // could never be seen as removed.
        sparkleTemplate = &s.scene->CreateTemplate("Sparkle");
        sparkleTemplate->AddComponent<engine::PointerArea>();
        sparkleTemplate->AddComponent<MovingStones>();
        categories.push_back(
            {"stones", game::Category::Stones,
             [this] {
                 // Tops the stones up to two instead of adding two, so dressing again leaves
                 // stones from an earlier round alone and replaces them after a removal.
                 while (Sparkles() < 2) {
                     s.scene->Instantiate(*sparkleTemplate).SetName("SpawnSparkle");
                 }
             },
             [this] { return Sparkles() == 2; }, [this] { return Sparkles() == 0; }});

        // Tone 2 brushed on the face: only the brush takes it off.
        auto& tone = s.AddEntry<game::SkinToneNumber>("Skintone2");
        tone.SetIsChangingThisSkintone(true);
        // This layer is deliberately kept out of the remove button's lists and out of
        // `categories`; DressAll paints it and the first test checks it by itself.
        skintoneLayer = &s.AddLayer(game::Category::Skintone, "Skintone2Layer",
                                    painting_test::RegionImage(8, 8, 10), 2);
        engine::Wire(*skintoneLayer, &game::PaintLayer::_skintoneNumber, &tone);
        // One frame lets the new objects start before a test uses them.
        s.Step();
    }

    // Stones marked destroyed drop out of this count at once, before the frame ends; the sparkle
    // test depends on that.
    std::size_t Sparkles() const { return s.scene->FindObjectsOfType<MovingStones>().size(); }

    // `field` is a reference to the button's own slot, so assigning it wires the object. Without a
    // `defaultField` the default stays null, and the category counts as removed when its sprite is
    // null.
    void SpriteCategory(const std::string& name, Select select, GameObject*& field,
                        std::shared_ptr<Sprite>* defaultField = nullptr) {
        GameObject& object = s.scene->CreateObject(name);
        auto* renderer = &object.AddComponent<engine::SpriteRenderer>();
        field = &object;
        auto item = Picture();
        std::shared_ptr<Sprite> byDefault = defaultField != nullptr ? Picture() : nullptr;
        if (defaultField != nullptr) {
            *defaultField = byDefault;
        }
        renderer->SetSprite(byDefault);
        // The closures outlive this call, so they capture by value: the shared pointers keep both
        // sprites alive, and the renderer belongs to the scene.
        categories.push_back({name, select, [=] { renderer->SetSprite(item); },
                              [=] { return renderer->sprite() == item; },
                              [=] { return renderer->sprite() == byDefault; }});
    }

    // Two colours, each a layer with its entry, and a third entry of the used
    // list that was never painted but is marked used all the same.
    void Painted(const std::string& name, Select select, std::vector<GameObject*>& layerList) {
        using Layer = game::PaintLayer;
        using Entry = game::ColourEntry;
        // Ends up with two layers but three entries, in the order of k.
        std::vector<Layer*> layers;
        std::vector<Entry*> entries;
        MakeupSalonManager::EntryList used;
        for (int k = 1; k <= 3; ++k) {
            Entry& entry = s.AddEntry(select, name + std::to_string(k));
            entries.push_back(&entry);
            used.push_back(&entry.gameObject());
            // For k = 1 and 2 the entry gets a layer; for k = 3 it has none, so its used flag can
            // be cleared only through the salon's list and not by way of a layer.
            if (k <= 2) {
                Layer& layer = s.AddLayer(select, name + "Layer" + std::to_string(k),
                                          painting_test::RegionImage(8, 8, k), 2);
                engine::Wire(layer, &game::PaintLayer::_colourEntry, &entry);
                layers.push_back(&layer);
                layerList.push_back(&layer.gameObject());
            }
        }
        // Handed over after the loop, when the list holds all three entries.
        s.salon->SetUsedEntries(select, used);
        // Holds its own copy of the layer list, since the local vector is gone when the checks
        // run.
        auto allLayers = [layers](std::uint8_t alpha) {
            for (const Layer* layer : layers) {
                if (!AllAlpha(*layer, alpha)) {
                    return false;
                }
            }
            return true;
        };
        // Looks for one value in all three entries, so a single entry that kept its flag makes the
        // removal check fail.
        auto allUsed = [entries](bool on) {
            for (const Entry* entry : entries) {
                if (entry->UsedThis() != on) {
                    return false;
                }
            }
            return true;
        };
        // Removal must clear the paint and the used flags, yet leave the second entry as the
        // colour being painted.
        categories.push_back(
            {name, select,
             [=] {
                 for (Layer* layer : layers) {
                     SetAllAlpha(*layer, 255);
                 }
                 for (Entry* entry : entries) {
                     entry->SetUsedThis(true);
                 }
                 // The colour being painted keeps being it.
                 entries[1]->SetIsChangingThis(true);
             },
             [=] { return allLayers(255) && allUsed(true); },
             [=] { return allLayers(0) && allUsed(false) && entries[1]->IsChangingThis(); }});
    }

    // Dresses whatever the last round took off, so each round starts from the same full face. The
    // skin-tone paint is separate because it is in no category.
    void DressAll() {
        for (const Category& c : categories) {
            c.dress();
        }
        SetAllAlpha(*skintoneLayer, 255);
    }
    // Compares addresses, so `picked` must point into `categories`; a copy would match nothing.
    // Null clears all the flags.
    void SelectOnly(const Category* picked) {
        for (const Category& c : categories) {
            s.salon->SetIsChanging(c.select, &c == picked);
        }
    }
};

// Takes each category in turn through dress, select and remove, then checks the whole face, so a
// removal that also reaches a neighbour fails under that neighbour's name.
TEST_F(RemoveFixture, EachFlagRemovesItsOwnCategoryAndLeavesTheRest) {
    // Stops the test if a category is missing from the set-up, as the loop would otherwise pass
    // over it unnoticed.
    ASSERT_EQ(categories.size(), 15u);
    int removes = 0;
    for (const Category& picked : categories) {
        SCOPED_TRACE(picked.name);
        DressAll();
        SelectOnly(&picked);
        s.Step();
        remove->RemoveMakeupElement();
        s.Step();
        // The expected count runs on through the rounds, 1 in the first and 15 in the last,
        // because the long clips of earlier rounds are still among the mixer's voices.
        EXPECT_EQ(s.Sounds("Remove"), ++removes);
        for (const Category& c : categories) {
            if (&c == &picked) {
                EXPECT_TRUE(c.removed()) << c.name << " removed";
            } else {
                EXPECT_TRUE(c.dressed()) << c.name << " untouched";
            }
        }
        EXPECT_TRUE(AllAlpha(*skintoneLayer, 255)) << "the skin-tone paint stays";
    }
    // The category stays selected.
    EXPECT_TRUE(s.salon->IsChanging(game::Category::Stones));
}

// The removal's sound is heard only when something comes off; else the soft
// one answers the tap.
TEST_F(RemoveFixture, WithNoCategorySelectedItAnswersSoftlyAndChangesNothing) {
    // The face is fully dressed, so something could come off; only the missing selection holds the
    // removal back.
    DressAll();
    SelectOnly(nullptr);
    remove->RemoveMakeupElement();
    s.Step();
    EXPECT_EQ(s.Sounds("Remove"), 0);
    EXPECT_EQ(s.Sounds("SideButtons"), 1);
    for (const Category& c : categories) {
        EXPECT_TRUE(c.dressed()) << c.name;
    }
}

// Uses real swapper buttons to put the items on, then checks that removal returns hair to its
// default picture and earrings to none, and that a second press has nothing left to take off.
TEST_F(RemoveFixture, RemovingTwicePutsTheDefaultsBackOnceAndSoundsOnce) {
    // Sets the references both swappers share and returns the same object, so it can wrap the
    // creation of either one.
    auto swapper = [&]<class T>(T& item) -> T& {
        item._makeupSalonManager = s.salon;
        item._soundManager = s.sound;
        item._shade = &s.AccessoryShade("Shade");
        return item;
    };
    auto& hair = swapper(s.scene->CreateObject("Hair1Button")
                             .AddComponent<game::AccessorySwapper>(game::Category::Hair));
    // The swapper and the remove button are given the same picture object, so what one puts on is
    // what the other must take off.
    engine::Wire(hair, &game::AccessorySwapper::_character,
                 remove->_pictureObjects[game::Category::Hair]);
    engine::Wire(hair, &game::AccessorySwapper::_picture, Picture());
    auto& earrings = swapper(s.scene->CreateObject("Earrings1Button")
                                 .AddComponent<game::AccessorySwapper>(game::Category::Earrings));
    engine::Wire(earrings, &game::AccessorySwapper::_character,
                 remove->_pictureObjects[game::Category::Earrings]);
    engine::Wire(earrings, &game::AccessorySwapper::_picture, Picture());
    // Both items are worn before either category is selected, so removing the hair can be seen to
    // leave the earrings.
    hair.Tap();
    earrings.Tap();
    auto shown = [](GameObject* o) { return o->GetComponent<engine::SpriteRenderer>()->sprite(); };

    s.salon->SetIsChanging(game::Category::Hair, true);
    remove->RemoveMakeupElement();
    EXPECT_EQ(shown(remove->_pictureObjects[game::Category::Hair]),
              remove->_defaultPictures[game::Category::Hair]);
    EXPECT_EQ(shown(remove->_pictureObjects[game::Category::Earrings]), earrings._picture);
    remove->RemoveMakeupElement();
    EXPECT_EQ(shown(remove->_pictureObjects[game::Category::Hair]),
              remove->_defaultPictures[game::Category::Hair]);
    EXPECT_EQ(s.Sounds("Remove"), 1) << "the second took nothing off";
    // The second press finds the default already in place and answers with the soft sound instead.
    EXPECT_EQ(s.Sounds("SideButtons"), 1);

    // The flags are independent, so hair is switched off by hand before earrings are selected.
    s.salon->SetIsChanging(game::Category::Hair, false);
    s.salon->SetIsChanging(game::Category::Earrings, true);
    remove->RemoveMakeupElement();
    EXPECT_EQ(shown(remove->_pictureObjects[game::Category::Earrings]), nullptr)
        << "no earrings at all";
    hair.Tap();
    EXPECT_EQ(shown(remove->_pictureObjects[game::Category::Hair]), hair._picture)
        << "the swapper works on";
}

// Covers stones made by two different items: removal finds them by type and not by the item that
// placed them, and neither the items nor their templates may suffer.
TEST_F(RemoveFixture, FiveSparklesFromTwoItemsGoAtTheEndOfTheFrameAndTheItemsWorkOn) {
    GameObject& otherTemplate = s.scene->CreateTemplate("Sparkle2");
    otherTemplate.AddComponent<engine::PointerArea>();
    otherTemplate.AddComponent<MovingStones>();
    std::vector<game::SparklesController*> items;
    for (GameObject* t : {sparkleTemplate, &otherTemplate}) {
        auto& item =
            s.scene->CreateObject(t->name() + "Button").AddComponent<game::SparklesController>();
        engine::Wire(item, &game::SparklesController::_spawnSparkle, t);
        engine::Wire(item, &game::SparklesController::_handAnimation,
                     &s.scene->CreateObject("Hand").AddComponent<engine::Animation>());
        // These three are assigned directly, while the other fields go through Wire.
        item._makeupSalonManager = s.salon;
        item._soundManager = s.sound;
        item._shade = &s.AccessoryShade("Shade");
        engine::Wire(item, &game::SparklesController::_particleSystem,
                     &s.scene->CreateObject("Burst").AddComponent<engine::ParticleSystem>());
        items.push_back(&item);
    }
    // The numbers are indexes into `items`: three stones from the first and two from the second
    // make five.
    for (int tap : {0, 0, 0, 1, 1}) {
        items[static_cast<std::size_t>(tap)]->SpawnSparkle();
    }
    s.Step();
    ASSERT_EQ(Sparkles(), 5u);
    // The objects are noted before the removal because the search no longer returns them
    // afterwards.
    std::vector<GameObject*> placed;
    for (MovingStones* stone : s.scene->FindObjectsOfType<MovingStones>()) {
        placed.push_back(&stone->gameObject());
    }

    s.salon->SetIsChanging(game::Category::Stones, true);
    remove->RemoveMakeupElement();
    remove->RemoveMakeupElement();  // nothing is destroyed twice
    // Must run before the next Step: the objects are only marked as destroyed and still exist
    // until the frame ends, when these pointers stop being valid.
    for (GameObject* sparkle : placed) {
        EXPECT_TRUE(sparkle->destroyed());
    }
    EXPECT_EQ(Sparkles(), 0u);
    // Taken after the removal, so it still includes the five marked stones. The exact difference
    // also fails if anything else leaves the scene with them.
    const std::size_t before = s.scene->objects().size();
    s.Step();
    EXPECT_EQ(s.scene->objects().size(), before - 5) << "gone at the end of the frame";
    EXPECT_FALSE(sparkleTemplate->destroyed());
    EXPECT_FALSE(otherTemplate.destroyed());
    EXPECT_TRUE(s.salon->IsChanging(game::Category::Stones));

    // The second item must still have a working template, so its new stone is checked for a
    // pointer area of its own.
    items[1]->SpawnSparkle();
    s.Step();
    ASSERT_EQ(Sparkles(), 1u);
    EXPECT_NE(s.scene->FindObjectsOfType<MovingStones>()[0]
                  ->gameObject()
                  .GetComponent<engine::PointerArea>(),
              nullptr);
}

// The blush stroke through the real paint layers: remove clears both colours
// and the brush paints the colour being painted again at once.
TEST_F(RemoveFixture, BlushWithTwoColoursPaintedIsClearedAndPaintsAgainAtOnce) {
    s.Region("Blush", {0, 0}, {2, 1});
    MakeupSalonManager::EntryList used;
    std::vector<game::ColourEntry*> colours;
    std::vector<game::PaintLayer*> layers;
    // Drops the small layers from SetUp, so the button serves just the two larger ones made here.
    remove->_paintLayers[game::Category::Blush].clear();
    for (int k = 1; k <= 2; ++k) {
        auto& entry = s.AddEntry(game::Category::Blush, "Blush" + std::to_string(k));
        auto& layer = s.AddLayer(game::Category::Blush, "BlushLayer" + std::to_string(k),
                                 painting_test::RegionImage(64, 32, 20 + k), 3);
        engine::Wire(layer, &game::PaintLayer::_colourEntry, &entry);
        colours.push_back(&entry);
        layers.push_back(&layer);
        used.push_back(&entry.gameObject());
        remove->_paintLayers[game::Category::Blush].push_back(&layer.gameObject());
    }
    // Replaces the list of three entries from SetUp with the two colours of this test.
    s.salon->SetUsedEntries(game::Category::Blush, used);
    SelectOnly(nullptr);
    s.salon->SetIsChanging(game::Category::Blush, true);
    s.Step();

    // Picks one colour, then holds the brush for a frame and releases it for a frame. The colour
    // not picked loses its changing flag but keeps its used flag, so after two strokes both count
    // as used.
    auto paint = [&](int colour, Vec2 at) {
        for (std::size_t k = 0; k < colours.size(); ++k) {
            // `colour` counts from 1 and k from 0: colour 2 matches k = 1.
            const bool picked = static_cast<int>(k) + 1 == colour;
            colours[k]->SetIsChangingThis(picked);
            if (picked) {
                colours[k]->SetUsedThis(true);
            }
        }
        s.Hold(at);
        s.Step();
        s.Release();
        s.Step();
    };
    // The order matters: the second colour is painted last and so is the one being painted when
    // the removal comes.
    paint(1, {-0.5f, 0});
    paint(2, {0.5f, 0});
    // Makes sure that both strokes left paint; on blank layers the checks after the removal would
    // prove nothing.
    ASSERT_FALSE(AllAlpha(*layers[0], 0));
    ASSERT_FALSE(AllAlpha(*layers[1], 0));

    remove->RemoveMakeupElement();
    EXPECT_TRUE(AllAlpha(*layers[0], 0));
    EXPECT_TRUE(AllAlpha(*layers[1], 0));
    EXPECT_FALSE(colours[0]->UsedThis());
    EXPECT_FALSE(colours[1]->UsedThis());
    // Removal forgets that the colour was used but not that it is picked, which is what lets the
    // next stroke work without a new choice.
    EXPECT_TRUE(colours[1]->IsChangingThis());
    EXPECT_TRUE(s.salon->IsChanging(game::Category::Blush));

    // No colour is picked and no used flag is set before this stroke; it relies on what the
    // removal left in place.
    s.Hold({0, 0});
    s.Step();
    EXPECT_FALSE(AllAlpha(*layers[1], 0)) << "the colour being painted paints again at once";
    EXPECT_TRUE(AllAlpha(*layers[0], 0)) << "the first colour is no longer used: its layer rests";
}

}  // namespace
