#include "platform/web/PageLifecycle.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

// clang-format off
// The page's history entry and the goodbye screen. The state is the page's
// (Module.salonPage): Back presses counted, the goodbye screen while it shows,
// and whether it was touched.
EM_JS(void, salon_page_listen, (), {
    if (Module.salonPage) {
        return;
    }
    const page = Module.salonPage = {backs: 0, goodbye: null, again: false};
    // A browser skips, on Back, the history entries a page added before the
    // player touched it: the game's own entry is added at the first touch
    // (and at once when the page already had one, as after a reload).
    const pushEntry = () => {
        if (!history.state || history.state.salon !== "game") {
            history.pushState({salon: "game"}, "");
        }
    };
    const events = ["pointerdown", "touchend", "keydown"];
    const firstTouch = () => {
        events.forEach((name) => document.removeEventListener(name, firstTouch, true));
        pushEntry();
    };
    if (navigator.userActivation && navigator.userActivation.hasBeenActive) {
        pushEntry();
    } else {
        events.forEach((name) => document.addEventListener(name, firstTouch, true));
    }
    window.addEventListener("popstate", () => {
        if (page.goodbye) {
            history.back();  // Back on the goodbye screen leaves the page
            return;
        }
        page.backs += 1;
        pushEntry();
    });
});

EM_JS(int, salon_page_take_backs, (), {
    const page = Module.salonPage;
    const backs = page ? page.backs : 0;
    if (page) {
        page.backs = 0;
    }
    return backs;
});

EM_JS(void, salon_page_show_goodbye, (const char* farewell, const char* playAgain), {
    const page = Module.salonPage;
    if (!page || page.goodbye) {
        return;
    }
    const screen = document.createElement("div");
    screen.id = "goodbye";
    screen.setAttribute("role", "button");
    screen.style.cssText =
        "position:fixed;inset:0;z-index:10;display:flex;flex-direction:column;" +
        "align-items:center;justify-content:center;gap:4vmin;background:#f06292;color:#fff;" +
        "font:bold 7vmin sans-serif;text-align:center;touch-action:none;user-select:none;" +
        "-webkit-user-select:none;cursor:pointer";
    const icon = document.createElement("img");
    icon.src = "icons/icon-512.png";
    icon.alt = "";
    icon.style.cssText = "width:36vmin;height:36vmin;border-radius:18%";
    const words = document.createElement("div");
    words.textContent = UTF8ToString(farewell);
    const again = document.createElement("div");
    again.textContent = "\u25B6 " + UTF8ToString(playAgain);
    again.style.cssText = "font-size:5vmin;font-weight:normal";
    screen.append(icon, words, again);
    // A touch that began on the game (the Leave button) ends before the
    // screen takes touches, so it cannot play again by itself.
    const play = (e) => {
        e.preventDefault();
        screen.remove();
        page.goodbye = null;
        page.again = true;
    };
    setTimeout(() => {
        screen.addEventListener("pointerup", play);
        document.addEventListener("keydown", function key(e) {
            if (page.goodbye === screen && e.key !== "Escape") {
                document.removeEventListener("keydown", key);
                play(e);
            }
        });
    }, 400);
    page.goodbye = screen;
    document.body.append(screen);
});

EM_JS(int, salon_page_take_play_again, (), {
    const page = Module.salonPage;
    if (!page || !page.again) {
        return 0;
    }
    page.again = false;
    return 1;
});
// clang-format on

namespace engine::web {

namespace {

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* lifecycle) {
    static_cast<PageLifecycle*>(lifecycle)->SetHidden(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

PageLifecycle::PageLifecycle(std::function<void(bool hidden)> onHidden)
    : onHidden_(std::move(onHidden)) {
    salon_page_listen();
    EmscriptenVisibilityChangeEvent now{};
    if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS && now.hidden) {
        SetHidden(true);
    }
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &VisibilityChanged);
}

PageLifecycle::~PageLifecycle() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

int PageLifecycle::TakeBackPresses() {
    return salon_page_take_backs();
}

void PageLifecycle::ShowGoodbye(const std::string& farewell, const std::string& playAgain) {
    salon_page_show_goodbye(farewell.c_str(), playAgain.c_str());
}

bool PageLifecycle::TakePlayAgain() {
    return salon_page_take_play_again() != 0;
}

void PageLifecycle::SetHidden(bool hidden) {
    if (hidden == hidden_) {
        return;
    }
    hidden_ = hidden;
    if (onHidden_) {
        onHidden_(hidden);
    }
}

}  // namespace engine::web
