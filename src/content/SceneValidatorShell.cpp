// Scene checks of the page navigator, the finish page, restart and replay,
// the start screen and its panels, and the more-games feed.
#include <string>
#include <vector>

#include "content/SceneValidatorCheck.h"
#include "navigation/BackButton.h"
#include "navigation/FotoButton.h"
#include "navigation/FramesChanging.h"
#include "navigation/ReplayButton.h"
#include "navigation/RestartGame.h"
#include "navigation/SwipeTableElements.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/UI.h"
#include "promo/ExtractFromWeb.h"
#include "promo/MoreGamesButton.h"
#include "shell/BlinkParticleSystem.h"
#include "shell/ExitAndRatePanels.h"
#include "shell/IntroToStartGame.h"
#include "shell/LoadingPanel.h"
#include "shell/RateButton.h"
#include "shell/RateGame.h"
#include "shell/StartGame.h"

namespace content::check {

namespace {

// The table has eight pages; the clips composed from page numbers follow.
constexpr std::size_t kTablePages = 8;

// Turns owned strings into views for Checker::Clips, for the name lists composed at run time from
// a page count. Fixed lists such as SwipeTableElements::kSwipeClips go to Clips directly.
void ClipsByName(Checker& c, const engine::Component& owner, std::string_view cls,
                 std::string_view field, const engine::Animation* animation,
                 const std::vector<std::string>& names) {
    // The views point into the strings of `names`, which callers pass as a temporary. It lives
    // until the whole call expression ends, so the views hold during Clips but must not be kept
    // beyond this function.
    std::vector<std::string_view> views(names.begin(), names.end());
    c.Clips(owner, cls, field, animation, views);
}

// An object field whose animation plays a clip.
void ObjectClip(Checker& c, const engine::Component& owner, std::string_view cls,
                std::string_view field, const engine::GameObject* object, std::string_view clip) {
    // Without an animation on the object there is nothing to ask for the clip, so the second check
    // is skipped.
    if (const engine::Animation* a = c.AnimationOn(owner, cls, field, object)) {
        c.Clip(owner, cls, field, a, clip);
    }
}

// Fields that are an Animation go straight to Clip or Clips, while `_sideCategoryButtons` is an
// object whose animation ObjectClip has to find first. `_menuButtonsAnimation` is only asked to be
// set; no clip is demanded of it here.
void CheckNavigator(Checker& c, const game::SwipeTableElements& n) {
    constexpr std::string_view cls = "SwipeTableElements";
    using N = game::SwipeTableElements;
    c.Clips(n, cls, "_swipeAnimator", n._swipeAnimator, N::kSwipeClips);
    c.Clip(n, cls, "_finishAnimator", n._finishAnimator, N::kFinishUiClip);
    c.Clip(n, cls, "_backMenuButtonsAnimation", n._backMenuButtonsAnimation,
           N::kInvisibleButtonsClip);
    c.Ref(n, cls, "_tableButtonsManager", n._tableButtonsManager);
    ObjectClip(c, n, cls, "_sideCategoryButtons", n._sideCategoryButtons, N::kPickMenuOutClip);
    c.Ref(n, cls, "_menuButtonsAnimation", n._menuButtonsAnimation);
    c.Ref(n, cls, "_congratsStars", n._congratsStars);
    c.Clip(n, cls, "_girlPosition", n._girlPosition, N::kGirlMovementRightClip);
    c.AllSet(n, cls, "_frames", n._frames);
}

// Makes the same demands as FotoButton::fields(), so a field or clip changed there must change
// here too. The page count comes from a separate constant in each: kTablePages of this file here,
// SwipeTableElements::kTablePages there.
void CheckFoto(Checker& c, const game::FotoButton& f) {
    constexpr std::string_view cls = "FotoButton";
    c.Ref(f, cls, "_fotoButton", f._fotoButton);
    c.Ref(f, cls, "_tableButtonsManager", f._tableButtonsManager);
    // The entries are looked at only once the length is accepted, so a list of six pages is judged
    // by its count alone.
    if (c.Count(f, cls, "_tablePages", f._tablePages.size(), kTablePages)) {
        c.AllSet(f, cls, "_tablePages", f._tablePages);
    }
    c.Ref(f, cls, "_pageNumber", f._pageNumber);
    // The names follow the pages the list really holds, not kTablePages, and start with
    // "Page1FotoAnimation" for page 0. FotoButton::LastPage bounds its page by the same size, so
    // these are the clips it can play.
    ClipsByName(c, f, cls, "_finishPagesAnimator", f._finishPagesAnimator,
                game::FotoButton::kPageClips.For(f._tablePages.size()));
    c.Ref(f, cls, "_swipeTableElements", f._swipeTableElements);
}

// Each clip constant is asked of the very component that BackButton::Back plays it on, so a clip
// swapped in Back has to be swapped here as well.
void CheckBack(Checker& c, const game::BackButton& b) {
    constexpr std::string_view cls = "BackButton";
    using B = game::BackButton;
    // Ref comes first because the navigator lookup inside the block dereferences the field.
    if (c.Ref(b, cls, "_swipeAnimator", b._swipeAnimator)) {
        c.Clip(b, cls, "_swipeAnimator", b._swipeAnimator, B::kLastPageClip);
        // Back looks for the navigator on the animator's own object and calls SwitchPage on it.
        // Where there is none it skips that call without a word, so the wrong object is reported
        // here with its path.
        if (b._swipeAnimator->gameObject().GetComponent<game::SwipeTableElements>() == nullptr) {
            c.Fault(b, cls,
                    "_swipeAnimator (" + b._swipeAnimator->gameObject().Path() +
                        ") does not carry the page navigator SwipeTableElements");
        }
    }
    c.Clip(b, cls, "_finishAnimator", b._finishAnimator, B::kFinishBackUiClip);
    c.Clip(b, cls, "_backMenuButtonsAnimation", b._backMenuButtonsAnimation,
           B::kVisibleButtonsClip);
    // Back fetches this animation from the object when it runs and plays nothing if there is none;
    // ObjectClip makes the same lookup ahead of time.
    ObjectClip(c, b, cls, "_sideCategoryButtons", b._sideCategoryButtons, B::kPickMenuClip);
    c.Ref(b, cls, "_frames", b._frames);
    c.Clip(b, cls, "_girlPosition", b._girlPosition, B::kGirlMovementLeftClip);
    c.Ref(b, cls, "_soundManager", b._soundManager);
}

void CheckFrames(Checker& c, const game::FramesChanging& f) {
    constexpr std::string_view cls = "FramesChanging";
    c.Ref(f, cls, "_framesButton", f._framesButton);
    c.Ref(f, cls, "_frames", f._frames);
    // `_frame` is the list and `_frames` a single reference. The list is measured against 1, not
    // against the page count, and its entries are examined only if that passes.
    if (c.Count(f, cls, "_frame", f._frame.size(), 1, true)) {
        c.AllSet(f, cls, "_frame", f._frame);
    }
    c.Ref(f, cls, "_soundManager", f._soundManager);
}

void CheckRestart(Checker& c, const game::RestartGame& r) {
    constexpr std::string_view cls = "RestartGame";
    using R = game::RestartGame;
    // `_homeButton` is a component here, so the clip is sought on the object that carries it.
    // Taking that object dereferences the field, hence the Ref test first. StartGame holds its own
    // `_homeButton` as an object instead.
    if (c.Ref(r, cls, "_homeButton", r._homeButton)) {
        ObjectClip(c, r, cls, "_homeButton", &r._homeButton->gameObject(), R::kHomeButtonOutClip);
    }
    c.Ref(r, cls, "_startPanel", r._startPanel);
    c.Ref(r, cls, "_menuButton", r._menuButton);
    if (c.Count(r, cls, "_tablePages", r._tablePages.size(), kTablePages)) {
        c.AllSet(r, cls, "_tablePages", r._tablePages);
    }
    // `_pagesAnimation` is an object: its component is fetched once and then asked for all the
    // page clips, and without a component the whole group is skipped.
    if (const engine::Animation* pages =
            c.AnimationOn(r, cls, "_pagesAnimation", r._pagesAnimation)) {
        ClipsByName(c, r, cls, "_pagesAnimation", pages, R::kPageClips.For(r._tablePages.size()));
    }
    ObjectClip(c, r, cls, "_sideCategoryButtons", r._sideCategoryButtons, R::kPickMenuOutClip);
    // Despite its name `_menuAnimation` is an object, unlike `_blinkAnimation` below, which is the
    // Animation itself and goes to Clip directly.
    ObjectClip(c, r, cls, "_menuAnimation", r._menuAnimation, R::kStartMenuDownClip);
    c.Ref(r, cls, "_startBackground", r._startBackground);
    c.Clip(r, cls, "_girlPosition", r._girlPosition, R::kGirlMovementRightClip);
    c.Ref(r, cls, "_pageNumber", r._pageNumber);
    c.Ref(r, cls, "_removeMakeup", r._removeMakeup);
    c.Ref(r, cls, "_tableButtonsManager", r._tableButtonsManager);
    c.Ref(r, cls, "_menuButtons", r._menuButtons);
    c.Ref(r, cls, "_starSpinning", r._starSpinning);
    c.Ref(r, cls, "_soundManager", r._soundManager);
    c.Clip(r, cls, "_blinkAnimation", r._blinkAnimation, R::kOpenEyesClip);
    c.Ref(r, cls, "_adsPanel", r._adsPanel);
}

void CheckReplay(Checker& c, const game::ReplayButton& r) {
    constexpr std::string_view cls = "ReplayButton";
    c.Ref(r, cls, "_replayButton", r._replayButton);
    c.Ref(r, cls, "_removeMakeup", r._removeMakeup);
    c.Ref(r, cls, "_tableButtonsManager", r._tableButtonsManager);
    if (c.Count(r, cls, "_tablePages", r._tablePages.size(), kTablePages)) {
        c.AllSet(r, cls, "_tablePages", r._tablePages);
    }
    c.Ref(r, cls, "_pageNumber", r._pageNumber);
    // This stands outside the Count block, so the clips are checked for a list of the wrong length
    // too: six pages ask for the clips of six pages.
    ClipsByName(c, r, cls, "_replayPagesAnimator", r._replayPagesAnimator,
                game::ReplayButton::kPageClips.For(r._tablePages.size()));
    c.Ref(r, cls, "_soundManager", r._soundManager);
}

// Works in two parts: the references one by one, then the clips listed in StartGame::kClips as
// pairs of field and clip name. A new clip on a known field needs only a table entry; a new field
// also needs its own branch in the loop, or it is treated as having no object.
void CheckStart(Checker& c, const game::StartGame& s) {
    constexpr std::string_view cls = "StartGame";
    c.Ref(s, cls, "_startButton", s._startButton);
    c.Ref(s, cls, "_menuButton", s._menuButton);
    c.Ref(s, cls, "_skipButton", s._skipButton);
    c.Ref(s, cls, "_gameSection", s._gameSection);
    c.Ref(s, cls, "_startPanel", s._startPanel);
    c.Ref(s, cls, "_startBackground", s._startBackground);
    c.Ref(s, cls, "_activateSwipe", s._activateSwipe);
    c.Ref(s, cls, "_soundManager", s._soundManager);
    c.Ref(s, cls, "_moreGamesPanel", s._moreGamesPanel);
    c.Ref(s, cls, "_privacyPolicyPanel", s._privacyPolicyPanel);
    c.Ref(s, cls, "_adsPanel", s._adsPanel);
    c.Ref(s, cls, "_exitPanel", s._exitPanel);
    // The order of the two conditions matters: GetComponent dereferences the field, so it runs
    // only after Ref has accepted it.
    if (c.Ref(s, cls, "_videoPlayer", s._videoPlayer) &&
        s._videoPlayer->GetComponent<engine::VideoPlayer>() == nullptr) {
        c.Fault(s, cls, "_videoPlayer (" + s._videoPlayer->Path() + ") carries no video player");
    }
    // A null `_homeButton` passes this test; only an object that is set must carry a button.
    if (s._homeButton != nullptr && s._homeButton->GetComponent<engine::Button>() == nullptr) {
        c.Fault(s, cls, "_homeButton (" + s._homeButton->Path() + ") carries no button");
    }
    // The clips it plays, each on the component of the field named.
    for (const auto& [field, clip] : game::StartGame::kClips) {
        // Three of the names are Animation fields. Their value is passed on as it is, even when
        // null, since the null test further down covers only the object fields.
        const engine::Animation* animation = nullptr;
        if (field == "_blinkAnimation") {
            animation = s._blinkAnimation;
        } else if (field == "_girlStartPosition") {
            animation = s._girlStartPosition;
        } else if (field == "_starSpinning") {
            animation = s._starSpinning;
        } else {
            // The other names are object fields: an entry for "_menuAnimation" picks
            // s._menuAnimation, and AnimationOn then looks for the component on it. A name that
            // matches none of them gives a null object.
            const engine::GameObject* object = field == "_tablebuttonPage1" ? s._tablebuttonPage1
                                               : field == "_menuAnimation"  ? s._menuAnimation
                                               : field == "_homeButton"     ? s._homeButton
                                               : field == "_sideCategoryButtons"
                                                   ? s._sideCategoryButtons
                                                   : nullptr;
            animation = c.AnimationOn(s, cls, field, object);
            if (animation == nullptr) {
                // Drops this entry only; the entries after it are still checked.
                continue;
            }
        }
        // An entry that names no clip is checked for the component's default clip instead.
        if (clip.empty()) {
            c.DefaultClip(s, cls, field, animation);
        } else {
            c.Clip(s, cls, field, animation, clip);
        }
    }
}

}  // namespace

// Picks the check by the component's dynamic type: the first cast that succeeds wins, and a
// component of another type passes with nothing checked. dynamic_cast accepts derived classes too,
// so a class derived from one in this chain has to be tested before its base. The scene is not
// needed, as these rules read just the component and what it refers to.
void CheckShell(Checker& c, const engine::Scene& /*scene*/, const engine::Component& component) {
    if (const auto* n = dynamic_cast<const game::SwipeTableElements*>(&component)) {
        CheckNavigator(c, *n);
    } else if (const auto* f = dynamic_cast<const game::FotoButton*>(&component)) {
        CheckFoto(c, *f);
    } else if (const auto* b = dynamic_cast<const game::BackButton*>(&component)) {
        CheckBack(c, *b);
    } else if (const auto* fr = dynamic_cast<const game::FramesChanging*>(&component)) {
        CheckFrames(c, *fr);
    } else if (const auto* r = dynamic_cast<const game::RestartGame*>(&component)) {
        CheckRestart(c, *r);
    } else if (const auto* rp = dynamic_cast<const game::ReplayButton*>(&component)) {
        CheckReplay(c, *rp);
    } else if (const auto* s = dynamic_cast<const game::StartGame*>(&component)) {
        CheckStart(c, *s);
    } else if (const auto* l = dynamic_cast<const game::LoadingPanel*>(&component)) {
        c.Ref(*l, "LoadingPanel", "_loadingScreen", l->_loadingScreen);
        // Zero is refused together with the negative values, whereas `wait_time` in the next
        // branch may be zero.
        if (l->_speedBoostLoading <= 0) {
            c.Fault(*l, "LoadingPanel",
                    "_speedBoostLoading is not positive: the bar would never fill");
        }
    } else if (const auto* i = dynamic_cast<const game::IntroToStartGame*>(&component)) {
        if (i->wait_time < 0) {
            c.Fault(*i, "IntroToStartGame", "wait_time is negative");
        }
    } else if (const auto* bl = dynamic_cast<const game::BlinkParticleSystem*>(&component)) {
        // Only the entries are checked; no Count comes first, so this branch demands no particular
        // length.
        c.AllSet(*bl, "BlinkParticleSystem", "_blinkParticleSystem", bl->_blinkParticleSystem);
    } else if (const auto* rb = dynamic_cast<const game::RateButton*>(&component)) {
        c.Ref(*rb, "RateButton", "_rateButton", rb->_rateButton);
        c.Ref(*rb, "RateButton", "_rateGamePanel", rb->_rateGamePanel);
    } else if (const auto* rg = dynamic_cast<const game::RateGame*>(&component)) {
        c.Ref(*rg, "RateGame", "_confirmRateGame", rg->_confirmRateGame);
        c.Ref(*rg, "RateGame", "_cancelRateGame", rg->_cancelRateGame);
    } else if (const auto* e = dynamic_cast<const game::ExtractFromWeb*>(&component)) {
        c.AllSet(*e, "ExtractFromWeb", "_imagesMoreGames", e->_imagesMoreGames);
    } else if (const auto* m = dynamic_cast<const game::MoreGamesButton*>(&component)) {
        // With `_popUP` set neither demand applies. Otherwise the button is looked for on the
        // component's own object, not through a field.
        if (!m->_popUP) {
            c.Ref(*m, "MoreGamesButton", "_extractWebData", m->_extractWebData);
            if (m->gameObject().GetComponent<engine::Button>() == nullptr) {
                c.Fault(*m, "MoreGamesButton", "its object carries no button to wire");
            }
        }
    } else if (const auto* p = dynamic_cast<const game::ExitAndRatePanels*>(&component)) {
        // `_rateButton` and `_rateGamePanel` are field names of RateButton as well, so the class
        // name passed with each call is what tells the two apart.
        constexpr std::string_view cls = "ExitAndRatePanels";
        c.Ref(*p, cls, "_exitPanel", p->_exitPanel);
        c.Ref(*p, cls, "_yesButton", p->_yesButton);
        c.Ref(*p, cls, "_noButton", p->_noButton);
        c.Ref(*p, cls, "_rateButton", p->_rateButton);
        c.Ref(*p, cls, "_rateGamePanel", p->_rateGamePanel);
        c.Ref(*p, cls, "_soundManager", p->_soundManager);
    }
}

}  // namespace content::check
