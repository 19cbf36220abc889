#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/MemoryBudget.h"
#include "platform/media/ImageDecoder.h"
#include "platform/net/WebRequests.h"

namespace engine {

class Log;

// What one web transfer came to, whichever carrier made it (curl on the
// desktop, the browser's fetch in the page), and how that becomes the
// game's result: one place, so that every carrier answers alike.
struct TransferOutcome {
    std::string body;  // empty unless the transfer succeeded
    int status = 0;
    std::string error;
    bool cancelled = false;
    MemoryShare memory;  // what the body took from the request's budget
};

// What every carrier keeps of a request while it is on its way: where it
// goes, how much body it may bring, who hears the outcome, its WebCancel and
// its part of the request's memory budget. Each carrier adds its own handle.
struct TransferRequest {
    std::string url;
    std::size_t cap = 0;
    std::function<void(TransferOutcome&&)> complete;
    std::optional<WebCancel> cancel;
    MemoryShare memory;  // the body's part of the request's budget, if it has one
    bool budgeted = false;

    // Takes `url` and `options`; the body cap is the smaller of `cap` (the
    // carrier's for this kind of request) and the options' own.
    void Prepare(const std::string& url, const WebRequestOptions& options, std::size_t cap);
    bool Cancelled() const { return cancel && cancel->IsCancelled(); }
};

TransferOutcome FailedTransfer(std::string error);
TransferOutcome CancelledTransfer(std::string why);

// A cap as messages say it: "2 MiB" for whole mebibytes, else "N bytes".
std::string SizeText(std::size_t bytes);

// The text request's result.
WebResult TextResultOf(TransferOutcome&& outcome);

// The picture request's result: the body decoded by `decoder` for a slot
// of fitWidth x fitHeight (0: full size), the pixels charged to the
// request's budget in place of the body. A body that does not decode is
// the result's error and one log line ("Web request failed: GET <url>:
// <reason>"). `abandoned` is asked while it decodes (DecodeBounds).
WebImageResult ImageResultOf(TransferOutcome&& outcome, const ImageDecoder& decoder, int fitWidth,
                             int fitHeight, Log* log, const std::string& url,
                             std::function<bool()> abandoned = {});

}  // namespace engine
