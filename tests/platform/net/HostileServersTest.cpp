// Web requests against servers that lie: redirects and names that lead to
// the player's own machine or network, and bodies that do not match their
// Content-Length. Every server here is the test's own, on loopback; the
// redirects to private and link-local ranges are refused before a socket is
// made, so nothing is ever sent to them.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/net/CurlWebRequests.h"
#include "platform/net/LocalAddress.h"
#include "support/AwaitOperation.h"

namespace {

using namespace std::chrono_literals;
using engine::CurlWebRequests;
using engine::WebResult;
using Clock = std::chrono::steady_clock;

using testsupport::Await;

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// An httplib server on one loopback address, counting what it is asked.
class Server {
  public:
    explicit Server(const char* host) : host_(host) {
        http_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            ++requests_;
            if (req.path.starts_with("/to/")) {
                res.set_redirect(req.target.substr(4));
                return;
            }
            res.set_content("canary", "text/plain");
        });
        port_ = http_.bind_to_any_port(host);
        listener_ = std::thread([this] { http_.listen_after_bind(); });
        const auto until = Clock::now() + 5s;
        while (!http_.is_running() && Clock::now() < until) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~Server() {
        http_.stop();
        listener_.join();
    }
    int port() const { return port_; }
    int requests() const { return requests_; }
    std::string Url(const std::string& path) const {
        const std::string host = host_.find(':') != std::string::npos ? "[" + host_ + "]" : host_;
        return "http://" + host + ":" + std::to_string(port_) + path;
    }

  private:
    std::string host_;
    httplib::Server http_;
    std::thread listener_;
    int port_ = 0;
    std::atomic<int> requests_{0};
};

TEST(LocalAddressTest, LoopbackPrivateLinkLocalAndUnspecifiedAreLocal) {
    const struct {
        const char* address;
        bool local;
    } cases[] = {
        {"127.0.0.1", true},
        {"127.255.0.9", true},
        {"10.0.0.1", true},
        {"172.16.0.1", true},
        {"172.31.255.255", true},
        {"172.32.0.1", false},
        {"192.168.1.1", true},
        {"169.254.169.254", true},
        {"0.0.0.0", true},
        {"100.64.0.1", true},
        {"224.0.0.1", true},
        {"255.255.255.255", true},
        {"8.8.8.8", false},
        {"93.184.216.34", false},
        {"::1", true},
        {"::", true},
        {"fe80::1", true},
        {"fc00::1", true},
        {"fd12:3456::1", true},
        {"::ffff:127.0.0.1", true},
        {"::ffff:10.1.2.3", true},
        {"::ffff:8.8.8.8", false},
        {"2001:db8::1", false},
        {"2606:4700::1111", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        sockaddr_storage storage{};
        if (std::string(c.address).find(':') != std::string::npos) {
            auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
            v6->sin6_family = AF_INET6;
            ASSERT_EQ(inet_pton(AF_INET6, c.address, &v6->sin6_addr), 1);
        } else {
            auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
            v4->sin_family = AF_INET;
            ASSERT_EQ(inet_pton(AF_INET, c.address, &v4->sin_addr), 1);
        }
        const auto& address = reinterpret_cast<const sockaddr&>(storage);
        EXPECT_EQ(engine::IsLocalAddress(address), c.local);
    }
}

// The configured address is on loopback (127.0.0.2, as a feed served on the
// local network would be): it is reached, but none of its redirects to any
// other local address is followed, and a canary listening on 127.0.0.1 and
// ::1 hears nothing.
TEST(HostileServersTest, RedirectsToLocalAddressesAreRefusedBeforeConnecting) {
    Server origin("127.0.0.2");
    Server canary("127.0.0.1");
    Server canary6("::1");
    ASSERT_GT(origin.port(), 0);
    ASSERT_GT(canary.port(), 0);
    const std::string port = std::to_string(canary.port());
    const struct {
        std::string to;
        std::string refused;  // the address the line names
    } cases[] = {
        {"http://127.0.0.1:" + port + "/", "127.0.0.1"},
        {canary6.Url("/"), "::1"},
        {"http://localhost:" + port + "/", "127.0.0.1"},
        {"http://[::ffff:127.0.0.1]:" + port + "/", "::ffff:127.0.0.1"},
        {"http://0.0.0.0:" + port + "/", "0.0.0.0"},
        {"http://10.20.30.40/", "10.20.30.40"},
        {"http://172.16.5.4/", "172.16.5.4"},
        {"http://172.31.0.1/", "172.31.0.1"},
        {"http://192.168.0.1/", "192.168.0.1"},
        {"http://169.254.169.254/latest/", "169.254.169.254"},
    };
    engine::Log log;
    CurlWebRequests web(&log);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        const WebResult r = Await(web.Get(origin.Url("/to/" + c.to)));
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find("refused to connect to "), std::string::npos) << r.error;
        EXPECT_TRUE(Contains(log.Lines(), "Web request failed: GET " + origin.Url("/to/" + c.to)));
        if (c.refused != "127.0.0.1") {  // localhost may be tried as ::1 first
            EXPECT_NE(r.error.find(c.refused), std::string::npos) << r.error;
        }
    }
    EXPECT_EQ(canary.requests(), 0);
    EXPECT_EQ(canary6.requests(), 0);
    EXPECT_EQ(origin.requests(), static_cast<int>(std::size(cases)));

    // The configured host itself is reached, and its redirect to itself too.
    const WebResult home = Await(web.Get(origin.Url("/to/" + origin.Url("/plain"))));
    EXPECT_TRUE(home.ok()) << home.error;
    EXPECT_EQ(home.text, "canary");
}

// A picture a feed names is held to the feed's host: another loopback host
// is refused, the feed's own is fetched.
TEST(HostileServersTest, AFeedsPictureMayOnlyReachTheFeedsOwnLocalHost) {
    Server feed("127.0.0.2");
    Server other("127.0.0.1");
    engine::Log log;
    CurlWebRequests web(&log);
    engine::WebRequestOptions options;
    options.homeUrl = feed.Url("/feed");
    const WebResult elsewhere = Await(web.Get(other.Url("/a.jpg"), options));
    EXPECT_NE(elsewhere.error.find("refused to connect to 127.0.0.1"), std::string::npos)
        << elsewhere.error;
    EXPECT_EQ(other.requests(), 0);
    const WebResult own = Await(web.Get(feed.Url("/b.jpg"), options));
    EXPECT_TRUE(own.ok()) << own.error;
}

// A server on 127.0.0.1 that answers every request with the same raw bytes
// and counts the connections it takes.
class RawServer {
  public:
    RawServer(std::string answer, bool closes) : answer_(std::move(answer)), closes_(closes) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::listen(listener_, 16) == 0 &&
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int connections() const { return connections_; }

  private:
    // One connection at a time: each request on it gets the answer, until
    // the client closes it (or after the first answer, when it closes).
    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) {
                continue;
            }
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                continue;
            }
            ++connections_;
            char buffer[4096];
            while (!stop_) {
                pollfd c{client, POLLIN, 0};
                if (::poll(&c, 1, 20) <= 0) {
                    continue;
                }
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    break;
                }
                if (::send(client, answer_.data(), answer_.size(), MSG_NOSIGNAL) < 0 || closes_) {
                    break;
                }
            }
            ::close(client);
        }
    }

    std::string answer_;
    bool closes_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
};

// A body longer or shorter than its Content-Length is a failed transfer with
// its line, never a cut or padded feed, and its connection is not used for
// the next request (a second request opens a second connection).
TEST(HostileServersTest, BodiesThatDoNotMatchTheirLengthFail) {
    const struct {
        const char* what;
        std::string answer;
        bool closes;
        const char* error;
    } cases[] = {
        {"longer",
         "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nx&truex&true&http://a.example/1.jpg", false,
         "longer than its Content-Length"},
        {"shorter, then closed", "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\nx&true", true,
         "shorter than its Content-Length"},
        {"shorter, kept open", "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\nx&true", false,
         "timed out"},
    };
    engine::WebRequestLimits limits;
    limits.totalTimeout = 500ms;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawServer server(c.answer, c.closes);
        engine::Log log;
        CurlWebRequests web(&log, limits);
        for (int round = 1; round <= 2; ++round) {
            const WebResult r = Await(web.Get(server.Url()));
            EXPECT_FALSE(r.ok());
            EXPECT_TRUE(r.text.empty());
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
            EXPECT_EQ(server.connections(), round) << "a connection was used again";
        }
        EXPECT_TRUE(Contains(log.Lines(), "Web request failed: GET " + server.Url() + ": "));
    }
}

}  // namespace
