#include "platform/web/AudioResume.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, salon_resume_audio_on_touch, (), {
    if (Module.salonAudioResumeListening) {
        return;
    }
    Module.salonAudioResumeListening = true;
    const events = ["pointerdown", "pointerup", "touchend", "click", "keydown"];
    const resume = () => {
        const context = Module.SDL2 && Module.SDL2.audioContext;
        if (!context) {
            return;  // no sound device open (yet)
        }
        if (context.state === "running") {
            events.forEach((name) => document.removeEventListener(name, resume, true));
            return;
        }
        context.resume();
    };
    // Captured at the document, before the game's own handlers can stop them.
    events.forEach((name) => document.addEventListener(name, resume, true));
});
// clang-format on

namespace engine::web {

void ResumeAudioOnFirstTouch() {
    salon_resume_audio_on_touch();
}

}  // namespace engine::web
