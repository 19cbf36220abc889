// The more-games panel of the real program against a hostile promotion
// server on 127.0.0.1: four 4096 x 4096 picture bombs (PNGs of one colour
// that compress to almost nothing, and JPEGs, one progressive) must cost the
// program no more than the panel's 32 MiB picture budget over a run whose
// feed has no pictures. Judged in a plain build only.
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "E2eSupport.h"
#include "support/ImageDecoderTestFiles.h"

namespace e2e {
namespace {

constexpr double kBudgetMegabytes = 32;

class PromotionServer {
  public:
    PromotionServer() {
        http_.set_keep_alive_max_count(1);
        port_ = http_.bind_to_any_port("127.0.0.1");
        listener_ = std::thread([this] { http_.listen_after_bind(); });
        WaitUntil([this] { return http_.is_running(); }, 5.0, 0.001);
    }
    ~PromotionServer() {
        http_.stop();
        listener_.join();
    }
    void Serve(const std::string& path, std::string body, const char* type) {
        http_.Get(path,
                  [body = std::move(body), type](const httplib::Request&, httplib::Response& res) {
                      res.set_content(body, type);
                  });
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server http_;
    std::thread listener_;
    int port_ = 0;
};

// The start screen's more-games panel, opened and left open while its
// pictures come, then the scene's state. Headless frames run as fast as
// they can: two minutes of game time leave the transfers, which run in
// real time, some seconds (the test checks that they all ended).
constexpr std::string_view kOpenMoreGames =
    "wait 6\n"
    "tap PrivacyAcceptButton\n"
    "wait 0.5\n"
    "tap MoreGamesOpenButton\n"
    "wait 120\n"
    "dump more.json\n";

Finished OpenThePanel(const TempFolder& dir, const std::string& name, const std::string& feedUrl) {
    dir.Write(name + ".toml", "[promo]\nfeed_url = \"" + feedUrl + "\"\n");
    dir.Write(name + ".script", std::string(kOpenMoreGames));
    return RunGame(dir.path(), name,
                   {"--headless", "--data-dir", name + "-data", "--config", name + ".toml", "--log",
                    name + ".log", "--script", name + ".script"});
}

TEST(MoreGamesMemoryTest, FourPictureBombsCostNoMoreThanThePanelsBudget) {
    PromotionServer server;
    const std::string jpeg = salon_test::GrayJpeg(4096, 4096);
    const std::string progressive = salon_test::EncodeJpeg(salon_test::Gradient(4096, 4096), 80,
                                                           TJSAMP_420, TJFLAG_PROGRESSIVE);
    ASSERT_FALSE(progressive.empty());
    server.Serve("/bomb1.jpg", salon_test::GrayPng(4096, 4096), "image/png");
    server.Serve("/bomb2.jpg", jpeg, "image/jpeg");
    server.Serve("/bomb3.jpg", progressive, "image/jpeg");
    server.Serve("/bomb4.jpg", salon_test::GrayPng(4096, 4096), "image/png");
    std::string bombs = "x&true";
    for (int k = 1; k <= 4; ++k) {
        bombs += "&" + server.Url("/bomb" + std::to_string(k) + ".jpg") + "&https://game" +
                 std::to_string(k) + ".example.com";
    }
    server.Serve("/bombs.php", bombs, "text/plain");
    server.Serve("/plain.php", "x&true&https://game1.example.com", "text/plain");

    TempFolder dir;
    const Finished plain = OpenThePanel(dir, "plain", server.Url("/plain.php"));
    ASSERT_EQ(plain.status, 0) << Describe(plain);
    const Finished hostile = OpenThePanel(dir, "hostile", server.Url("/bombs.php"));
    ASSERT_EQ(hostile.status, 0) << Describe(hostile);

    // The bombs did arrive: the PNGs and the progressive JPEG are refused
    // from their headers, the plain JPEG is shown, decoded at 1/8.
    const std::string log = ReadText(dir / "hostile.log");
    EXPECT_TRUE(Contains(log, "bomb1.jpg: PNG picture of 4096 x 4096 pixels would take")) << log;
    EXPECT_TRUE(Contains(log, "bomb3.jpg: JPEG picture of 4096 x 4096 pixels would take")) << log;
    EXPECT_FALSE(Contains(log, "bomb2.jpg")) << log;
    const Json state = ReadJson(dir / "more.json");
    const Json* shown = FindObject(state, "MoreGames2Button");
    const Json* placeholder = FindObject(state, "MoreGames1Button");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_NE((*shown)["sprite"], (*placeholder)["sprite"]) << "the plain JPEG is shown";

    const double over = (hostile.maxRssKb - plain.maxRssKb) / 1024.0;
    std::printf(
        "Peak memory with the panel open: %.1f MB without pictures, %.1f MB with four "
        "4096 x 4096 bombs (%+.1f MB; the budget is %.0f MB)%s\n",
        plain.maxRssKb / 1024.0, hostile.maxRssKb / 1024.0, over, kBudgetMegabytes,
        kSanitized ? " (sanitized build: not judged)" : "");
    ::testing::Test::RecordProperty("bombs_over_plain_kb",
                                    std::to_string(hostile.maxRssKb - plain.maxRssKb));
    if (kSanitized) {
        GTEST_SKIP() << "the sanitizers' memory is not the game's";
    }
    EXPECT_LT(over, kBudgetMegabytes);
}

// Four thumbnails of one pixel, each with 200 text chunks that inflate to
// 7.9 MB apiece (1.6 MB on the wire, 1.6 GB if a decoder kept them): each is
// shown (its pixel, the text never read), the program's peak stays within
// 10 MB of a run without pictures, and the game quits at once after the
// script's last step, while they are still coming.
TEST(MoreGamesMemoryTest, FourTextBombsCostNothingAndHoldUpNeitherThePicturesNorTheExit) {
    PromotionServer server;
    // Just under libpng's own cap on one chunk (8,000,000 bytes).
    constexpr std::size_t kInflated = 7'900'000;
    std::string bombs = "x&true";
    for (int k = 1; k <= 4; ++k) {
        const std::string name = "/text" + std::to_string(k) + ".jpg";
        server.Serve(name, salon_test::TextBombPng(k % 2 == 0 ? "iTXt" : "zTXt", 200, kInflated),
                     "image/png");
        bombs += "&" + server.Url(name) + "&https://game" + std::to_string(k) + ".example.com";
    }
    server.Serve("/bombs.php", bombs, "text/plain");
    server.Serve("/plain.php", "x&true&https://game1.example.com", "text/plain");

    TempFolder dir;
    const Finished plain = OpenThePanel(dir, "plain", server.Url("/plain.php"));
    ASSERT_EQ(plain.status, 0) << Describe(plain);
    const Json placeholders = ReadJson(dir / "more.json");
    const Finished hostile = OpenThePanel(dir, "hostile", server.Url("/bombs.php"));
    ASSERT_EQ(hostile.status, 0) << Describe(hostile);
    const Json state = ReadJson(dir / "more.json");
    for (int k = 1; k <= 4; ++k) {
        const std::string slot = "MoreGames" + std::to_string(k) + "Button";
        const Json* shown = FindObject(state, slot);
        const Json* placeholder = FindObject(placeholders, slot);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(placeholder, nullptr);
        EXPECT_NE((*shown)["sprite"], (*placeholder)["sprite"]) << slot << " shows its picture";
    }

    // Quitting right after the panel opens, while the pictures come: the
    // time from the script's end to the exit.
    dir.Write("quit.toml", "[promo]\nfeed_url = \"" + server.Url("/bombs.php") + "\"\n");
    dir.Write("quit.script",
              "wait 6\ntap PrivacyAcceptButton\nwait 0.5\ntap MoreGamesOpenButton\nframes 1\n");
    Child quit({SALON_BINARY, "--verbose", "--headless", "--data-dir", "quit-data", "--config",
                "quit.toml", "--script", "quit.script"},
               dir.path(), "quit");
    ASSERT_TRUE(
        WaitUntil([&] { return Contains(quit.Output(), "steps played"); }, Patience(60), 0.005));
    const auto ended = std::chrono::steady_clock::now();
    const Finished gone = quit.Wait(Patience(30));
    const double quitting =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - ended).count();
    EXPECT_EQ(gone.status, 0) << Describe(gone);

    const double over = (hostile.maxRssKb - plain.maxRssKb) / 1024.0;
    std::printf(
        "Peak memory with the panel open: %.1f MB without pictures, %.1f MB with four text "
        "bombs (%+.1f MB); quitting took %.2f s%s\n",
        plain.maxRssKb / 1024.0, hostile.maxRssKb / 1024.0, over, quitting,
        kSanitized ? " (sanitized build: not judged)" : "");
    if (kSanitized) {
        GTEST_SKIP() << "the sanitizers' memory and time are not the game's";
    }
    EXPECT_LT(over, 10.0);
    EXPECT_LT(quitting, 1.0);
}

}  // namespace
}  // namespace e2e
