#pragma once

#include <functional>
#include <string>

namespace engine::web {

// What the browser tells the game's page about its life, and the one screen
// the page shows outside the game:
// - hidden: the tab went to the background (another tab, the phone's home
//   screen, the screen turned off), and back;
// - the phone's or browser's Back: the page keeps a history entry of its own
//   in front of the one it was opened at, so Back stays in the page and
//   comes to the game as its back key;
// - goodbye: a page cannot close itself, so leaving the game shows a still
//   goodbye screen over the canvas; a touch on it (or a key) plays again,
//   and Back there leaves the page.
// Main thread only; one per page, living as long as the page.
class PageLifecycle {
  public:
    // `onHidden` runs at once (from the browser's own event, also between
    // frames) with true when the tab is hidden and false when it shows again.
    explicit PageLifecycle(std::function<void(bool hidden)> onHidden);
    ~PageLifecycle();
    PageLifecycle(const PageLifecycle&) = delete;
    PageLifecycle& operator=(const PageLifecycle&) = delete;

    bool hidden() const { return hidden_; }
    // How many times Back was pressed since the last call.
    int TakeBackPresses();

    // Shows the goodbye screen with these words (the game's language).
    void ShowGoodbye(const std::string& farewell, const std::string& playAgain);
    // True once, after the player touched the goodbye screen; the screen is gone then.
    bool TakePlayAgain();

    // Called by the browser's visibility event.
    void SetHidden(bool hidden);

  private:
    std::function<void(bool)> onHidden_;
    bool hidden_ = false;
};

}  // namespace engine::web
