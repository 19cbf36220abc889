// SDL's audio for the browser calls two of emscripten's own JavaScript
// helpers that are linked only when something asks for them: this asks.
mergeInto(LibraryManager.library, {
    salon_sdl_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
    salon_sdl_helpers: function () {},
});
