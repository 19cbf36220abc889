// Scene checks of the navigation: the menu group, the pick lists' pagers
// and the finish page's photo.
#include <string>
#include <string_view>
#include <vector>

#include "content/SceneValidatorCheck.h"
#include "navigation/MenuButtons.h"
#include "navigation/PickListButtonsScroll.h"
#include "navigation/ScreenShot.h"

namespace content::check {

// Called with one component at a time; the first cast that succeeds picks the checks, and a
// component of another type passes without a fault. The scene is not used, since these behaviours
// are judged by their own fields alone.
void CheckNavigation(Checker& c, const engine::Scene& /*scene*/,
                     const engine::Component& component) {
    if (const auto* m = dynamic_cast<const game::MenuButtons*>(&component)) {
        constexpr std::string_view cls = "MenuButtons";
        c.Ref(*m, cls, "_menuButton", m->_menuButton);
        // The clip names come from lists the class itself publishes, so a clip added to such a
        // list is demanded here with no change to this check.
        c.Clips(*m, cls, "_openMenuAnimation", m->_openMenuAnimation,
                game::MenuButtons::kMenuBarClips);
        c.Clips(*m, cls, "_homeButtonAnimation", m->_homeButtonAnimation,
                game::MenuButtons::kHomeButtonClips);
        c.Ref(*m, cls, "_soundManager", m->_soundManager);
    } else if (const auto* p = dynamic_cast<const game::PickListButtonsScroll*>(&component)) {
        constexpr std::string_view cls = "PickListButtonsScroll";
        c.Ref(*p, cls, "_makeupSalonManager", p->_makeupSalonManager);
        // These names are asked of the instance, not read from a constant of the class. The views
        // below point into these strings, so `names` must stay alive and unchanged until Clips
        // returns.
        const std::vector<std::string> names = p->ClipNames();
        const std::vector<std::string_view> clips(names.begin(), names.end());
        c.Clips(*p, cls, "_scrollButtonsAnimator", p->_scrollButtonsAnimator, clips);
    } else if (const auto* s = dynamic_cast<const game::ScreenShot*>(&component)) {
        constexpr std::string_view cls = "ScreenShot";
        c.Clips(*s, cls, "_finishButtonAnimation", s->_finishButtonAnimation,
                game::ScreenShot::kFinishUiClips);
        c.Clips(*s, cls, "_blinkAnimation", s->_blinkAnimation, game::ScreenShot::kEyesClips);
        c.Ref(*s, cls, "_soundManager", s->_soundManager);
    }
}

}  // namespace content::check
