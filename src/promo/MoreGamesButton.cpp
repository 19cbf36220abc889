#include "promo/MoreGamesButton.h"

#include "platform/core/Engine.h"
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
        _extractWebData->LoadGameData(_numberButton);
    });
}

}  // namespace game
