#pragma once

#include <memory>
#include <string>

#include "platform/net/WebRequests.h"

namespace engine {

class Log;

// Web requests over libcurl, for the desktop and the headless backends.
//
// One worker thread drives all transfers through one curl multi handle, so
// requests run side by side (a silent server does not hold up the thumbnails
// behind it) without a thread per request; at most `maxTransfers` run at
// once, the others wait their turn without a socket, and a request whose
// WebCancel is switched lets go of its socket within a few milliseconds.
// Pictures are decoded on that thread too; a PNG's decoding is given up when
// the service shuts down, the request is cancelled or it has taken
// `decodeTimeout`. Connections to this machine or its local network are
// refused on the resolved address unless the host is the request's home
// (WebRequestOptions::homeUrl). A finished transfer completes its operation
// from the worker; the awaiting routine resumes on the main thread in the
// next frame.
//
// Failures are written to the log (if one is given) as
// "Web request failed: GET <address>: <reason>".
//
// The destructor stops at once: it wakes the worker, aborts every running
// transfer, completes the operations still waiting with a "cancelled" error
// and joins the thread, so quitting never waits for a slow server.
class CurlWebRequests final : public WebRequests {
  public:
    // `userAgent` is the name the requests carry (the program's name and
    // version); empty sends curl's own.
    explicit CurlWebRequests(Log* log = nullptr, WebRequestLimits limits = {},
                             std::string userAgent = {});
    ~CurlWebRequests() override;
    CurlWebRequests(const CurlWebRequests&) = delete;
    CurlWebRequests& operator=(const CurlWebRequests&) = delete;

    using WebRequests::Get;
    using WebRequests::GetImage;
    AsyncOperation<WebResult> Get(const std::string& url,
                                  const WebRequestOptions& options) override;
    AsyncOperation<WebImageResult> GetImage(const std::string& url,
                                            const WebRequestOptions& options) override;

    const WebRequestLimits& limits() const { return limits_; }

  private:
    struct Worker;
    WebRequestLimits limits_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
