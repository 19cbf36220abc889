#include "platform/web/FetchWebRequests.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/media/ImageDecoder.h"
#include "platform/net/TransferOutcome.h"

// emscripten_fetch_close() lets go of a request's memory but leaves the
// browser's XMLHttpRequest running, and that one would later write into the
// freed memory: a request given up on is stopped here first. Stopping it
// marks it done, so closing it afterwards calls no handler.
// clang-format off
EM_JS(void, salon_fetch_abort, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];
    if (xhr) {
        xhr.abort();
    }
});
// clang-format on

namespace engine::web {

namespace {

// How often the transfers are looked at for a WebCancel switched meanwhile.
constexpr double kCancelCheckMs = 50;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

}  // namespace

struct FetchWebRequests::Transfer : TransferRequest {
    FetchWebRequests* owner = nullptr;

    ::emscripten_fetch_t* fetch = nullptr;
    // Set once the browser has said its last word (or the game gave up).
    std::optional<TransferOutcome> outcome;
    // The game is letting go of the fetch: a handler the browser still
    // calls for it is not an answer.
    bool closing = false;
};

FetchWebRequests::FetchWebRequests(Log* log, WebRequestLimits limits)
    : log_(log), limits_(limits) {}

FetchWebRequests::~FetchWebRequests() {
    if (timer_ != 0) {
        emscripten_clear_timeout(timer_);
    }
    // Every operation still waiting completes, so no routine waits for a
    // result that will never come.
    auto running = std::move(running_);
    for (auto& [fetch, t] : running) {
        t->closing = true;
        salon_fetch_abort(fetch->id);
        emscripten_fetch_close(fetch);
        t->complete(FailedTransfer("cancelled: the game is closing"));
    }
    auto waiting = std::move(waiting_);
    for (auto& t : waiting) {
        t->complete(FailedTransfer("cancelled: the game is closing"));
    }
}

namespace {

void Finish(Log* log, const std::string& url,
            const std::function<void(TransferOutcome&&)>& complete, TransferOutcome&& outcome) {
    // A cancelled request was given up on by the game itself: no line.
    if (!outcome.error.empty() && !outcome.cancelled && log) {
        log->Write("Web request failed: GET " + Printable(url) + ": " + Printable(outcome.error));
    }
    complete(std::move(outcome));
}

}  // namespace

void FetchWebRequests::Submit(std::unique_ptr<Transfer> t) {
    // Addresses come from the promotion server's feed: never let one reach
    // the page's own files through another scheme (blob:, data:, file:).
    if (!StartsWithNoCase(t->url, "http://") && !StartsWithNoCase(t->url, "https://")) {
        Finish(log_, t->url, t->complete,
               FailedTransfer("only http and https addresses are fetched"));
        return;
    }
    t->owner = this;
    waiting_.push_back(std::move(t));
    StartWaiting();
    ArmTimer();
}

void FetchWebRequests::StartWaiting() {
    while (!waiting_.empty() && running_.size() < limits_.maxTransfers) {
        std::unique_ptr<Transfer> t = std::move(waiting_.front());
        waiting_.pop_front();
        if (t->Cancelled()) {
            Finish(log_, t->url, t->complete, CancelledTransfer("cancelled before it started"));
            continue;
        }
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        // Straight to the network: without REPLACE, emscripten_fetch first
        // looks in an IndexedDB cache of its own, and only opens the request
        // later, from that lookup's answer.
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
        attr.timeoutMSecs = static_cast<std::uint32_t>(limits_.totalTimeout.count());
        attr.onsuccess = &FetchWebRequests::OnSuccess;
        attr.onerror = &FetchWebRequests::OnError;
        attr.onprogress = &FetchWebRequests::OnProgress;
        attr.userData = t.get();
        ::emscripten_fetch_t* fetch = emscripten_fetch(&attr, t->url.c_str());
        if (fetch == nullptr) {
            Finish(log_, t->url, t->complete, FailedTransfer("the request could not be started"));
            continue;
        }
        t->fetch = fetch;
        if (t->outcome) {
            // The browser refused it at once (inside emscripten_fetch).
            TransferOutcome outcome = std::move(*t->outcome);
            t->closing = true;
            emscripten_fetch_close(fetch);
            Finish(log_, t->url, t->complete, std::move(outcome));
            continue;
        }
        running_.emplace(fetch, std::move(t));
    }
}

void FetchWebRequests::End(::emscripten_fetch_t* fetch) {
    auto it = running_.find(fetch);
    if (it == running_.end()) {
        return;  // still inside emscripten_fetch: StartWaiting ends it
    }
    std::unique_ptr<Transfer> t = std::move(it->second);
    running_.erase(it);
    t->closing = true;
    salon_fetch_abort(fetch->id);
    emscripten_fetch_close(fetch);
    Finish(log_, t->url, t->complete, std::move(*t->outcome));
    StartWaiting();
}

void FetchWebRequests::OnProgress(::emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    if (t->closing || t->outcome) {
        return;
    }
    // The body is not in memory yet: what the server announced, or what has
    // come so far, already says whether it may come whole.
    const std::uint64_t seen = std::max(fetch->totalBytes, fetch->dataOffset);
    if (seen > t->cap) {
        t->outcome = FailedTransfer("the response is larger than " + SizeText(t->cap));
    } else if (t->budgeted && seen > t->memory.bytes() &&
               !t->memory.Grow(seen - t->memory.bytes())) {
        t->outcome = FailedTransfer("the response does not fit in the memory left for it");
    } else if (t->Cancelled()) {
        t->outcome = CancelledTransfer("cancelled");
    } else {
        return;
    }
    t->owner->End(fetch);
}

void FetchWebRequests::OnSuccess(::emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    if (t->closing || t->outcome) {
        return;
    }
    TransferOutcome out;
    out.status = fetch->status;
    const std::uint64_t length = fetch->numBytes;
    if (t->Cancelled()) {
        out = CancelledTransfer("cancelled");
    } else if (length > t->cap) {
        // A body without Content-Length that grew past the cap.
        out.error = "the response is larger than " + SizeText(t->cap);
    } else if (t->budgeted && length > t->memory.bytes() &&
               !t->memory.Grow(length - t->memory.bytes())) {
        out.error = "the response does not fit in the memory left for it";
    } else {
        out.body.assign(fetch->data, static_cast<std::size_t>(length));
        out.memory = std::move(t->memory);
    }
    t->outcome = std::move(out);
    t->owner->End(fetch);
}

void FetchWebRequests::OnError(::emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    if (t->closing || t->outcome) {
        return;
    }
    TransferOutcome out;
    out.status = fetch->status;
    if (t->Cancelled()) {
        out = CancelledTransfer("cancelled");
    } else if (fetch->status == 0) {
        // The page is not told why: a server that cannot be reached, one
        // that does not let this page read its answer (CORS), or the time
        // limit. All look alike here.
        out.error =
            "no answer (the server could not be reached, did not let the game read it, "
            "or took longer than " +
            std::to_string(t->owner->limits_.totalTimeout.count() / 1000) + " s)";
    } else {
        out.error = "HTTP status " + std::to_string(fetch->status);
    }
    t->outcome = std::move(out);
    t->owner->End(fetch);
}

void FetchWebRequests::DropCancelled() {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if ((*it)->Cancelled()) {
            std::unique_ptr<Transfer> t = std::move(*it);
            it = waiting_.erase(it);
            Finish(log_, t->url, t->complete, CancelledTransfer("cancelled before it started"));
        } else {
            ++it;
        }
    }
    std::vector<::emscripten_fetch_t*> given;
    for (auto& [fetch, t] : running_) {
        if (t->Cancelled()) {
            given.push_back(fetch);
        }
    }
    for (::emscripten_fetch_t* fetch : given) {
        auto* t = static_cast<Transfer*>(fetch->userData);
        t->outcome = CancelledTransfer("cancelled");
        End(fetch);
    }
}

void FetchWebRequests::ArmTimer() {
    if (timer_ == 0 && (!running_.empty() || !waiting_.empty())) {
        timer_ = emscripten_set_timeout(&FetchWebRequests::OnTimer, kCancelCheckMs, this);
    }
}

void FetchWebRequests::OnTimer(void* self) {
    auto* web = static_cast<FetchWebRequests*>(self);
    web->timer_ = 0;
    web->DropCancelled();
    web->StartWaiting();
    web->ArmTimer();
}

std::unique_ptr<FetchWebRequests::Transfer> FetchWebRequests::NewTransfer(
    const std::string& url, const WebRequestOptions& options, std::size_t cap) {
    auto t = std::make_unique<Transfer>();
    t->Prepare(url, options, cap);
    return t;
}

AsyncOperation<WebResult> FetchWebRequests::Get(const std::string& url,
                                                const WebRequestOptions& options) {
    AsyncPromise<WebResult> promise;
    AsyncOperation<WebResult> operation = promise.Operation();
    std::unique_ptr<Transfer> t = NewTransfer(url, options, limits_.maxTextBytes);
    t->complete = [promise](TransferOutcome&& o) mutable {
        promise.Complete(TextResultOf(std::move(o)));
    };
    Submit(std::move(t));
    return operation;
}

AsyncOperation<WebImageResult> FetchWebRequests::GetImage(const std::string& url,
                                                          const WebRequestOptions& options) {
    AsyncPromise<WebImageResult> promise;
    AsyncOperation<WebImageResult> operation = promise.Operation();
    std::unique_ptr<Transfer> t = NewTransfer(url, options, limits_.maxImageBytes);
    // Decoded on the main loop once the body is here; the same checks as on
    // the desktop (the picture's size from its header before any pixels).
    t->complete = [promise, decoder = ImageDecoder(limits_.maxImageSide), log = log_, url,
                   fitWidth = options.fitWidth,
                   fitHeight = options.fitHeight](TransferOutcome&& o) mutable {
        promise.Complete(ImageResultOf(std::move(o), decoder, fitWidth, fitHeight, log, url));
    };
    Submit(std::move(t));
    return operation;
}

}  // namespace engine::web
