/*
 * Ties a thumbnail's button to the feed: Start hooks up the click, which asks the feed for a link
 * by number, and the field table checks that same wiring on buttons that are not pop-ups.
 */
#include "promo/MoreGamesButton.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UI.h"
#include "promo/ExtractFromWeb.h"
#include "sound/SoundManager.h"

namespace game {

void MoreGamesButton::Start() {
    if (_popUP || _extractWebData == nullptr) {
        return;
    }
    engine::Button* button = gameObject().GetComponent<engine::Button>();
    if (button == nullptr) {
        engine().log().Warn("More games: " + gameObject().Path() +
                            " has no button; its link cannot be opened.");
        return;
    }
    button->AddListener([this] {
        SoundManager::PlayIn(scene(), "Select");
        // The number is looked up at click time in the feed's current list: with two links, 0 and
        // 1 reach the opener, while 2 only plays the sound.
        _extractWebData->LoadGameData(_numberButton);
    });
}

const engine::FieldTable* MoreGamesButton::fields() const {
    using T = MoreGamesButton;
    // Built on the first call and shared by all instances, so the check gets its object as `m` and
    // captures nothing.
    static const engine::Fields<T> kFields =
        engine::Fields<T>("MoreGamesButton")
            .Optional("_extractWebData", &T::_extractWebData)
            .Where([](const T& m, engine::FieldCheck& c) {
                // A pop-up's button is wired by the panel that shows it.
                if (!m._popUP) {
                    c.Ref("_extractWebData", m._extractWebData);
                    if (m.gameObject().GetComponent<engine::Button>() == nullptr) {
                        c.Fault("its object carries no button to wire");
                    }
                }
            });
    return &kFields;
}

}  // namespace game
