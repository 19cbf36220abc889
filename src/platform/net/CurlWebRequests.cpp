#include "platform/net/CurlWebRequests.h"

#include <curl/curl.h>
#include <dirent.h>
#include <sys/resource.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/net/LocalAddress.h"
#include "platform/net/TransferOutcome.h"

namespace engine {

namespace {

struct Transfer : TransferRequest {
    const std::atomic<bool>* stopping = nullptr;
    // The host on this machine or the local network that it may reach, if any.
    std::string localHost;

    CURL* easy = nullptr;
    std::string body;
    bool overCap = false;
    bool overBudget = false;
    std::string refusedAddress;   // a local address it was kept from
    bool bodyOverLength = false;  // more came than its Content-Length said
    char errorText[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
    }
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    if (length > t->cap - t->body.size()) {
        // A body without Content-Length (chunked) that grows past the cap:
        // stop reading it. Returning less than given ends the transfer.
        t->overCap = true;
        return 0;
    }
    if (t->budgeted && t->body.size() + length > t->body.capacity()) {
        // The body's memory is taken from the budget before it is allocated.
        const std::size_t grown =
            std::min(t->cap, std::max(t->body.size() + length, t->body.capacity() * 2));
        if (!t->memory.Grow(grown - t->body.capacity())) {
            t->overBudget = true;
            return 0;
        }
        t->body.reserve(grown);
    }
    t->body.append(data, length);
    return length;
}

// Called by curl about once a second and on every bit of progress; aborts
// the transfer when the service shuts down or its caller gave up on it.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->stopping->load(std::memory_order_relaxed) || t->Cancelled() ? 1 : 0;
}

// The host part of an address as curl reads it ("127.0.0.1", "[::1]",
// "example.com"), lower case; empty when it has none.
std::string HostOf(const char* url) {
    std::string host;
    CURLU* parsed = curl_url();
    char* part = nullptr;
    if (parsed != nullptr && url != nullptr &&
        curl_url_set(parsed, CURLUPART_URL, url, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        for (char& c : host) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    curl_free(part);
    curl_url_cleanup(parsed);
    return host;
}

// Every connection is checked on the address the name resolved to, just
// before the socket is made: a feed, a thumbnail or a redirect that leads
// to the player's own machine or network is refused there, so not one
// packet goes to it. The configured feed's own host may be such a host
// (a feed served on the local network); then that host, and only it, is
// reached.
curl_socket_t OnOpenSocket(void* user, curlsocktype purpose, curl_sockaddr* address) {
    auto* t = static_cast<Transfer*>(user);
    if (purpose == CURLSOCKTYPE_IPCXN && IsLocalAddress(address->addr)) {
        char* current = nullptr;
        curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &current);
        if (t->localHost.empty() || HostOf(current) != t->localHost) {
            t->refusedAddress = AddressText(address->addr);
            return CURL_SOCKET_BAD;
        }
    }
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// curl reads a body up to its Content-Length, and what comes beyond it in
// the same read is not the next response: it says so ("Excess found") and
// closes that connection. The transfer is then a failure too, never a body
// cut to a length the server got wrong.
int OnDebug(CURL*, curl_infotype type, char* data, std::size_t size, void* user) {
    constexpr std::string_view kExcess = "Excess found";
    if (type == CURLINFO_TEXT && std::string_view(data, size).starts_with(kExcess)) {
        static_cast<Transfer*>(user)->bodyOverLength = true;
    }
    return 0;
}

// How many more files this process may open before it reaches its limit;
// nullopt when that cannot be told.
std::optional<long> FreeDescriptors() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr) {
        return std::nullopt;
    }
    long open = -1;  // the listing's own descriptor
    while (::readdir(dir) != nullptr) {
        ++open;
    }
    ::closedir(dir);
    open -= 2;  // "." and ".."
    return static_cast<long>(limit.rlim_cur) - open;
}

std::string Describe(CURLcode code, const char* detail) {
    std::string reason;
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
            reason = "only http and https addresses are fetched";
            break;
        case CURLE_OPERATION_TIMEDOUT:
            reason = "timed out";
            break;
        case CURLE_COULDNT_CONNECT:
            reason = "could not connect";
            break;
        case CURLE_COULDNT_RESOLVE_HOST:
            reason = "unknown host";
            break;
        case CURLE_TOO_MANY_REDIRECTS:
            reason = "too many redirects";
            break;
        case CURLE_URL_MALFORMAT:
            reason = "malformed address";
            break;
        case CURLE_PARTIAL_FILE:
            reason = "the response's body is shorter than its Content-Length";
            break;
        default:
            reason = curl_easy_strerror(code);
            break;
    }
    if (detail && detail[0] != '\0') {
        reason += " (";
        reason += detail;
        if (reason.back() == '\n') {
            reason.pop_back();
        }
        reason += ")";
    }
    return reason;
}

}  // namespace

struct CurlWebRequests::Worker {
    Log* log = nullptr;
    WebRequestLimits limits;
    std::string userAgent;
    CURLM* multi = nullptr;
    std::atomic<bool> stopping{false};

    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;  // guarded by mutex

    // Only the worker thread touches these. At most limits.maxTransfers run
    // at once (each holds a socket); the rest wait, in order, without one.
    std::deque<std::unique_ptr<Transfer>> waiting;
    std::map<CURL*, std::unique_ptr<Transfer>> running;

    std::thread thread;

    void Submit(std::unique_ptr<Transfer> t) {
        t->stopping = &stopping;
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(t));
        }
        curl_multi_wakeup(multi);
    }

    void Run() {
        while (!stopping.load()) {
            Adopt();
            DropCancelled();
            StartWaiting();
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            Reap();
            if (stopping.load()) {
                break;
            }
            // Sleeps until a socket is ready, curl's own timer is due, a new
            // request arrives or the service shuts down (curl_multi_wakeup).
            // While transfers run or wait it looks again soon, so that a
            // cancelled one lets go of its socket at once.
            const bool busy = !running.empty() || !waiting.empty();
            curl_multi_poll(multi, nullptr, 0, busy ? 50 : 1000, nullptr);
        }
        CancelAll();
    }

    void Adopt() {
        std::deque<std::unique_ptr<Transfer>> taken;
        {
            std::lock_guard lock(mutex);
            taken.swap(incoming);
        }
        for (auto& t : taken) {
            waiting.push_back(std::move(t));
        }
    }

    void DropCancelled() {
        for (auto it = waiting.begin(); it != waiting.end();) {
            if ((*it)->Cancelled()) {
                Finish(**it, CancelledTransfer("cancelled before it started"));
                it = waiting.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = running.begin(); it != running.end();) {
            if (it->second->Cancelled()) {
                // Removing an unfinished transfer closes its connection.
                curl_multi_remove_handle(multi, it->first);
                std::unique_ptr<Transfer> t = std::move(it->second);
                it = running.erase(it);
                Finish(*t, CancelledTransfer("cancelled"));
            } else {
                ++it;
            }
        }
    }

    // Starts waiting transfers while fewer than the most allowed run and
    // the process keeps its reserve of descriptors for the game's own files
    // (photos, settings, the log).
    void StartWaiting() {
        while (!waiting.empty() && running.size() < limits.maxTransfers) {
            const std::optional<long> free = FreeDescriptors();
            if (free && *free < limits.reservedDescriptors + kDescriptorsPerTransfer) {
                if (!running.empty()) {
                    return;  // one of them ends first and gives its socket back
                }
                std::unique_ptr<Transfer> t = std::move(waiting.front());
                waiting.pop_front();
                Finish(*t, FailedTransfer("not started: only " + std::to_string(*free) +
                                          " more files can be opened, and the game keeps " +
                                          std::to_string(limits.reservedDescriptors) +
                                          " for its own files"));
                continue;
            }
            std::unique_ptr<Transfer> t = std::move(waiting.front());
            waiting.pop_front();
            if (!Prepare(*t)) {
                Finish(*t, FailedTransfer("the request could not be set up"));
                continue;
            }
            if (curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
                Finish(*t, FailedTransfer("the request could not be started"));
                continue;
            }
            CURL* key = t->easy;
            running.emplace(key, std::move(t));
        }
    }

    bool Prepare(Transfer& t) {
        t.easy = curl_easy_init();
        if (!t.easy) {
            return false;
        }
        CURL* e = t.easy;
        bool ok = true;
        auto set = [&ok](CURLcode rc) { ok = ok && rc == CURLE_OK; };
        set(curl_easy_setopt(e, CURLOPT_URL, t.url.c_str()));
        // Addresses come from the promotion server's feed: never let one
        // reach a local file or another protocol, also not by a redirect.
        set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
        set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
        set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
        set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects));
        set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                             static_cast<long>(limits.connectTimeout.count())));
        set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                             static_cast<long>(limits.totalTimeout.count())));
        set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
        set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.cap)));
        set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody));
        set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
        set(curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L));
        set(curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress));
        set(curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t));
        set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText));
        set(curl_easy_setopt(e, CURLOPT_VERBOSE, 1L));
        set(curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, OnDebug));
        set(curl_easy_setopt(e, CURLOPT_DEBUGDATA, &t));
        set(curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, OnOpenSocket));
        set(curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, &t));
        if (!userAgent.empty()) {
            set(curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent.c_str()));
        }
        set(curl_easy_setopt(e, CURLOPT_PRIVATE, &t));
        return ok;
    }

    void Reap() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto it = running.find(easy);
            if (it == running.end()) {
                continue;
            }
            std::unique_ptr<Transfer> t = std::move(it->second);
            running.erase(it);
            curl_multi_remove_handle(multi, easy);
            Finish(*t, Result(*t, code));
        }
    }

    TransferOutcome Result(Transfer& t, CURLcode code) const {
        TransferOutcome out;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        out.status = static_cast<int>(status);
        if (t.Cancelled()) {
            out.error = "cancelled";
            out.cancelled = true;
        } else if (!t.refusedAddress.empty() && code != CURLE_OK) {
            // Only when nothing else connected: a name may have public addresses too.
            out.error = "refused to connect to " + t.refusedAddress +
                        ", an address on this machine or its local network";
        } else if (t.bodyOverLength) {
            out.error = "the response's body is longer than its Content-Length";
        } else if (t.overBudget) {
            out.error = "the response does not fit in the memory left for it";
        } else if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
            out.error = "the response is larger than " + SizeText(t.cap);
        } else if (code != CURLE_OK) {
            out.error = Describe(code, t.errorText);
        } else if (status < 200 || status > 299) {
            out.error = "HTTP status " + std::to_string(status);
        } else {
            out.body = std::move(t.body);
            out.memory = std::move(t.memory);
        }
        return out;
    }

    void Finish(Transfer& t, TransferOutcome&& outcome) {
        // A cancelled request was given up on by the game itself: no line.
        if (!outcome.error.empty() && !outcome.cancelled && log) {
            log->Warn("Web request failed: GET " + Printable(t.url) + ": " +
                      Printable(outcome.error));
        }
        t.complete(std::move(outcome));
    }

    // Shutting down: every operation still waiting completes with an error,
    // so no routine waits for a result that will never come.
    void CancelAll() {
        for (auto& [easy, t] : running) {
            curl_multi_remove_handle(multi, easy);
            Finish(*t, FailedTransfer("cancelled: the game is closing"));
        }
        running.clear();
        Adopt();
        for (auto& t : waiting) {
            Finish(*t, FailedTransfer("cancelled: the game is closing"));
        }
        waiting.clear();
    }

    // A transfer's socket, and one more for a connection being replaced.
    static constexpr long kDescriptorsPerTransfer = 2;
};

CurlWebRequests::CurlWebRequests(Log* log, WebRequestLimits limits, std::string userAgent)
    : limits_(limits), worker_(std::make_unique<Worker>()) {
    // Reference-counted and thread-safe in this libcurl ("threadsafe" feature).
    curl_global_init(CURL_GLOBAL_DEFAULT);
    worker_->log = log;
    worker_->limits = limits;
    worker_->userAgent = std::move(userAgent);
    worker_->multi = curl_multi_init();
    if (!worker_->multi) {
        if (log) {
            log->Warn("Web requests are off: libcurl could not start");
        }
        return;
    }
    // Idle connections kept for reuse count against the descriptors too.
    curl_multi_setopt(worker_->multi, CURLMOPT_MAXCONNECTS, static_cast<long>(limits.maxTransfers));
    worker_->thread = std::thread([w = worker_.get()] { w->Run(); });
}

CurlWebRequests::~CurlWebRequests() {
    if (worker_->multi) {
        worker_->stopping.store(true);
        curl_multi_wakeup(worker_->multi);
        if (worker_->thread.joinable()) {
            worker_->thread.join();
        }
        curl_multi_cleanup(worker_->multi);
    }
    curl_global_cleanup();
}

namespace {

std::unique_ptr<Transfer> NewTransfer(const std::string& url, const WebRequestOptions& options,
                                      std::size_t cap) {
    auto t = std::make_unique<Transfer>();
    t->Prepare(url, options, cap);
    t->localHost = HostOf(options.homeUrl.empty() ? url.c_str() : options.homeUrl.c_str());
    return t;
}

}  // namespace

AsyncOperation<WebResult> CurlWebRequests::Get(const std::string& url,
                                               const WebRequestOptions& options) {
    AsyncPromise<WebResult> promise;
    AsyncOperation<WebResult> operation = promise.Operation();
    std::unique_ptr<Transfer> t = NewTransfer(url, options, limits_.maxTextBytes);
    t->complete = [promise](TransferOutcome&& o) mutable {
        promise.Complete(TextResultOf(std::move(o)));
    };
    if (!worker_->multi) {
        t->complete(FailedTransfer("web requests are not available"));
        return operation;
    }
    worker_->Submit(std::move(t));
    return operation;
}

AsyncOperation<WebImageResult> CurlWebRequests::GetImage(const std::string& url,
                                                         const WebRequestOptions& options) {
    AsyncPromise<WebImageResult> promise;
    AsyncOperation<WebImageResult> operation = promise.Operation();
    std::unique_ptr<Transfer> t = NewTransfer(url, options, limits_.maxImageBytes);
    // Runs on the worker thread: the main thread only gets finished pixels.
    // The decoding is given up when the game closes, the request is
    // cancelled or it takes too long, so one picture never holds up the
    // transfers behind it or the exit.
    t->complete = [promise, decoder = ImageDecoder(limits_.maxImageSide), log = worker_->log, url,
                   fitWidth = options.fitWidth, fitHeight = options.fitHeight,
                   stopping = &worker_->stopping, cancel = options.cancel.value_or(WebCancel()),
                   timeout = limits_.decodeTimeout](TransferOutcome&& o) mutable {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        auto abandoned = [stopping, cancel, deadline] {
            return stopping->load(std::memory_order_relaxed) || cancel.IsCancelled() ||
                   std::chrono::steady_clock::now() >= deadline;
        };
        promise.Complete(
            ImageResultOf(std::move(o), decoder, fitWidth, fitHeight, log, url, abandoned));
    };
    if (!worker_->multi) {
        t->complete(FailedTransfer("web requests are not available"));
        return operation;
    }
    worker_->Submit(std::move(t));
    return operation;
}

}  // namespace engine
