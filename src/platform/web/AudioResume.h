#pragma once

namespace engine::web {

// Browsers keep a page's sound stopped (its AudioContext suspended) until
// the player touches the page. SDL's browser audio asks to resume on the
// first mousedown, touchstart or keydown only, each once, and a phone's
// browser does not count a touchstart as a touch that allows sound, while
// the game's own touch handling keeps the mouse events a tap would make from
// coming: on a phone the sound never started. This asks again on every
// pointerdown, pointerup, touchend, click and keydown until the sound runs,
// then stops listening. Call it once the audio device is open; calling it
// again does nothing more.
void ResumeAudioOnFirstTouch();

}  // namespace engine::web
