#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/net/WebRequests.h"

struct emscripten_fetch_t;

namespace engine {
class Log;
}

namespace engine::web {

// Web requests in the browser, through emscripten_fetch (the page's own
// XMLHttpRequest), held to the same bounds as the desktop's: only http and
// https addresses, the same body caps, memory budgets, picture sizes and
// total time limit, and at most `maxTransfers` running at once while the
// others wait their turn. Everything runs on the page's main loop: the
// browser calls back when a transfer moves, and a short timer looks for
// requests given up on through their WebCancel while any is running, so a
// cancelled one stops within a few tens of milliseconds. Pictures are
// decoded on the main loop when their body has come.
//
// What the browser decides for itself: redirects (followed by the browser,
// to http and https only), the connection time (the page knows only the
// whole request's time limit), the user agent (a page cannot set it) and
// whether another site's server lets the game read its answer (CORS).
//
// Failures are written to the log as "Web request failed: GET <address>:
// <reason>", as on the desktop. The destructor completes every operation
// still waiting with a "cancelled" error and stops the transfers.
class FetchWebRequests final : public WebRequests {
  public:
    explicit FetchWebRequests(Log* log = nullptr, WebRequestLimits limits = {});
    ~FetchWebRequests() override;
    FetchWebRequests(const FetchWebRequests&) = delete;
    FetchWebRequests& operator=(const FetchWebRequests&) = delete;

    using WebRequests::Get;
    using WebRequests::GetImage;
    AsyncOperation<WebResult> Get(const std::string& url,
                                  const WebRequestOptions& options) override;
    AsyncOperation<WebImageResult> GetImage(const std::string& url,
                                            const WebRequestOptions& options) override;

    const WebRequestLimits& limits() const { return limits_; }

  private:
    struct Transfer;
    static std::unique_ptr<Transfer> NewTransfer(const std::string& url,
                                                 const WebRequestOptions& options, std::size_t cap);
    void Submit(std::unique_ptr<Transfer> t);
    void StartWaiting();
    void DropCancelled();
    void ArmTimer();
    static void OnTimer(void* self);
    static void OnSuccess(::emscripten_fetch_t* fetch);
    static void OnError(::emscripten_fetch_t* fetch);
    static void OnProgress(::emscripten_fetch_t* fetch);
    // Ends a running transfer: its fetch is stopped and let go, then the
    // operation completes with what `t` holds.
    void End(::emscripten_fetch_t* fetch);

    Log* log_;
    WebRequestLimits limits_;
    std::deque<std::unique_ptr<Transfer>> waiting_;
    std::map<::emscripten_fetch_t*, std::unique_ptr<Transfer>> running_;
    long timer_ = 0;
};

}  // namespace engine::web
