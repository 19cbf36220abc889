#pragma once

// A salon for the navigation tests: the salon state, the category table with
// its fifteen buttons (every brush clip on each), the menu group, the sound
// manager and the page navigator with every component it plays on, each
// holding exactly the clips its class lists, on a headless engine with
// injected input. The mixer has no sink, so every sound played stays in its
// voice list, in the order played: Sounds() is what the player heard.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "navigation/MenuButtons.h"
#include "navigation/SwipeTableElements.h"
#include "navigation/TableButtonsManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/ui/Animation.h"
#include "platform/ui/UI.h"
#include "platform/world/ParticleSystem.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"
#include "support/NamedSounds.h"

namespace nav_test {

using Table = game::TableButtonsManager;
using Salon = game::MakeupSalonManager;

inline std::shared_ptr<engine::AnimationClip> Clip(std::string_view name, float length = 0.5f) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = std::string(name);
    clip->length = length;
    return clip;
}

template <class Names>
void AddClips(engine::Animation& animation, const Names& names) {
    for (const auto& name : names) {
        animation.AddClip(Clip(name));
    }
}

// A brush on a category button, as the category table defines it.
struct Brush {
    const char* name;
    game::Brush brush;
    game::Category button;
    const char* downClip;
};
inline const std::array<Brush, 8> kBrushes{{
    {"skin tone", game::Brush::Skintone, game::Category::Skintone, "SkintoneBrushDownAnimation"},
    {"blush", game::Brush::Blush, game::Category::Blush, "BlushBrushDownAnimation"},
    {"eyelashes", game::Brush::Eyelashes, game::Category::Eyelashes, "EyelashesBrushDownAnimation"},
    {"eyeshadow", game::Brush::Eyeshadow, game::Category::Eyeshadow, "FardsBrushDownAnimation"},
    {"eyeliner", game::Brush::Eyeliner, game::Category::Eyeliner, "EyelinersBrushDownAnimation"},
    {"glitter", game::Brush::GlitterEyeliner, game::Category::GlitterEyeliner,
     "GlitterBrushDownAnimation"},
    {"lipstick", game::Brush::Lipstick, game::Category::Lipstick, "LipstickDownAnimation"},
    {"gloss", game::Brush::Gloss, game::Category::Gloss, "LipGlossDownAnimation"},
}};
// Indices into kBrushes.
enum BrushIndex : std::size_t {
    kSkintone,
    kBlush,
    kEyelashes,
    kFards,
    kEyeliners,
    kGlitter,
    kLipstick,
    kGloss
};

// The fifteen categories, each with its button.
inline constexpr std::array<game::Category, 15> kAllCategories{
    game::Category::Skintone, game::Category::Eyebrows,  game::Category::Blush,
    game::Category::Iris,     game::Category::Eyelashes, game::Category::Lipstick,
    game::Category::Eyeliner, game::Category::Eyeshadow, game::Category::GlitterEyeliner,
    game::Category::Gloss,    game::Category::Hair,      game::Category::Stickers,
    game::Category::Stones,   game::Category::Earrings,  game::Category::Crowns,
};

struct NavigationScene {
    engine::AudioMixer mixer;
    engine::Engine engine;
    engine::headless::HeadlessInput input{engine};
    engine::headless::FrameStepper stepper{engine};
    game::BrisaButtonsSounds catalogue;
    engine::Scene* scene = nullptr;

    Salon* salon = nullptr;
    Table* table = nullptr;
    game::SoundManager* sound = nullptr;
    game::MenuButtons* menu = nullptr;
    engine::Button* menuButton = nullptr;
    game::SwipeTableElements* nav = nullptr;
    engine::GameObject* sideButtons = nullptr;
    std::vector<engine::GameObject*> navFrames;

    NavigationScene() : catalogue(testsupport::NamedSoundCatalogue()) {
        engine.services().Provide<engine::AudioMixer>(&mixer);
        engine.RegisterScene(1, "Salon", [](engine::Scene&) {});
        engine.LoadScene(1);
        scene = engine.scene();

        salon = &Object("MakeupSalonManager").AddComponent<Salon>();
        engine::GameObject& s = Object("SoundManager");
        sound = &s.AddComponent<game::SoundManager>();
        engine::Wire(*sound, &game::SoundManager::_buttonsSoundDataBase, &catalogue);
        engine::Wire(*sound, &game::SoundManager::_audio,
                     &Object("Audio", &s).AddComponent<engine::AudioSource>());
        engine::Wire(*sound, &game::SoundManager::_music,
                     &Object("Music", &s).AddComponent<engine::AudioSource>());

        engine::GameObject& t = Object("TableButtonsManager");
        table = &t.AddComponent<Table>();
        engine::Wire(*table, &game::TableButtonsManager::_makeupSalonManager, salon);
        engine::Wire(*table, &game::TableButtonsManager::_soundManager, sound);
        for (std::size_t i = 0; i < kAllCategories.size(); ++i) {
            engine::GameObject& b = Object("Category" + std::to_string(i), &t);
            auto& animation = b.AddComponent<engine::Animation>();
            for (const auto& clips : game::kBrushes) {
                if (!clips.upClip.empty()) {
                    animation.AddClip(Clip(clips.upClip));
                }
                animation.AddClip(Clip(clips.downClip));
            }
            table->_categoryButtons[kAllCategories[i]] = &b.AddComponent<engine::Button>();
        }

        engine::GameObject& m = Object("MenuButtons");
        menu = &m.AddComponent<game::MenuButtons>();
        menuButton = &Object("MenuButton", &m).AddComponent<engine::Button>();
        engine::Wire(*menu, &game::MenuButtons::_menuButton, menuButton);
        engine::Wire(*menu, &game::MenuButtons::_openMenuAnimation,
                     &Animated("OpenMenuAnimation", game::MenuButtons::kMenuBarClips));
        engine::Wire(*menu, &game::MenuButtons::_homeButtonAnimation,
                     &Animated("HomeButtonAnimation", game::MenuButtons::kHomeButtonClips));
        engine::Wire(*menu, &game::MenuButtons::_soundManager, sound);

        // The navigator sits on the page-slide object.
        engine::GameObject& swipe = Object("SwipeAnimator");
        auto& swipeAnimation = swipe.AddComponent<engine::Animation>();
        AddClips(swipeAnimation, game::SwipeTableElements::kSwipeClips);
        nav = &swipe.AddComponent<game::SwipeTableElements>();
        engine::Wire(*nav, &game::SwipeTableElements::_swipeAnimator, &swipeAnimation);
        // The back button plays the reverse clips on the same components.
        engine::Wire(
            *nav, &game::SwipeTableElements::_finishAnimator,
            &Animated("FinishAnimator", std::array{game::SwipeTableElements::kFinishUiClip,
                                                   std::string_view("FinishBackUiAnimation")}));
        engine::Wire(*nav, &game::SwipeTableElements::_backMenuButtonsAnimation,
                     &Animated("BackMenuButtonsAnimation",
                               std::array{game::SwipeTableElements::kInvisibleButtonsClip,
                                          std::string_view("VisibleButtons")}));
        engine::Wire(*nav, &game::SwipeTableElements::_tableButtonsManager, table);
        sideButtons =
            &Animated("SideCategoryButtons", std::array{game::SwipeTableElements::kPickMenuOutClip,
                                                        std::string_view("PickMenuAnimation")})
                 .gameObject();
        engine::Wire(*nav, &game::SwipeTableElements::_sideCategoryButtons, sideButtons);
        engine::Wire(*nav, &game::SwipeTableElements::_menuButtonsAnimation, menu);
        engine::Wire(*nav, &game::SwipeTableElements::_soundManager, sound);
        engine::Wire(*nav, &game::SwipeTableElements::_congratsStars,
                     &Object("CongratsStars").AddComponent<engine::ParticleSystem>());
        engine::Wire(
            *nav, &game::SwipeTableElements::_girlPosition,
            &Animated("GirlPosition", std::array{game::SwipeTableElements::kGirlMovementRightClip,
                                                 std::string_view("GirlMovementLeft")}));
        for (int i = 0; i < 3; ++i) {
            navFrames.push_back(&Object("NavFrame" + std::to_string(i)));
        }
        engine::Wire(*nav, &game::SwipeTableElements::_frames, navFrames);
        Step();  // every object starts
    }

    engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr) {
        return scene->CreateObject(name, parent);
    }
    template <class Names>
    engine::Animation& Animated(const std::string& name, const Names& clips) {
        auto& animation = Object(name).AddComponent<engine::Animation>();
        AddClips(animation, clips);
        return animation;
    }

    void Step(int frames = 1) { stepper.Step(frames); }

    // Everything played on the effects source so far, in order.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const auto& v : mixer.Voices(*sound->_audio)) {
            out.push_back(v.clip);
        }
        return out;
    }
    // The sounds played since `mark` (a size of Sounds()).
    std::vector<std::string> SoundsSince(std::size_t mark) const {
        std::vector<std::string> all = Sounds();
        return {all.begin() + static_cast<std::ptrdiff_t>(mark), all.end()};
    }

    // The log lines of clips asked of a component that does not hold them:
    // the classes' clip lists and what they play must agree.
    std::vector<std::string> MissingClips() {
        std::vector<std::string> out;
        for (const std::string& line : engine.log().Lines()) {
            if (line.find("has no clip") != std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }

    engine::Animation& ButtonAnimation(game::Category category) {
        return *table->_categoryButtons[category]->gameObject().GetComponent<engine::Animation>();
    }
    const std::vector<std::string>& BrushClips(const Brush& b) {
        return ButtonAnimation(b.button).history();
    }
    void RaiseAllBrushes() {
        for (const Brush& b : kBrushes) {
            table->BrushUp(b.brush) = true;
        }
    }
    int ChangingCount() const {
        int n = 0;
        for (game::Category category : kAllCategories) {
            n += salon->IsChanging(category) ? 1 : 0;
        }
        return n;
    }
    // Every category button disabled, as if the table had been tapped around.
    void DisableCategoryButtons() {
        for (game::Category category : kAllCategories) {
            table->_categoryButtons[category]->SetEnabled(false);
        }
    }
    bool AllCategoryButtonsEnabled() const {
        for (game::Category category : kAllCategories) {
            if (!table->_categoryButtons[category]->enabled()) {
                return false;
            }
        }
        return true;
    }

    // A press at `from` in one frame and its release at `to` in the next;
    // returns after the release's frame. Screen pixels, origin bottom-left.
    void Release(engine::Vec2 from, engine::Vec2 to) {
        input.PointerDown(from);
        Step();
        input.PointerUp(to);
        Step();
    }
    // A horizontal swipe low on the table: forward moves the finger left.
    void SwipeForward() { Release({800, 100}, {300, 100}); }
    void SwipeBackward() { Release({300, 100}, {800, 100}); }

    // Play has begun and the first counted release has armed page switching.
    void StartPlaying() {
        nav->SetGameStarted(true);
        Release({540, 100}, {540, 100});
    }
};

}  // namespace nav_test
