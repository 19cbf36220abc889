/*
 * Sets up a web request before it is sent and turns its finished transfer into the result the game
 * receives. Prepare fixes the address, body cap, cancel switch and budget share; when the transfer
 * is over, its outcome is moved into a text result or has its body decoded as a picture. Errors
 * and cancellation pass through unchanged, so a failed transfer is never decoded.
 */
#include "platform/net/TransferOutcome.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Printable.h"

namespace engine {

namespace {

// What a shown picture costs: the decoded pixels, the texture the game
// makes of them and the renderer's copy of that texture.
constexpr int kPixelCopies = 3;

}  // namespace

void TransferRequest::Prepare(const std::string& to, const WebRequestOptions& options,
                              std::size_t bodyCap) {
    url = to;
    // Zero means no cap of the request's own; otherwise the smaller wins, so 4 MiB asked against a
    // bodyCap of 1 MiB stays 1 MiB.
    cap = options.maxBytes > 0 ? std::min(options.maxBytes, bodyCap) : bodyCap;
    cancel = options.cancel;
    if (options.budget) {
        budgeted = true;
        memory = options.budget->NewShare();
    }
}

TransferOutcome FailedTransfer(std::string error) {
    TransferOutcome out;
    out.error = std::move(error);
    return out;
}

TransferOutcome CancelledTransfer(std::string why) {
    TransferOutcome out = FailedTransfer(std::move(why));
    out.cancelled = true;
    return out;
}

std::string SizeText(std::size_t bytes) {
    // The first test keeps 0, itself a multiple, as "0 bytes"; 2097152 gives "2 MiB", 1500000
    // gives "1500000 bytes".
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) {
        return std::to_string(bytes >> 20) + " MiB";
    }
    return std::to_string(bytes) + " bytes";
}

WebResult TextResultOf(TransferOutcome&& o) {
    return WebResult{std::move(o.body), o.status, std::move(o.error), o.cancelled};
}

WebImageResult ImageResultOf(TransferOutcome&& o, const ImageDecoder& decoder, int fitWidth,
                             int fitHeight, Log* log, const std::string& url,
                             std::function<bool()> abandoned) {
    WebImageResult result;
    result.status = o.status;
    result.cancelled = o.cancelled;
    if (!o.error.empty()) {
        result.error = std::move(o.error);
        return result;
    }
    // Noted before decoding, which charges the pixels to the same share, so that Shrink returns
    // the body's part alone.
    const std::size_t bodyBytes = o.memory.bytes();
    DecodeBounds bounds{fitWidth, fitHeight, o.memory.budgeted() ? &o.memory : nullptr,
                        kPixelCopies, std::move(abandoned)};
    DecodedImage decoded = decoder.Decode(o.body, bounds);
    // The body's part of the budget goes with the body.
    std::string().swap(o.body);
    o.memory.Shrink(bodyBytes);
    if (decoded.ok()) {
        result.image = std::move(decoded.image);
        result.memory = std::move(o.memory);
    } else {
        result.error = std::move(decoded.error);
        if (log) {
            log->Warn("Web request failed: GET " + Printable(url) + ": " + Printable(result.error));
        }
    }
    return result;
}

}  // namespace engine
