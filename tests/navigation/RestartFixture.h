/*
 * Builds a complete salon scene that the home and replay button tests can make up, click and
 * inspect. The constructor creates the objects, wires them into the removal, restart and replay
 * components, then steps a frame and brings the banner up. A test calls MakeUp, clicks a button
 * and asks ExpectClean which end state the face is in. The lists of pictures, layers and entries
 * filled during construction tie these together: MakeUp changes the objects they hold and
 * ExpectClean reads the same ones.
 */
#pragma once

// The salon of SalonNavigationFixture.h with a face to make up and take off
// again (the character's sprite objects, a paint layer and a colour entry
// for each painted category, sparkles), the removal routines, the ads manager
// on a scripted network with a banner up, the start screen's panel and
// background, and the home and replay buttons wired as the scene wires them.

#include <memory>
#include <string>
#include <vector>

#include "accessories/RemoveMakeup.h"
#include "ads/AdsManager.h"
#include "navigation/ReplayButton.h"
#include "navigation/RestartGame.h"
#include "navigation/SalonNavigationFixture.h"
#include "painting/MovingBrush.h"
#include "painting/MovingLipstick.h"
#include "painting/MovingStones.h"
#include "painting/PaintLayer.h"
#include "platform/core/Fields.h"
#include "platform/headless/ScriptedAdNetwork.h"
#include "platform/world/PointerArea.h"
#include "platform/world/Sprite.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/Texture.h"
#include "salon/ColourEntry.h"

namespace nav_test {

// Outlives the engine.
struct AdServices {
    engine::headless::ScriptedAdNetwork network;
};

// AdServices is the first base so that its network is built before the engine that comes with
// NavigationScene and destroyed after it; swapping the bases would reverse that.
struct RestartScene : AdServices, NavigationScene {
    // Pages run from 0 to 7, while the names of their objects and clips count from 1, so page 3
    // goes with Page4RestartAnimation.
    static constexpr std::size_t kTablePages = 8;

    game::AdsManager* ads = nullptr;
    game::RemoveMakeup* remove = nullptr;
    game::RestartGame* restart = nullptr;
    engine::Button* homeButton = nullptr;
    engine::GameObject* startPanel = nullptr;
    engine::GameObject* startBackground = nullptr;
    engine::GameObject* adsPanel = nullptr;
    engine::Animation* pagesAnimation = nullptr;
    engine::Animation* menuBar = nullptr;
    engine::Animation* stars = nullptr;
    engine::Animation* blink = nullptr;
    game::ReplayButton* replay = nullptr;
    engine::Button* replayButton = nullptr;
    std::vector<engine::GameObject*> tablePages;

    // The face: a picture object per accessory kind with the picture the
    // player put on, and its default picture (none for earrings, crown and
    // sticker).
    struct Picture {
        const char* name;
        engine::SpriteRenderer* renderer;
        // Null where there is no default; ExpectClean then takes a renderer without a sprite as
        // the clean state.
        std::shared_ptr<engine::Sprite> defaultSprite;
    };
    std::vector<Picture> pictures;
    std::vector<game::PaintLayer*> layers;  // one per painted category, the gloss last
    // Six entries against seven layers, because the gloss layer is made without one.
    std::vector<game::ColourEntry*> entries;
    game::MovingBrush* brush = nullptr;
    game::MovingLipstick* lipstick = nullptr;

    RestartScene() {
        engine.services().Provide<engine::AdNetwork>(&network);
        ads = &Object("AdsManager").AddComponent<game::AdsManager>();

        // Both tools have to exist before the first layer is made: Layer passes these pointers on
        // as they are at that moment, and they start out null.
        brush = &Tool<game::MovingBrush>("MovingBrush");
        lipstick = &Tool<game::MovingLipstick>("MovingLipstick");
        remove = &Object("RemoveMakeup").AddComponent<game::RemoveMakeup>();
        engine::Wire(*remove, &game::RemoveMakeup::_makeupSalonManager, salon);
        engine::Wire(*remove, &game::RemoveMakeup::_soundManager, sound);
        // The address passed is the removal's own default slot. PictureObject stores there the
        // very sprite it records in pictures, which lets ExpectClean recognise a restored default
        // by comparing pointers.
        remove->_pictureObjects[game::Category::Skintone] =
            &PictureObject("Skintone", true, &remove->_defaultPictures[game::Category::Skintone]);
        remove->_pictureObjects[game::Category::Eyebrows] =
            &PictureObject("Eyebrows", true, &remove->_defaultPictures[game::Category::Eyebrows]);
        remove->_pictureObjects[game::Category::Iris] =
            &PictureObject("Iris", true, &remove->_defaultPictures[game::Category::Iris]);
        remove->_pictureObjects[game::Category::Hair] =
            &PictureObject("Hair", true, &remove->_defaultPictures[game::Category::Hair]);
        remove->_pictureObjects[game::Category::Earrings] =
            &PictureObject("Earrings", false, nullptr);
        remove->_pictureObjects[game::Category::Crowns] = &PictureObject("Crowns", false, nullptr);
        remove->_pictureObjects[game::Category::Stickers] = &PictureObject("Tatoo", false, nullptr);
        for (auto [name, category] : {std::pair{"Blush", game::Category::Blush},
                                      {"Eyelashes", game::Category::Eyelashes},
                                      {"Fard", game::Category::Eyeshadow},
                                      {"Eyeliner", game::Category::Eyeliner},
                                      {"Glitter", game::Category::GlitterEyeliner},
                                      {"Lipstick", game::Category::Lipstick}}) {
            Painted(name, category);
        }
        // Gloss bypasses Painted because it gets no colour entry and no used entries in the salon;
        // its layer alone shows whether it was removed.
        auto& gloss = Layer(game::Category::Gloss, "GlossLayer");
        remove->_paintLayers[game::Category::Gloss] = {&gloss.gameObject()};
        layers.push_back(&gloss);

        for (std::size_t k = 0; k < kTablePages; ++k) {
            tablePages.push_back(&Object("TablePage" + std::to_string(k + 1)));
        }
        engine::GameObject& h = Object("HomeButton");
        homeButton = &h.AddComponent<engine::Button>();
        AddClips(h.AddComponent<engine::Animation>(),
                 std::array{game::RestartGame::kHomeButtonOutClip,
                            std::string_view("HomeButtonInAnimation")});
        startPanel = &Object("StartPanel");
        // Starts hidden, like the background below, so that a test can see the restart bring it
        // up. The ads panel is left as created because the home button is expected to hide it.
        startPanel->SetActive(false);
        startBackground = &Object("StartBackground");
        startBackground->SetActive(false);
        adsPanel = &Object("AdsPanel");
        pagesAnimation =
            &Animated("PagesAnimation", game::RestartGame::kPageClips.For(kTablePages));
        menuBar = &Animated("MenuAnimation", std::array{game::RestartGame::kStartMenuDownClip,
                                                        std::string_view("StartMenuUpAnimation")});
        stars = &Animated("StarSpinning", std::array{std::string_view("StarSpinningAnimation")});
        // Play is called without a clip name at the end of the constructor, so a default clip has
        // to be set.
        stars->SetDefaultClip("StarSpinningAnimation");
        blink = &Animated("BlinkAnimation",
                          std::array{game::RestartGame::kOpenEyesClip, std::string_view("Blink")});

        engine::GameObject& r = Object("RestartGame");
        restart = &r.AddComponent<game::RestartGame>();
        engine::Wire(*restart, &game::RestartGame::_homeButton, homeButton);
        engine::Wire(*restart, &game::RestartGame::_startPanel, startPanel);
        engine::Wire(*restart, &game::RestartGame::_menuButton, menuButton);
        engine::Wire(*restart, &game::RestartGame::_tablePages, tablePages);
        engine::Wire(*restart, &game::RestartGame::_pagesAnimation, &pagesAnimation->gameObject());
        engine::Wire(*restart, &game::RestartGame::_sideCategoryButtons, sideButtons);
        engine::Wire(*restart, &game::RestartGame::_menuAnimation, &menuBar->gameObject());
        engine::Wire(*restart, &game::RestartGame::_startBackground, startBackground);
        engine::Wire(*restart, &game::RestartGame::_girlPosition, nav->_girlPosition);
        engine::Wire(*restart, &game::RestartGame::_pageNumber, nav);
        engine::Wire(*restart, &game::RestartGame::_removeMakeup, remove);
        engine::Wire(*restart, &game::RestartGame::_tableButtonsManager, table);
        engine::Wire(*restart, &game::RestartGame::_menuButtons, menu);
        engine::Wire(*restart, &game::RestartGame::_starSpinning, stars);
        engine::Wire(*restart, &game::RestartGame::_soundManager, sound);
        engine::Wire(*restart, &game::RestartGame::_blinkAnimation, blink);
        engine::Wire(*restart, &game::RestartGame::_adsPanel, adsPanel);

        engine::GameObject& p = Object("ReplayButton");
        replay = &p.AddComponent<game::ReplayButton>();
        replayButton = &p.AddComponent<engine::Button>();
        engine::Wire(*replay, &game::ReplayButton::_replayButton, replayButton);
        engine::Wire(*replay, &game::ReplayButton::_removeMakeup, remove);
        engine::Wire(*replay, &game::ReplayButton::_tableButtonsManager, table);
        engine::Wire(*replay, &game::ReplayButton::_tablePages, tablePages);
        engine::Wire(*replay, &game::ReplayButton::_pageNumber, nav);
        engine::Wire(
            *replay, &game::ReplayButton::_replayPagesAnimator,
            &Animated("ReplayPagesAnimator", game::ReplayButton::kPageClips.For(kTablePages)));
        engine::Wire(*replay, &game::ReplayButton::_soundManager, sound);
        // The first frame comes after the wiring, so the components start with their fields set.
        // Pending events are flushed before the banner is requested and again afterwards, so that
        // BannerUp holds when a test begins.
        Step();
        network.FlushEvents();
        ads->ShowBannerWhenReady();  // play has begun
        network.FlushEvents();
        stars->Play();
    }

    // The pointer area is added before T, so it is already on the object when T arrives. MakeUp
    // makes its sparkles this way too.
    template <class T>
    T& Tool(const std::string& name) {
        engine::GameObject& o = Object(name);
        o.AddComponent<engine::PointerArea>().SetSize({0.5f, 0.5f});
        return o.AddComponent<T>();
    }
    // Each call makes a sprite on its own 2 by 2 texture, so painting one layer leaves the others
    // untouched and a new picture differs from the default by identity.
    static std::shared_ptr<engine::Sprite> NewSprite() {
        return engine::Sprite::Whole(engine::Texture::Create(2, 2));
    }
    // The renderer gets no sprite here; MakeUp puts one on. Without hasDefault the recorded
    // default stays null, and a null defaultField means there is no slot to fill.
    engine::GameObject& PictureObject(const char* name, bool hasDefault,
                                      std::shared_ptr<engine::Sprite>* defaultField) {
        engine::GameObject& o = Object(name);
        auto& renderer = o.AddComponent<engine::SpriteRenderer>();
        std::shared_ptr<engine::Sprite> fallback = hasDefault ? NewSprite() : nullptr;
        if (defaultField != nullptr) {
            *defaultField = fallback;
        }
        pictures.push_back({name, &renderer, fallback});
        return o;
    }
    game::PaintLayer& Layer(game::Category category, const std::string& name) {
        engine::GameObject& o = Object(name);
        o.AddComponent<engine::SpriteRenderer>().SetSprite(NewSprite());
        auto& layer = o.AddComponent<game::PaintLayer>(category);
        engine::Wire(layer, &game::PaintLayer::_makeupSalonManager, salon);
        // The lipstick layer is wired to the lipstick tool; the other six, gloss included, share
        // the brush.
        if (category == game::Category::Lipstick) {
            engine::Wire(layer, &game::PaintLayer::_movingObject, lipstick);
        } else {
            engine::Wire(layer, &game::PaintLayer::_movingObject, brush);
        }
        return layer;
    }
    // A painted category: one layer with its colour entry, listed by the
    // removal and by the salon state.
    void Painted(const std::string& name, game::Category category) {
        game::PaintLayer& layer = Layer(category, name + "Layer");
        auto& entry = Object(name + "Entry").AddComponent<game::ColourEntry>(category);
        engine::Wire(layer, &game::PaintLayer::_colourEntry, &entry);
        remove->_paintLayers[category].push_back(&layer.gameObject());
        salon->SetUsedEntries(category, {&entry.gameObject()});
        layers.push_back(&layer);
        entries.push_back(&entry);
    }

    // The layer's working texture, which its renderer shows.
    static engine::Texture& Shown(const game::PaintLayer& layer) {
        // Looked up through the renderer on each call, so it follows a sprite that has been
        // replaced. Nothing is checked for null: the layer needs a renderer with a sprite and a
        // texture.
        return *layer.gameObject().GetComponent<engine::SpriteRenderer>()->sprite()->texture();
    }
    // Stops at the first pixel that differs. A texture without pixels would count as a match, but
    // those made here have four.
    static bool AllAlpha(const game::PaintLayer& layer, std::uint8_t alpha) {
        for (const engine::Color32 c : Shown(layer).pixels32()) {
            if (c.a != alpha) {
                return false;
            }
        }
        return true;
    }
    int Sparkles() const {
        return static_cast<int>(scene->FindObjectsOfType<game::MovingStones>().size());
    }

    // The player's makeover: every category painted or put on, the first
    // colour of each palette being painted, three sparkles on the face.
    void MakeUp() {
        for (Picture& p : pictures) {
            p.renderer->SetSprite(NewSprite());
        }
        for (game::PaintLayer* layer : layers) {
            engine::Texture& shown = Shown(*layer);
            for (std::size_t i = 0; i < shown.pixels32().size(); ++i) {
                shown.mutablePixels32()[i].a = 255;
            }
        }
        for (game::ColourEntry* entry : entries) {
            // Both flags are set, but the removal is expected to clear just the used one.
            entry->SetIsChangingThis(true);
            entry->SetUsedThis(true);
        }
        // These come on top of sparkles already in the scene, and ExpectClean(false) wants exactly
        // three, so calling MakeUp twice with no removal between would fail that check.
        for (int i = 0; i < 3; ++i) {
            Tool<game::MovingStones>("Sparkle" + std::to_string(i));
        }
    }
    // Whether the face shows the makeover, or is clean; checked after the
    // frame (sparkles go at its end).
    void ExpectClean(bool clean) {
        for (const Picture& p : pictures) {
            EXPECT_EQ(p.renderer->sprite() == p.defaultSprite, clean) << p.name;
        }
        for (const game::PaintLayer* layer : layers) {
            // Both ends are checked so that a half-wiped layer fails whichever state is asked for.
            // With three pixels at 0 and one at 255 both AllAlpha calls return false: the first
            // check then fails when clean is true, the second when it is false.
            EXPECT_EQ(AllAlpha(*layer, 0), clean) << layer->gameObject().name();
            EXPECT_EQ(AllAlpha(*layer, 255), !clean) << layer->gameObject().name();
        }
        for (const game::ColourEntry* entry : entries) {
            EXPECT_EQ(entry->UsedThis(), !clean) << entry->gameObject().name();
            // Expected for both values of clean, so a test should call MakeUp, which sets the
            // flag, before it comes here.
            EXPECT_TRUE(entry->IsChangingThis()) << "the colour being painted stays";
        }
        EXPECT_EQ(Sparkles(), clean ? 0 : 3);
    }

    // Drops the clips recorded while a test set its scene up, so that its checks see just those
    // the home button causes. The finish page's animations are not included; a test that checks
    // them has to clear them itself.
    void ClearHistories() {
        for (engine::Animation* a : {blink, pagesAnimation, menuBar, nav->_girlPosition,
                                     sideButtons->GetComponent<engine::Animation>(),
                                     homeButton->gameObject().GetComponent<engine::Animation>()}) {
            a->ClearHistory();
        }
        for (const Brush& b : kBrushes) {
            ButtonAnimation(b.button).ClearHistory();
        }
    }

    // Looks at the latest banner alone: with none there the answer is false, and a status other
    // than Destroyed counts as up.
    bool BannerUp() const {
        const auto banner = network.LatestAd(engine::AdKind::Banner);
        return banner && network.StatusOf(*banner) != engine::AdStatus::Destroyed;
    }
};

}  // namespace nav_test
