/*
 * Runs the grown-ups' panel: Start() binds four buttons and hides the two links that would lead
 * nowhere, and each handler sounds first and then acts. Opening goes through the application's
 * gate, whose callback shows the panel. Both links rely on that answer, and they hide the panel
 * whether or not their page could be opened.
 */
#include "shell/GrownUpsInfo.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/device/Application.h"
#include "platform/ui/UI.h"
#include "salon/GameConfig.h"
#include "shell/PrivacyPage.h"
#include "sound/SoundManager.h"

namespace game {

void GrownUpsInfo::Start() {
    // Skips buttons the scene leaves unset, so the four bindings below need no null checks of
    // their own.
    const auto bind = [](engine::Button* button, auto action) {
        if (button != nullptr) {
            button->AddListener(action);
        }
    };
    bind(_grownUpsInfoButton, [this] { OpenGrownUpsInfo(); });
    bind(_privacyPolicyButton, [this] { OpenPrivacyPolicy(); });
    bind(_licencesButton, [this] { OpenLicences(); });
    bind(_grownUpsInfoCloseButton, [this] { CloseGrownUpsInfo(); });
    const engine::Application* app = engine().services().Get<engine::Application>();
    if (_licencesButton != nullptr && (app == nullptr || !app->HasLicences())) {
        _licencesButton->gameObject().SetActive(false);
    }
    const auto* config = engine().services().Get<GameConfig>();
    // Only an empty address hides the button. One that is set but not acceptable keeps it, and
    // OpenPrivacyPage() then logs the reason on a click.
    if (_privacyPolicyButton != nullptr &&
        (config == nullptr || PrivacyPageAddress(*config).empty())) {
        _privacyPolicyButton->gameObject().SetActive(false);
    }
}

void GrownUpsInfo::OpenGrownUpsInfo() {
    SoundManager::PlayIn(scene(), "Menu");
    engine::Application* app = engine().services().Get<engine::Application>();
    if (app == nullptr) {
        engine().log().Write("No application service: the grown-ups' info stays closed");
        return;
    }
    // The answer may come after this behaviour is destroyed. The lambda therefore holds a
    // weak_ptr, which expires along with `alive_`, and tests it before touching any member through
    // `this`. A captured shared_ptr would keep the token alive and defeat the test.
    app->grownUpsGate().Ask([this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired() && _grownUpsInfoPanel != nullptr) {
            _grownUpsInfoPanel->SetActive(true);
        }
    });
}

void GrownUpsInfo::OpenPrivacyPolicy() {
    SoundManager::PlayIn(scene(), "Select");
    // Passed is right only because this button sits on the panel that the gate opens. A caller
    // reachable without the gate must use GateStep::Ask.
    OpenPrivacyPage(engine(), GateStep::Passed);
    if (_grownUpsInfoPanel != nullptr) {
        _grownUpsInfoPanel->SetActive(false);
    }
}

void GrownUpsInfo::OpenLicences() {
    SoundManager::PlayIn(scene(), "Select");
    if (engine::Application* app = engine().services().Get<engine::Application>()) {
        app->OpenLicences();
    }
    if (_grownUpsInfoPanel != nullptr) {
        _grownUpsInfoPanel->SetActive(false);
    }
}

void GrownUpsInfo::CloseGrownUpsInfo() {
    SoundManager::PlayIn(scene(), "Menu");
    if (_grownUpsInfoPanel != nullptr) {
        _grownUpsInfoPanel->SetActive(false);
    }
}

const engine::FieldTable* GrownUpsInfo::fields() const {
    using T = GrownUpsInfo;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("GrownUpsInfo")
            .Ref("_grownUpsInfoButton", &T::_grownUpsInfoButton)
            .Ref("_grownUpsInfoPanel", &T::_grownUpsInfoPanel)
            .Ref("_privacyPolicyButton", &T::_privacyPolicyButton)
            .Ref("_licencesButton", &T::_licencesButton)
            .Ref("_grownUpsInfoCloseButton", &T::_grownUpsInfoCloseButton);
    return &kFields;
}

}  // namespace game
