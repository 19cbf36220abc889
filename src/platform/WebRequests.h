#pragma once

#include <string>

#include "platform/Async.h"
#include "platform/PixelBuffer.h"

namespace engine {

// The outcome of an HTTP GET whose body is read as text.
struct WebResult {
    std::string text;   // the body; empty on failure
    int status = 0;     // the final HTTP status; 0 when no response came
    std::string error;  // why it failed; empty on success

    bool ok() const { return error.empty(); }
};

// The outcome of an HTTP GET whose body is decoded as a picture.
struct WebImageResult {
    PixelBuffer image;  // 8-bit RGBA, rows from the top; empty on failure
    int status = 0;
    std::string error;

    bool ok() const { return error.empty(); }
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

    virtual AsyncOperation<WebResult> Get(const std::string& url) = 0;
    // The body must be a JPEG or PNG picture.
    virtual AsyncOperation<WebImageResult> GetImage(const std::string& url) = 0;
};

}  // namespace engine
