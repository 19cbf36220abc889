#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Async.h"
#include "platform/core/MemoryBudget.h"
#include "platform/core/PixelBuffer.h"
#include "platform/media/ImageDecoder.h"

namespace engine {

// The outcome of an HTTP GET whose body is read as text.
struct WebResult {
    std::string text;        // the body; empty on failure
    int status = 0;          // the final HTTP status; 0 when no response came
    std::string error;       // why it failed; empty on success
    bool cancelled = false;  // given up on through its WebCancel

    bool ok() const { return error.empty(); }
};

// The outcome of an HTTP GET whose body is decoded as a picture.
struct WebImageResult {
    PixelBuffer image;  // 8-bit RGBA, rows from the top; empty on failure
    int status = 0;
    std::string error;
    bool cancelled = false;
    // The picture's part of the request's memory budget (if it had one),
    // held for as long as the caller keeps it: the pixels and what is made
    // of them count against the budget until the share goes.
    MemoryShare memory;

    bool ok() const { return error.empty(); }
};

// Gives up on the requests it was handed to, all at once (a panel that
// closes). Copies share one switch. A request still waiting to start never
// starts; a running one is stopped and its socket closed; both complete
// with `cancelled` set. Thread-safe.
class WebCancel {
  public:
    WebCancel() : cancelled_(std::make_shared<std::atomic<bool>>(false)) {}
    void Cancel() const { cancelled_->store(true); }
    bool IsCancelled() const { return cancelled_->load(); }

  private:
    std::shared_ptr<std::atomic<bool>> cancelled_;
};

// How one request is bounded beyond the service's own limits.
struct WebRequestOptions {
    std::optional<WebCancel> cancel;
    // A body cap below the service's (0: the service's).
    std::size_t maxBytes = 0;
    // Pictures: the size the picture is shown at. It is decoded no larger
    // than needed to cover it (a JPEG at 1/2, 1/4 or 1/8 of its size when
    // that still covers it). 0: full size.
    int fitWidth = 0;
    int fitHeight = 0;
    // Pictures: the body while it arrives and the decoded pixels (counted
    // three times: the pixels, the texture made of them and the renderer's
    // copy) are taken from this budget before they are allocated; a picture
    // that finds no room fails and takes nothing.
    std::optional<MemoryBudget> budget;
    // The configured address the request comes from: when its host is on
    // this machine or the local network, that host, and only it, may be
    // reached. Every other loopback, link-local, private or unspecified
    // address is refused before a connection is made, also when a redirect
    // or a name leads there. Empty: the request's own address (a configured
    // one); an address a server named (a feed's picture) gets its server's.
    std::string homeUrl;
};

// The bounds every request is held to, whatever carries it. The defaults
// are the game's; tests shorten the timeouts.
struct WebRequestLimits {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};     // the whole request, redirects included
    std::size_t maxTextBytes = std::size_t{1} << 20;    // 1 MiB
    std::size_t maxImageBytes = std::size_t{10} << 20;  // 10 MiB
    int maxImageSide = ImageDecoder::kDefaultMaxSide;
    long maxRedirects = 5;
    // One picture's decoding; a PNG that takes longer is given up.
    std::chrono::milliseconds decodeTimeout{2'000};
    // At most this many transfers hold a socket at once; the others wait.
    std::size_t maxTransfers = 4;
    // Descriptors a transfer never takes: the game's own files (photos,
    // settings, the log) always find one free.
    long reservedDescriptors = 32;
};

// Web requests, reached through Services. The transfers run off the main
// thread; a routine awaits the result (`WebResult r = co_await web.Get(url);`)
// and resumes on the main thread at the start of the frame after the transfer
// ended. Only http and https addresses are fetched. A non-2xx status, a body
// over the size cap, a timeout, a refused connection or an image that does not
// decode is a failure with an error text; every operation completes, also
// when the service shuts down with transfers still running.
class WebRequests {
  public:
    virtual ~WebRequests() = default;

    virtual AsyncOperation<WebResult> Get(const std::string& url,
                                          const WebRequestOptions& options) = 0;
    // The body must be a JPEG or PNG picture.
    virtual AsyncOperation<WebImageResult> GetImage(const std::string& url,
                                                    const WebRequestOptions& options) = 0;

    AsyncOperation<WebResult> Get(const std::string& url) { return Get(url, {}); }
    AsyncOperation<WebImageResult> GetImage(const std::string& url) { return GetImage(url, {}); }
};

}  // namespace engine
