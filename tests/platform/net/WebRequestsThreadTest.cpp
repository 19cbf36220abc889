/*
 * Tests the curl-based web requests against real sockets on 127.0.0.1. The fixture runs an HTTP
 * server on a second thread, and most tests send it a request, wait for the operation to finish
 * and compare status, body and error text with what the handler sent. One handler holds its answer
 * back until it is released, which gives the time-out, side-by-side and shutdown tests a transfer
 * that is still under way. One test awaits the requests from a coroutine inside a stepped engine
 * to see which thread and frame it resumes in. The last two tests do without the fixture: against
 * a server that only accepts connections, they count sockets and file descriptors.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/headless/FrameStepper.h"
#include "platform/net/CurlWebRequests.h"
#include "support/AwaitOperation.h"
#include "support/ImageDecoderTestFiles.h"
#include "support/SilentServer.h"

namespace {

using namespace std::chrono_literals;
using engine::CurlWebRequests;
using engine::WebImageResult;
using engine::WebRequestLimits;
using engine::WebResult;
using Clock = std::chrono::steady_clock;

// Both sides of the text limit are built from this: /exact sends 1048576 bytes and must pass, /big
// sends 1048577 and must fail.
constexpr std::size_t kMiB = std::size_t{1} << 20;

using testsupport::Await;

// A port on 127.0.0.1 that is taken but not listening: connecting is refused.
class RefusingPort {
  public:
    // The address leaves sin_port at zero, so the kernel picks a free port and getsockname reads
    // back which one. There is no call to listen, and that is what makes connecting fail.
    RefusingPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            // Reached only when both calls succeed; otherwise port_ stays 0, which the test checks
            // before using it.
            port_ = ntohs(address.sin_port);
        }
    }
    // The socket stays open until here so that no other program can be given the port while the
    // test relies on it being refused.
    ~RefusingPort() { close(fd_); }
    int port() const { return port_; }

  private:
    int fd_;
    int port_ = 0;
};

// Server threads and the test thread share silentRequests_ and released_, both guarded by mutex_;
// silentChanged_ is notified after either one changes.
class WebRequestsThreadTest : public ::testing::Test {
  protected:
    // All handlers are registered before the listening thread starts, so the server does not read
    // its table of handlers while it is being filled.
    void SetUp() override {
        source_ = salon_test::Gradient(20, 12, true);
        const std::string jpeg = salon_test::EncodeJpeg(source_, 100);
        const std::string png = salon_test::EncodePng(source_);
        auto serve = [this](const char* path, std::string body, const char* type,
                            int status = 200) {
            // The body is captured by value because the handler runs long after SetUp's local
            // strings are gone.
            http_.Get(path, [body, type, status](const httplib::Request&, httplib::Response& res) {
                res.status = status;
                res.set_content(body, type);
            });
        };
        serve("/feed", "x&true&http://a/1.jpg&http://b", "text/plain");
        serve("/photo.jpg", jpeg, "image/jpeg");
        serve("/picture.png", png, "image/png");
        serve("/missing", "<html>no such page</html>", "text/html", 404);
        // The body is a picture that would decode, so only the 404 can make this request fail.
        serve("/missing.jpg", jpeg, "image/jpeg", 404);
        // Only the first two thirds of the bytes are served, 600 of 900 for instance. The server
        // announces the shortened length, so the transfer itself completes and the damage has to
        // be noticed while decoding.
        serve("/cut.jpg", jpeg.substr(0, jpeg.size() * 2 / 3), "image/jpeg");
        // At four bytes a pixel, 30000 x 20000 would need 2.4 GB, so a few bytes of file must not
        // be able to ask for that much memory.
        serve("/huge.jpg", salon_test::WithJpegSize(jpeg, 30000, 20000), "image/jpeg");
        serve("/page.jpg", "<html>a page, not a picture</html>", "text/html");
        serve("/exact", std::string(kMiB, 'e'), "text/plain");
        serve("/big", std::string(kMiB + 1, 'b'), "text/plain");
        // The zeros alone fill 10 MiB, and the PNG in front of them takes the body past the limit.
        serve("/big.png", png + std::string(10 * kMiB, '\0'), "image/png");
        http_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // A chunked answer carries no Content-Length, so the limit can only be applied by
            // counting bytes as they arrive.
            res.set_chunked_content_provider(
                "text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                    const std::size_t total = kMiB + 1;
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    // The total of 1048577 bytes goes out as sixteen chunks of 65536 and one last
                    // chunk of a single byte; the next call finds offset equal to total and ends
                    // the body.
                    const std::string chunk(std::min<std::size_t>(64 * 1024, total - offset), 'c');
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        http_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/feed");
        });
        http_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        // Answers only when the test lets it (or after 10 s).
        http_.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            // The request is counted under the lock before the handler waits, so
            // WaitForSilentRequests returns once the handler has really been entered. Waiting
            // gives the mutex up, which lets several silent requests be held at the same time.
            std::unique_lock lock(mutex_);
            ++silentRequests_;
            silentChanged_.notify_all();
            silentChanged_.wait_for(lock, 10s, [this] { return released_; });
            res.set_content("late", "text/plain");
        });

        // Binding on the test's thread makes port_ known before any URL is built, without handing
        // it over from the listener.
        port_ = http_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        listener_ = std::thread([this] { http_.listen_after_bind(); });
        // TearDown depends on this wait too: stop() has no effect on a server that is not running
        // yet, and join() would then wait for ever.
        const auto until = Clock::now() + 5s;
        while (!http_.is_running() && Clock::now() < until) {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(http_.is_running());
    }

    // The silent handlers are released first because the listener thread ends only after its
    // running handlers have, which could otherwise take up to 10 s. GoogleTest also calls this
    // after a failed assertion in SetUp, when the thread may not have been started, hence the
    // joinable() check.
    void TearDown() override {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        silentChanged_.notify_all();
        http_.stop();
        if (listener_.joinable()) {
            listener_.join();
        }
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // The count runs from the start of the test and does not go down when a request ends. Gives
    // false if it is not reached within 5 s.
    bool WaitForSilentRequests(int count) {
        std::unique_lock lock(mutex_);
        return silentChanged_.wait_for(lock, 5s, [&] { return silentRequests_ >= count; });
    }

    // For tests in which requests are meant to fail; the limits not set here keep their defaults.
    static WebRequestLimits ShortTimeouts() {
        WebRequestLimits limits;
        limits.connectTimeout = 300ms;
        limits.totalTimeout = 300ms;
        return limits;
    }

    engine::PixelBuffer source_;
    httplib::Server http_;
    std::thread listener_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable silentChanged_;
    int silentRequests_ = 0;
    bool released_ = false;
};

TEST_F(WebRequestsThreadTest, TextAndPicturesArrive) {
    CurlWebRequests web;
    const WebResult feed = Await(web.Get(Url("/feed")));
    EXPECT_TRUE(feed.ok()) << feed.error;
    EXPECT_EQ(feed.status, 200);
    EXPECT_EQ(feed.text, "x&true&http://a/1.jpg&http://b");

    // The redirect is followed, so the status is the 200 of /feed and not the 302 that came first.
    const WebResult moved = Await(web.Get(Url("/moved")));
    EXPECT_TRUE(moved.ok()) << moved.error;
    EXPECT_EQ(moved.status, 200);
    EXPECT_EQ(moved.text, feed.text);

    const WebResult exact = Await(web.Get(Url("/exact")));
    EXPECT_TRUE(exact.ok()) << "a body of exactly 1 MiB is allowed: " << exact.error;
    EXPECT_EQ(exact.text.size(), kMiB);

    const WebImageResult jpeg = Await(web.GetImage(Url("/photo.jpg")));
    ASSERT_TRUE(jpeg.ok()) << jpeg.error;
    EXPECT_EQ(jpeg.status, 200);
    ASSERT_EQ(jpeg.image.width, 20);
    ASSERT_EQ(jpeg.image.height, 12);
    // JPEG has no alpha: opaque, colours close to the source, top row on top.
    EXPECT_EQ(jpeg.image.At(19, 11)[3], 255);
    // Index 1 is the green channel. JPEG is lossy even at quality 100, so a difference of up to 8
    // is accepted.
    EXPECT_NEAR(jpeg.image.At(0, 0)[1], source_.At(0, 0)[1], 8);
    EXPECT_NEAR(jpeg.image.At(0, 11)[1], source_.At(0, 11)[1], 8);

    const WebImageResult png = Await(web.GetImage(Url("/picture.png")));
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.image.width, 20);
    EXPECT_EQ(png.image.height, 12);
    // PNG is lossless, so the bytes must match exactly, alpha included.
    EXPECT_EQ(png.image.rgba, source_.rgba);
}

TEST_F(WebRequestsThreadTest, FailuresCarryTheStatusAndAReason) {
    engine::Log log;
    CurlWebRequests web(&log);
    // The status is the one the server sent, even if the body is then rejected: a picture cut
    // short gives 200 together with an error. The reason need only be a part of the error text.
    struct Case {
        const char* path;
        bool image;
        int status;
        const char* reason;
    } cases[] = {
        {"/missing", false, 404, "HTTP status 404"},
        {"/missing.jpg", true, 404, "HTTP status 404"},
        {"/big", false, 200, "larger than 1 MiB"},
        {"/big-chunked", false, 200, "larger than 1 MiB"},
        {"/big.png", true, 200, "larger than 10 MiB"},
        {"/cut.jpg", true, 200, "damaged JPEG"},
        {"/huge.jpg", true, 200, "30000 x 20000"},
        {"/page.jpg", true, 200, "not a JPEG or PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        int status = 0;
        std::string error;
        if (c.image) {
            const WebImageResult r = Await(web.GetImage(Url(c.path)));
            EXPECT_TRUE(r.image.empty());
            EXPECT_TRUE(r.image.rgba.empty());
            status = r.status;
            error = r.error;
        } else {
            const WebResult r = Await(web.Get(Url(c.path)));
            EXPECT_EQ(r.text, "") << "a failed request hands back no body";
            status = r.status;
            error = r.error;
        }
        EXPECT_EQ(status, c.status);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The log line holds the method, the full URL and the same error text the caller gets.
        EXPECT_TRUE(log.Contains("Web request failed: GET " + Url(c.path) + ": " + error));
    }
}

TEST_F(WebRequestsThreadTest, OnlyHttpAndHttpsAreFetched) {
    CurlWebRequests web(nullptr, ShortTimeouts());
    // The other schemes point at the fixture's own port, where something does listen, so a refused
    // connection cannot pass for a refused scheme.
    const std::string port = std::to_string(port_);
    struct Case {
        std::string url;
        // 0 means that no HTTP answer was received; the redirect case keeps the 302 that was
        // answered before its target was turned down.
        int status;
    } cases[] = {
        {"file:///etc/passwd", 0},
        {"FILE:///etc/passwd", 0},
        {"ftp://127.0.0.1:" + port + "/", 0},
        {"dict://127.0.0.1:" + port + "/", 0},
        {"gopher://127.0.0.1:" + port + "/", 0},
        {Url("/to-file"), 302},  // a redirect cannot lead out either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const WebResult r = Await(web.Get(c.url));
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.text, "");
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.error.find("only http and https"), std::string::npos) << r.error;
        const WebImageResult image = Await(web.GetImage(c.url));
        EXPECT_FALSE(image.ok());
        EXPECT_TRUE(image.image.empty());
    }
}

TEST_F(WebRequestsThreadTest, RefusedConnectionAndSilentServerFailQuickly) {
    CurlWebRequests web(nullptr, ShortTimeouts());
    RefusingPort refusing;
    ASSERT_GT(refusing.port(), 0);
    const WebResult refused =
        Await(web.Get("http://127.0.0.1:" + std::to_string(refusing.port()) + "/feed"));
    EXPECT_EQ(refused.status, 0);
    EXPECT_EQ(refused.text, "");
    EXPECT_NE(refused.error.find("could not connect"), std::string::npos) << refused.error;

    const auto started = Clock::now();
    const WebResult silent = Await(web.Get(Url("/silent")));
    const auto took = Clock::now() - started;
    EXPECT_EQ(silent.status, 0);
    EXPECT_EQ(silent.text, "");
    EXPECT_NE(silent.error.find("timed out"), std::string::npos) << silent.error;
    // The limit is 300 ms. The lower bound shows that the time-out ended the request and not some
    // immediate failure; the upper one leaves room for a slow machine yet stays far below the 10 s
    // the handler would wait.
    EXPECT_GE(took, 250ms);
    EXPECT_LT(took, 3s);
}

TEST_F(WebRequestsThreadTest, TransfersRunSideBySideAndShutdownDoesNotWait) {
    // Held by pointer so that the test can destroy it while transfers are running.
    auto web = std::make_unique<CurlWebRequests>();  // the game's 30 s timeout
    auto silent = web->Get(Url("/silent"));
    auto silentImage = web->GetImage(Url("/silent"));
    // Both requests must have reached the server first; otherwise the shutdown below might only
    // meet transfers that had not begun.
    ASSERT_TRUE(WaitForSilentRequests(2));

    // A server that does not answer holds up nothing behind it.
    const WebResult feed = Await(web->Get(Url("/feed")));
    EXPECT_TRUE(feed.ok()) << feed.error;
    EXPECT_FALSE(silent.IsDone());

    const auto started = Clock::now();
    web.reset();
    // The handler holds on for up to 10 s and the time-out is 30 s, so finishing within 1 s means
    // that neither was waited for.
    EXPECT_LT(Clock::now() - started, 1s);
    // Nothing is left waiting for ever: the operations end as cancelled.
    ASSERT_TRUE(silent.IsDone());
    ASSERT_TRUE(silentImage.IsDone());
    // The operations outlive the service that made them, and their results can still be read after
    // it is gone.
    const WebResult cancelled = silent.await_resume();
    EXPECT_EQ(cancelled.text, "");
    EXPECT_NE(cancelled.error.find("cancelled"), std::string::npos) << cancelled.error;
    EXPECT_FALSE(silentImage.await_resume().ok());
}

// What a game behaviour does: a routine awaits the request and goes on.
class Fetcher : public engine::Behaviour {
  public:
    std::string textUrl;
    std::string imageUrl;
    std::thread::id textResumedOn;
    std::thread::id imageResumedOn;
    std::uint64_t startedInFrame = 0;
    std::uint64_t textInFrame = 0;
    WebResult text;
    WebImageResult image;
    // Set last, so once it is true all the other results are filled in.
    bool done = false;

    void Start() override { StartRoutine(Fetch()); }

    // The two requests run one after the other. Thread and frame are noted directly after a
    // co_await, because that is where the routine continues once the result is there.
    engine::Routine Fetch() {
        auto* web = engine().services().Get<engine::WebRequests>();
        startedInFrame = engine().time().frameCount();
        text = co_await web->Get(textUrl);
        textResumedOn = std::this_thread::get_id();
        textInFrame = engine().time().frameCount();
        image = co_await web->GetImage(imageUrl);
        imageResumedOn = std::this_thread::get_id();
        done = true;
    }
};

TEST_F(WebRequestsThreadTest, AwaitingRoutineResumesOnTheMainThread) {
    // Declared before the engine so that it is destroyed after it: the engine holds only a pointer
    // to the service.
    CurlWebRequests web;
    engine::Engine game;
    game.services().Provide<engine::WebRequests>(&web);
    Fetcher* fetcher = nullptr;
    game.RegisterScene(0, "Feed", [&](engine::Scene& scene) {
        fetcher = &scene.CreateObject("MoreGames").AddComponent<Fetcher>();
        // Both URLs have to be in place before Start runs, as Fetch reads textUrl straight away.
        fetcher->textUrl = Url("/feed");
        fetcher->imageUrl = Url("/photo.jpg");
    });
    game.LoadScene(0);
    ASSERT_NE(fetcher, nullptr);

    engine::headless::FrameStepper stepper(game);
    const bool finished = stepper.RunUntil(
        [&] {
            if (!fetcher->done) {
                std::this_thread::sleep_for(1ms);  // give the transfer real time
            }
            return fetcher->done;
        },
        10000);
    ASSERT_TRUE(finished);
    EXPECT_EQ(fetcher->textResumedOn, std::this_thread::get_id());
    EXPECT_EQ(fetcher->imageResumedOn, std::this_thread::get_id());
    // Strictly greater: the result must arrive in a later frame than the one that asked for it.
    EXPECT_GT(fetcher->textInFrame, fetcher->startedInFrame);
    EXPECT_EQ(fetcher->text.text, "x&true&http://a/1.jpg&http://b");
    EXPECT_TRUE(fetcher->image.ok()) << fetcher->image.error;
    EXPECT_EQ(fetcher->image.image.width, 20);
}

}  // namespace

namespace {

// Linux lists a process's open descriptors in this folder. Reading it opens one more, which is
// taken off again: with only the three standard streams open the loop counts 4 and the result is
// 3.
int OpenDescriptors() {
    int open = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++open;
    }
    return open - 1;  // the listing's own
}

// Polls every 2 ms. The condition is tested again after each sleep and before the clock, so one
// that comes true during the last sleep still counts.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    const auto until = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

}  // namespace

// A server that takes connections and never answers: at most four
// transfers hold a socket at once, the others wait without one, and a
// cancelled transfer lets go of its socket at once, whether it ran or waited.
TEST(WebRequestsLimitsThreadTest, AtMostFourRunAndCancelledOnesLetGoOfTheirSockets) {
    testsupport::SilentServer server;
    ASSERT_GT(server.port(), 0);
    CurlWebRequests web;  // the game's own limits: 30 s before a silent server times out
    engine::WebRequestOptions options;
    // One cancel handle goes into all the requests, so a single Cancel() below reaches them all.
    options.cancel = engine::WebCancel();
    std::vector<engine::AsyncOperation<WebResult>> texts;
    std::vector<engine::AsyncOperation<WebImageResult>> pictures;
    // Five texts and five pictures make ten transfers. Mixing them shows that both kinds share one
    // limit: four run and six wait.
    for (int k = 0; k < 5; ++k) {
        texts.push_back(web.Get(server.Url("/feed"), options));
        pictures.push_back(web.GetImage(server.Url("/picture.jpg"), options));
    }
    ASSERT_TRUE(WaitFor([&] { return server.Ask().open == 4; }));
    // Reaching four is not enough, so a fifth connection gets some time to show up.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(server.Ask().open, 4);
    // This counts connections since the start, so it would also reveal one that was opened and
    // closed between two looks.
    EXPECT_EQ(server.Ask().accepted, 4) << "the other six wait without a socket";

    options.cancel->Cancel();
    ASSERT_TRUE(WaitFor([&] {
        return server.Ask().open == 0 &&
               std::all_of(texts.begin(), texts.end(), [](auto& op) { return op.IsDone(); }) &&
               std::all_of(pictures.begin(), pictures.end(), [](auto& op) { return op.IsDone(); });
    }));
    for (auto& op : texts) {
        const WebResult r = op.await_resume();
        EXPECT_TRUE(r.cancelled);
        EXPECT_FALSE(r.ok());
    }
    for (auto& op : pictures) {
        EXPECT_TRUE(op.await_resume().cancelled);
    }
    // Cancelling frees four places, and none of them may go to a transfer that was still waiting.
    EXPECT_EQ(server.Ask().accepted, 4) << "a cancelled waiting transfer never connects";
    EXPECT_EQ(server.Ask().mostOpen, 4);
}

// Near the process's limit of open files, a transfer does not take the
// descriptors the game keeps for its own files: it fails at once, saying so.
TEST(WebRequestsLimitsThreadTest, TransfersLeaveTheGameItsReserveOfDescriptors) {
    testsupport::SilentServer server;
    engine::Log log;
    CurlWebRequests web(&log);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    // Only the soft limit is lowered. The hard limit is kept, so the process may raise the soft
    // one again without special rights.
    rlimit tight = old;
    // Leaves 20 descriptors free, fewer than the reserve of 32: with 15 open, the limit becomes
    // 35. The count is taken after the server and the service exist, so what they have opened is
    // included.
    tight.rlim_cur = static_cast<rlim_t>(OpenDescriptors() + 20);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    // The limit holds for the whole process, so it is put back right after this request, before
    // any check can fail and before other tests run.
    const WebResult r = Await(web.Get(server.Url("/feed")));
    ::setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_NE(r.error.find("not started: only"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("the game keeps 32 for its own files"), std::string::npos) << r.error;
    // The request was turned down before connecting, so the server saw nothing of it.
    EXPECT_EQ(server.Ask().accepted, 0);
    EXPECT_TRUE(log.Contains("Web request failed: GET " + server.Url("/feed") + ": " + r.error));
}
