// The more-games feed against a real HTTP server on 127.0.0.1, through the
// engine's libcurl requests: the feed is parsed, the thumbnails land in their
// slots and the buttons open the feed's links through the application.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/RecordingApplication.h"
#include "platform/net/CurlWebRequests.h"
#include "platform/ui/UI.h"
#include "platform/world/Sprite.h"
#include "promo/ExtractFromWeb.h"
#include "promo/MoreGamesButton.h"
#include "salon/GameConfig.h"
#include "support/GateAnswers.h"
#include "support/ImageDecoderTestFiles.h"
#include "support/SilentServer.h"

namespace {

using namespace std::chrono_literals;
using engine::GameObject;
using engine::Image;
using game::ExtractFromWeb;
using game::MoreGamesButton;
using Clock = std::chrono::steady_clock;
using Strings = std::vector<std::string>;

constexpr const char* kFeedPath = "/data/getdata.php";

// The real requests, with every address the game asked for written down
// (on the main thread) and the operations kept, so a test can wait until
// everything asked for has come back.
class WatchedWeb final : public engine::WebRequests {
  public:
    explicit WatchedWeb(engine::Log& log) : real_(&log) {}

    using engine::WebRequests::Get;
    using engine::WebRequests::GetImage;
    engine::AsyncOperation<engine::WebResult> Get(
        const std::string& url, const engine::WebRequestOptions& options) override {
        texts.push_back(url);
        textOps_.push_back(real_.Get(url, options));
        return textOps_.back();
    }
    engine::AsyncOperation<engine::WebImageResult> GetImage(
        const std::string& url, const engine::WebRequestOptions& options) override {
        pictures.push_back(url);
        pictureOptions.push_back(options);
        imageOps_.push_back(real_.GetImage(url, options));
        return imageOps_.back();
    }
    bool AllDone() const {
        for (const auto& op : textOps_) {
            if (!op.IsDone()) {
                return false;
            }
        }
        for (const auto& op : imageOps_) {
            if (!op.IsDone()) {
                return false;
            }
        }
        return true;
    }

    Strings texts;
    Strings pictures;
    std::vector<engine::WebRequestOptions> pictureOptions;

  private:
    engine::CurlWebRequests real_;
    std::vector<engine::AsyncOperation<engine::WebResult>> textOps_;
    std::vector<engine::AsyncOperation<engine::WebImageResult>> imageOps_;
};

class MoreGamesFeedThreadTest : public ::testing::Test {
  protected:
    static constexpr int kSlots = 3;
    static constexpr int kButtons = 3;

    void SetUp() override {
        // Each picture has its own size, so a slot's sprite tells which one it is.
        serve("/img/a.jpg", salon_test::EncodeJpeg(salon_test::Gradient(4, 3)), "image/jpeg");
        serve("/img/b.jpg", salon_test::EncodeJpeg(salon_test::Gradient(6, 5)), "image/jpeg");
        serve("/img/c.jpg", salon_test::EncodeJpeg(salon_test::Gradient(8, 7)), "image/jpeg");
        serve("/img/A.JPG", salon_test::EncodeJpeg(salon_test::Gradient(2, 2)), "image/jpeg");
        serve("/img/p.png", salon_test::EncodePng(salon_test::Gradient(3, 3)), "image/png");
        serve("/img/broken.jpg", "<html>not a picture</html>", "image/jpeg");
        http_.Get(kFeedPath, [this](const httplib::Request& req, httplib::Response& res) {
            std::string body;
            bool hold = false;
            {
                std::lock_guard lock(mutex_);
                ++feedRequests_;
                body = feed_;
                hold = holdNextFeed_;
                holdNextFeed_ = false;
            }
            if (req.get_param_value("game") != "Varar-Adavur-Ave" || req.params.size() != 1) {
                res.status = 400;
                return;
            }
            if (hold) {
                WaitForRelease();
            }
            res.set_content(body, "text/plain");
        });
        // A thumbnail that comes only when the test lets it.
        const std::string slow = salon_test::EncodeJpeg(salon_test::Gradient(10, 9));
        http_.Get("/slow/s.jpg", [this, slow](const httplib::Request&, httplib::Response& res) {
            WaitForRelease();
            res.set_content(slow, "image/jpeg");
        });
        // One request per connection, so that stopping the server never
        // waits for an idle connection the client keeps.
        http_.set_keep_alive_max_count(1);
        port_ = http_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        listener_ = std::thread([this] { http_.listen_after_bind(); });
        const auto until = Clock::now() + 5s;
        while (!http_.is_running() && Clock::now() < until) {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(http_.is_running());

        config.promoFeedUrl = Url(std::string(kFeedPath) + "?game=Varar-Adavur-Ave");
        engine.services().Provide<engine::WebRequests>(&web);
        engine.services().Provide<engine::Application>(&app);
        engine.services().Provide<game::GameConfig>(&config);
        engine.RegisterScene(1, "Game", [this](engine::Scene& s) { Build(s); });
        engine.LoadScene(1);
        stepper.Step(1);
    }

    void TearDown() override {
        Release();
        http_.stop();
        if (listener_.joinable()) {
            listener_.join();
        }
    }

    void serve(const char* path, std::string body, const char* type) {
        http_.Get(path, [body, type](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, type);
        });
    }
    void WaitForRelease() {
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, 10s, [this] { return releasedFlag_; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            releasedFlag_ = true;
        }
        released_.notify_all();
    }

    // The more-games panel, hidden as the scene starts: its slots carry the
    // scene's own picture and its buttons carry link numbers 0, 1, 2.
    void Build(engine::Scene& s) {
        GameObject& panel = s.CreateObject("MoreGamesPanel");
        feed = &panel.AddComponent<ExtractFromWeb>();
        for (int k = 0; k < kSlots; ++k) {
            GameObject& slotObject = s.CreateObject("Slot" + std::to_string(k), &panel);
            slotObject.AddComponent<engine::UIRect>().SetSize({340, 340});
            Image& slot = slotObject.AddComponent<Image>();
            slot.SetSprite(scenePicture);
            slot.material().color = {0.5f, 0.5f, 0.5f, 0.5f};
            feed->_imagesMoreGames.push_back(&slot);
        }
        for (int k = 0; k < kButtons; ++k) {
            GameObject& b = s.CreateObject("Game" + std::to_string(k) + "Button", &panel);
            buttons.push_back(&b.AddComponent<engine::Button>());
            auto& more = b.AddComponent<MoreGamesButton>();
            more._numberButton = k;
            more._extractWebData = feed;
            moreButtons.push_back(&more);
        }
        panel.SetActive(false);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void SetFeed(std::string body) {
        std::lock_guard lock(mutex_);
        feed_ = std::move(body);
    }
    int FeedRequests() {
        std::lock_guard lock(mutex_);
        return feedRequests_;
    }

    // Shows the panel (its enable step asks for the feed) and steps frames
    // until every request has come back and been taken in.
    void Open() {
        feed->gameObject().SetActive(true);
        Settle();
    }
    // A finished feed asks for its pictures only when its routine resumes, so
    // wait until a round of frames asks for nothing new.
    void Settle() {
        for (int round = 0; round < 20; ++round) {
            const std::size_t asked = web.texts.size() + web.pictures.size();
            const bool done = stepper.RunUntil(
                [&] {
                    if (!web.AllDone()) {
                        std::this_thread::sleep_for(1ms);
                        return false;
                    }
                    return true;
                },
                20000);
            ASSERT_TRUE(done) << "the requests did not finish";
            // The routines resume in the frame after completion; a finished
            // operation hands its routine to the main thread's queue just
            // after it shows as done, so give that hand-over real time too.
            for (int frame = 0; frame < 3; ++frame) {
                std::this_thread::sleep_for(2ms);
                stepper.Step(1);
            }
            if (web.texts.size() + web.pictures.size() == asked && web.AllDone()) {
                return;
            }
        }
        FAIL() << "the feed kept asking for more";
    }

    // Which test picture a slot shows, by its size; "scene" for its own.
    std::string Shows(int slot) const {
        const auto& sprite = feed->_imagesMoreGames[slot]->sprite();
        if (sprite == scenePicture) {
            return "scene";
        }
        if (sprite != nullptr && sprite == feed->_offlinePicture) {
            return "offline";
        }
        const int w = static_cast<int>(sprite->rect().width);
        const int h = static_cast<int>(sprite->rect().height);
        static const std::map<std::pair<int, int>, std::string> kSizes = {
            {{4, 3}, "a"}, {{6, 5}, "b"}, {{8, 7}, "c"}, {{10, 9}, "s"}, {{512, 512}, "big/8"}};
        const auto it = kSizes.find({w, h});
        return it == kSizes.end() ? "?" : it->second;
    }
    std::vector<std::string> SlotsShow() const {
        std::vector<std::string> out;
        for (int k = 0; k < kSlots; ++k) {
            out.push_back(Shows(k));
        }
        return out;
    }
    Strings ClickEveryButton() {
        app.ClearOpened();
        for (engine::Button* b : buttons) {
            b->Click();
        }
        return app.openedAddresses();
    }

    httplib::Server http_;
    std::thread listener_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool releasedFlag_ = false;
    bool holdNextFeed_ = false;
    std::string feed_;
    int feedRequests_ = 0;

    engine::Engine engine;
    game::GameConfig config;
    engine::headless::RecordingApplication app{engine};
    WatchedWeb web{engine.log()};
    engine::headless::FrameStepper stepper{engine};
    std::shared_ptr<engine::Sprite> scenePicture =
        engine::Sprite::Whole(engine::Texture::Create(1, 1));
    ExtractFromWeb* feed = nullptr;
    std::vector<engine::Button*> buttons;
    std::vector<MoreGamesButton*> moreButtons;
};

TEST_F(MoreGamesFeedThreadTest, SixElementFeedFillsTwoSlotsAndTwoButtons) {
    const std::string a = Url("/img/a.jpg"), b = Url("/img/b.jpg");
    SetFeed("anything&true&" + a + "&https://store.example.com/one&" + b +
            "&market://details?id=com.example.two");
    EXPECT_TRUE(web.texts.empty()) << "nothing is asked while the panel is hidden";
    Open();

    EXPECT_EQ(web.texts, Strings{config.promoFeedUrl});
    EXPECT_EQ(feed->url2, config.promoFeedUrl) << "the config's address, as given";
    EXPECT_TRUE(engine.log().Contains("Loading ..."));
    EXPECT_EQ(feed->isTrue, "true");
    EXPECT_EQ(feed->images, (Strings{a, b}));
    EXPECT_EQ(feed->games,
              (Strings{"https://store.example.com/one", "market://details?id=com.example.two"}));
    EXPECT_EQ(web.pictures, (Strings{a, b}));
    EXPECT_EQ(SlotsShow(), (Strings{"a", "b", "scene"}))
        << "a slot without a picture keeps its own";

    // The sprite is the whole picture, pivot at the top right, 100 pixels a unit.
    const auto& sprite = feed->_imagesMoreGames[1]->sprite();
    EXPECT_EQ(sprite->texture()->width(), 6);
    EXPECT_EQ(sprite->texture()->height(), 5);
    EXPECT_EQ(sprite->rect().x, 0.0f);
    EXPECT_EQ(sprite->rect().y, 0.0f);
    EXPECT_EQ(sprite->pivot().x, 1.0f);
    EXPECT_EQ(sprite->pivot().y, 1.0f);
    EXPECT_EQ(sprite->pixelsPerUnit(), 100.0f);
    // The picture arrives the right way up: its bottom row (green in the
    // source) is the texture's row 0.
    EXPECT_GT(sprite->texture()->GetPixel32(0, 0).g + 0, 200);
    EXPECT_LT(sprite->texture()->GetPixel32(0, 4).g + 0, 50);
    // Without _needTexture the material is left alone.
    EXPECT_EQ(feed->_imagesMoreGames[0]->material().mainTexture, nullptr);
    EXPECT_EQ(feed->_imagesMoreGames[0]->material().color.a, 0.5f);

    // Button 2 has no link: it opens nothing.
    EXPECT_EQ(ClickEveryButton(),
              (Strings{"https://store.example.com/one", "market://details?id=com.example.two"}));
}

TEST_F(MoreGamesFeedThreadTest, NeedTextureAlsoSetsTheSlotsMaterial) {
    feed->_needTexture = true;
    SetFeed("x&true&" + Url("/img/c.jpg"));
    Open();
    const Image& slot = *feed->_imagesMoreGames[0];
    EXPECT_EQ(Shows(0), "c");
    EXPECT_EQ(slot.material().mainTexture, slot.sprite()->texture());
    EXPECT_EQ(slot.material().color, engine::Color::White());
    EXPECT_EQ(feed->_imagesMoreGames[1]->material().mainTexture, nullptr);
}

// How the feed's elements are sorted: only an exact "true" counts, only a
// lower-case "jpg" ending is a picture, empty elements are skipped.
TEST_F(MoreGamesFeedThreadTest, FeedElementsAreSortedByFlagEndingAndEmptiness) {
    const std::string a = Url("/img/a.jpg"), b = Url("/img/b.jpg");
    const std::string upper = Url("/img/A.JPG"), png = Url("/img/p.png");
    struct Case {
        std::string body;
        std::string flag;
        Strings images;
        Strings games;
    } cases[] = {
        {"x&True&" + a + "&https://l.example.com", "True", {}, {}},
        {"x&true &" + a, "true ", {}, {}},
        {"x& true&" + a, " true", {}, {}},
        {"x&TRUE&" + a, "TRUE", {}, {}},
        {"x&false&" + a, "false", {}, {}},
        {"x&true&" + upper + "&" + a + "&" + png, "true", {a}, {upper, png}},
        {"x&true&&" + a + "&&https://l.example.com&", "true", {a}, {"https://l.example.com"}},
        {"&true&" + b + "&&&", "true", {b}, {}},
        {"true&" + a, a, {}, {}},  // element 0 is never the flag
        {"", "", {}, {}},
        {"&&&", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        SetFeed(c.body);
        const std::size_t picturesBefore = web.pictures.size();
        Open();
        EXPECT_EQ(feed->isTrue, c.flag);
        EXPECT_EQ(feed->images, c.images);
        EXPECT_EQ(feed->games, c.games);
        const Strings asked(web.pictures.begin() + static_cast<long>(picturesBefore),
                            web.pictures.end());
        EXPECT_EQ(asked, c.images) << "only the feed's pictures are downloaded";
        feed->CloseMoreGames();
        EXPECT_FALSE(feed->gameObject().activeSelf());
    }
    EXPECT_EQ(FeedRequests(), static_cast<int>(std::size(cases)));
}

TEST_F(MoreGamesFeedThreadTest, MorePicturesThanSlotsDownloadsOnlyThoseWithASlot) {
    const std::string a = Url("/img/a.jpg"), b = Url("/img/b.jpg"), c = Url("/img/c.jpg");
    const std::string extra = Url("/img/never.jpg");
    SetFeed("x&true&" + a + "&" + b + "&" + c + "&" + extra);
    Open();
    EXPECT_EQ(feed->images, (Strings{a, b, c, extra}));
    EXPECT_EQ(web.pictures, (Strings{a, b, c}));
    EXPECT_EQ(SlotsShow(), (Strings{"a", "b", "c"}));
}

TEST_F(MoreGamesFeedThreadTest, ReopeningFetchesAgainAndReplacesThumbnailsAndLinks) {
    const std::string a = Url("/img/a.jpg"), b = Url("/img/b.jpg"), c = Url("/img/c.jpg");
    SetFeed("x&true&" + a + "&" + b + "&https://one.example.com&https://two.example.com");
    Open();
    ASSERT_EQ(SlotsShow(), (Strings{"a", "b", "scene"}));

    feed->CloseMoreGames();
    SetFeed("x&true&" + c + "&https://three.example.com");
    engine.log().Clear();
    Open();
    EXPECT_EQ(FeedRequests(), 2);
    EXPECT_TRUE(engine.log().Contains("Loading ..."));
    EXPECT_EQ(SlotsShow(), (Strings{"c", "scene", "scene"}))
        << "a slot the new feed does not fill shows its own picture, not the old feed's";
    EXPECT_EQ(ClickEveryButton(), Strings{"https://three.example.com"});

    // A feed that fails (here: nothing listens any more) empties the lists;
    // the slots show their own pictures and the buttons open nothing.
    feed->CloseMoreGames();
    http_.stop();
    listener_.join();
    Open();
    EXPECT_TRUE(feed->images.empty());
    EXPECT_TRUE(feed->games.empty());
    EXPECT_EQ(SlotsShow(), (Strings{"scene", "scene", "scene"}));
    EXPECT_TRUE(ClickEveryButton().empty());
}

// Offline, every slot shows the no-connection picture instead of a tile that
// looks like a game; each opening asks again, and once the feed answers the
// slots are the feed's and the scene's again.
TEST_F(MoreGamesFeedThreadTest, OfflineTheSlotsSayNoConnectionAndEachOpeningTriesAgain) {
    feed->_offlinePicture = engine::Sprite::Whole(engine::Texture::Create(2, 2));
    const std::string a = Url("/img/a.jpg");
    SetFeed("x&true&" + a + "&https://one.example.com");
    feed->url2 = "http://127.0.0.1:1/data/getdata.php";  // nothing listens there
    Open();
    EXPECT_TRUE(feed->offline());
    EXPECT_EQ(SlotsShow(), (Strings{"offline", "offline", "offline"}));
    EXPECT_TRUE(ClickEveryButton().empty());

    feed->CloseMoreGames();
    Open();
    EXPECT_EQ(web.texts.size(), 2u) << "asked again at the next opening";
    EXPECT_EQ(SlotsShow(), (Strings{"offline", "offline", "offline"}));

    feed->CloseMoreGames();
    feed->url2 = config.promoFeedUrl;  // the connection is back
    Open();
    EXPECT_FALSE(feed->offline());
    EXPECT_EQ(SlotsShow(), (Strings{"a", "scene", "scene"}));
    EXPECT_EQ(ClickEveryButton(), Strings{"https://one.example.com"});
}

// Closing and reopening the panel while the first feed's thumbnail or the
// first feed itself is still on the way: the panel ends up showing only the
// newest feed, never one feed's picture beside another feed's link.
TEST_F(MoreGamesFeedThreadTest, ReopeningWhileOnTheWayNeverMixesTwoFeeds) {
    const std::string a = Url("/img/a.jpg"), b = Url("/img/b.jpg");
    SetFeed("x&true&" + Url("/slow/s.jpg") + "&https://old.example.com");
    feed->gameObject().SetActive(true);
    ASSERT_TRUE(stepper.RunUntil(
        [&] {
            std::this_thread::sleep_for(1ms);
            return !feed->games.empty();
        },
        20000));
    feed->CloseMoreGames();
    SetFeed("x&true&" + b + "&https://new.example.com");
    feed->gameObject().SetActive(true);
    ASSERT_TRUE(stepper.RunUntil(
        [&] {
            std::this_thread::sleep_for(1ms);
            return feed->games == Strings{"https://new.example.com"};
        },
        20000));
    Release();  // the first feed's thumbnail comes last
    Settle();
    EXPECT_EQ(SlotsShow(), (Strings{"b", "scene", "scene"}));
    EXPECT_EQ(ClickEveryButton(), Strings{"https://new.example.com"});

    // Now the feed answer itself is late: the newer one arrives first.
    feed->CloseMoreGames();
    {
        std::lock_guard lock(mutex_);
        releasedFlag_ = false;
        holdNextFeed_ = true;
    }
    SetFeed("x&true&" + a + "&https://stale.example.com");
    feed->gameObject().SetActive(true);
    ASSERT_TRUE(stepper.RunUntil(
        [&] {
            std::this_thread::sleep_for(1ms);
            return FeedRequests() == 3;
        },
        20000));
    feed->CloseMoreGames();
    SetFeed("x&true&" + b + "&https://newest.example.com");
    feed->gameObject().SetActive(true);
    ASSERT_TRUE(stepper.RunUntil(
        [&] {
            std::this_thread::sleep_for(1ms);
            return feed->games == Strings{"https://newest.example.com"};
        },
        20000));
    Release();
    Settle();
    EXPECT_EQ(feed->games, Strings{"https://newest.example.com"});
    EXPECT_EQ(SlotsShow(), (Strings{"b", "scene", "scene"}));
    EXPECT_EQ(web.pictures.back(), b) << "the stale feed's picture was never asked for";
}

TEST_F(MoreGamesFeedThreadTest, AnUndecodablePictureLeavesItsSlotAsItWas) {
    const std::string broken = Url("/img/broken.jpg"), missing = Url("/img/missing.jpg");
    SetFeed("x&true&" + broken + "&" + Url("/img/b.jpg") + "&" + missing);
    Open();
    EXPECT_EQ(web.pictures.size(), 3u);
    EXPECT_EQ(SlotsShow(), (Strings{"scene", "b", "scene"}));
    EXPECT_EQ(feed->_imagesMoreGames[0]->material().color.a, 0.5f);
    // The engine says why in the log.
    const auto failed = [&](const std::string& url) {
        for (const std::string& line : engine.log().Lines()) {
            if (line.starts_with("Web request failed: GET " + url)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(failed(broken));
    EXPECT_TRUE(failed(missing));
}

TEST_F(MoreGamesFeedThreadTest, PopUpButtonsAndNumbersWithoutALinkOpenNothing) {
    SetFeed("x&true&https://one.example.com&https://two.example.com&https://three.example.com");
    // A scene whose button 0 is a pop-up and whose button 2 carries a number
    // past the feed's links.
    engine.RegisterScene(2, "PopUp", [this](engine::Scene& s) {
        buttons.clear();
        moreButtons.clear();
        Build(s);
        moreButtons[0]->_popUP = true;
        moreButtons[2]->_numberButton = 7;
    });
    engine.LoadScene(2);
    Open();
    EXPECT_EQ(buttons[0]->listenerCount(), 0u) << "a pop-up button is left to the scene";
    EXPECT_EQ(ClickEveryButton(), Strings{"https://two.example.com"});

    app.ClearOpened();
    feed->LoadGameData(-1);
    feed->LoadGameData(3);
    feed->LoadGameData(2);
    EXPECT_EQ(app.openedAddresses(), Strings{"https://three.example.com"});
}

// Links are the feed's, so they only leave the game through the
// application's opener: anything but http, https and store addresses is
// refused there, and nothing is opened before the grown-up's answer.
TEST_F(MoreGamesFeedThreadTest, LinksGoOnlyThroughTheSafeOpener) {
    SetFeed("x&true&file:///etc/passwd&javascript:alert(1)&https://ok.example.com");
    Open();
    EXPECT_EQ(feed->games.size(), 3u);
    feed->LoadGameData(0);
    feed->LoadGameData(1);
    EXPECT_TRUE(app.openedAddresses().empty());
    EXPECT_TRUE(
        engine.log().Contains("Address not opened, only http, https and market addresses "
                              "are opened: \"file:///etc/passwd\""));

    game::GameConfig gated;
    gated.grownUpsGate = true;
    engine::headless::RecordingApplication device(engine, gated);
    device.SetGatePassesAtOnce(false);
    engine.services().Provide<engine::Application>(&device);
    feed->LoadGameData(2);
    EXPECT_TRUE(device.openedAddresses().empty());
    EXPECT_TRUE(device.grownUpsGate().shown());
    testsupport::AnswerTheGate(device.grownUpsGate());
    EXPECT_EQ(device.openedAddresses(), Strings{"https://ok.example.com"});
    engine.services().Provide<engine::Application>(&app);
}

TEST_F(MoreGamesFeedThreadTest, WithoutAFeedAddressNothingIsFetched) {
    config.promoFeedUrl = "";
    feed->gameObject().SetActive(true);
    stepper.Step(3);
    EXPECT_TRUE(web.texts.empty());
    EXPECT_TRUE(engine.log().Contains(
        "More games: no feed address is set (promo.feed_url in the config); nothing is fetched."));
    EXPECT_FALSE(engine.log().Contains("Loading ..."));
    EXPECT_EQ(SlotsShow(), (Strings{"scene", "scene", "scene"}));
    EXPECT_TRUE(ClickEveryButton().empty());
    EXPECT_EQ(FeedRequests(), 0);

    // An address the scene sets is used as it is.
    feed->CloseMoreGames();
    feed->url2 = Url(std::string(kFeedPath) + "?game=Varar-Adavur-Ave");
    SetFeed("x&true&https://scene.example.com");
    Open();
    EXPECT_EQ(feed->games, Strings{"https://scene.example.com"});
}

// A later feed whose pictures fail: every slot is back to its own picture,
// so no thumbnail of the earlier feed stands beside a link of the later one.
TEST_F(MoreGamesFeedThreadTest, ALaterFeedsFailedPicturesNeverLeaveTheEarlierFeedsBeside) {
    SetFeed("x&true&" + Url("/img/a.jpg") + "&" + Url("/img/b.jpg") +
            "&https://one.example.com&https://two.example.com");
    Open();
    ASSERT_EQ(SlotsShow(), (Strings{"a", "b", "scene"}));
    feed->CloseMoreGames();
    SetFeed("x&true&" + Url("/img/broken.jpg") + "&" + Url("/img/missing.jpg") +
            "&https://three.example.com&https://four.example.com");
    Open();
    EXPECT_EQ(SlotsShow(), (Strings{"scene", "scene", "scene"}));
    EXPECT_EQ(feed->_imagesMoreGames[0]->material().color.a, 0.5f) << "the material too";
    EXPECT_EQ(ClickEveryButton(),
              (Strings{"https://three.example.com", "https://four.example.com"}));
    EXPECT_EQ(feed->pictureBudget().used(), 0u) << "nothing shown, nothing held";
}

// Four 4096 x 4096 pictures: PNGs of one grey that compress to almost
// nothing, a plain JPEG and a progressive one. The PNGs and the progressive
// JPEG (whose decoder buffers the whole picture) are refused from their
// headers; the plain JPEG is decoded at 1/8, which still covers its
// 340 px slot. The panel never holds more than its budget.
TEST_F(MoreGamesFeedThreadTest, PictureBombsAreDecodedAtTheSlotsSizeOrRefusedWithinTheBudget) {
    serve("/bomb/grey.jpg", salon_test::GrayPng(4096, 4096), "image/png");
    serve("/bomb/plain.jpg", salon_test::GrayJpeg(4096, 4096), "image/jpeg");
    serve("/bomb/progressive.jpg",
          salon_test::EncodeJpeg(salon_test::Gradient(4096, 4096), 80, TJSAMP_420,
                                 TJFLAG_PROGRESSIVE),
          "image/jpeg");
    SetFeed("x&true&" + Url("/bomb/grey.jpg") + "&" + Url("/bomb/plain.jpg") + "&" +
            Url("/bomb/progressive.jpg"));
    Open();
    EXPECT_EQ(SlotsShow(), (Strings{"scene", "big/8", "scene"}));
    ASSERT_EQ(web.pictureOptions.size(), 3u);
    EXPECT_EQ(web.pictureOptions[0].fitWidth, 340);
    EXPECT_EQ(web.pictureOptions[0].fitHeight, 340);
    const engine::MemoryBudget& budget = feed->pictureBudget();
    EXPECT_EQ(budget.capacity(), std::size_t{32} << 20);
    EXPECT_LE(budget.peak(), budget.capacity());
    EXPECT_EQ(budget.used(), std::size_t{512} * 512 * 4 * 3)
        << "the shown thumbnail holds its share: pixels, texture, renderer's copy";
    for (const char* refused : {"/bomb/grey.jpg: PNG picture of 4096 x 4096 pixels would take",
                                "/bomb/progressive.jpg: JPEG picture of 4096 x 4096 pixels"}) {
        const auto& lines = engine.log().Lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(refused) != std::string::npos;
        })) << refused;
    }
    // A new feed lets go of the old thumbnail's share.
    feed->CloseMoreGames();
    SetFeed("x&true&https://one.example.com");
    Open();
    EXPECT_EQ(budget.used(), 0u);
}

// Opening and closing the panel 500 times while the pictures' server takes
// connections and never answers: each opening cancels the last one's
// transfers, at most four hold a socket, and the game's descriptors stay few.
TEST_F(MoreGamesFeedThreadTest, FiveHundredOpeningsAgainstASilentServerHoldFewDescriptors) {
    testsupport::SilentServer silent;
    ASSERT_GT(silent.port(), 0);
    std::string body = "x&true";
    for (int k = 0; k < kSlots; ++k) {
        body += "&" + silent.Url("/never" + std::to_string(k) + ".jpg");
    }
    SetFeed(body + "&https://one.example.com");
    const auto openDescriptors = [] {
        int open = 0;
        for ([[maybe_unused]] const auto& e :
             std::filesystem::directory_iterator("/proc/self/fd")) {
            ++open;
        }
        return open - 1;
    };
    int most = 0;
    for (int cycle = 0; cycle < 500; ++cycle) {
        // (A loaded machine may let the feed arrive before the opening
        // returns: its pictures are then asked for at once.)
        const std::size_t asked = web.pictures.size();
        feed->gameObject().SetActive(true);
        if (cycle % 25 == 0) {
            // Now and then the feed is let arrive, so its pictures are asked for.
            ASSERT_TRUE(stepper.RunUntil(
                [&] {
                    std::this_thread::sleep_for(1ms);
                    return web.pictures.size() > asked;
                },
                20000))
                << "cycle " << cycle << ", the log's last line: "
                << (engine.log().Lines().empty() ? "" : engine.log().Lines().back());
        } else {
            stepper.Step(1);
        }
        most = std::max(most, openDescriptors());
        feed->CloseMoreGames();
        stepper.Step(1);
    }
    std::printf(
        "500 openings: at most %d descriptors open; the silent server saw %d connections, "
        "at most %d at once\n",
        most, silent.Ask().accepted, silent.Ask().mostOpen);
    EXPECT_LT(most, 64);
    EXPECT_EQ(web.texts.size(), 500u);
    EXPECT_GE(web.pictures.size(), 20u * kSlots);
    EXPECT_LE(silent.Ask().mostOpen, 4);
    // Everything ends, cancelled, well before any timeout.
    ASSERT_TRUE(stepper.RunUntil(
        [&] {
            std::this_thread::sleep_for(1ms);
            return web.AllDone() && silent.Ask().open == 0;
        },
        20000));
    EXPECT_EQ(SlotsShow(), (Strings{"scene", "scene", "scene"}));
}

// The two web address settings: http or https with a host, or empty for
// none; anything else is named in the log and keeps the default.
TEST(WebAddressSettingTest, FeedAndPrivacyAddressesAreHttpOrHttpsOrNone) {
    const game::GameConfig defaults;
    EXPECT_EQ(defaults.promoFeedUrl,
              "https://promo.example.com/data/getdata.php?game=Varar-Adavur-Ave");
    EXPECT_EQ(defaults.privacyPageUrl, "https://www.example.com/privacypolicy.html");
    for (const char* good : {"", "https://a.example.com/data/getdata.php?game=Varar-Adavur-Ave",
                             "http://127.0.0.1:8080/x", "HTTPS://Example.com"}) {
        EXPECT_TRUE(game::GameConfig::IsValidWebAddressSetting(good)) << good;
        engine::Log log;
        const std::string text = std::string("[promo]\nfeed_url = \"") + good +
                                 "\"\n[privacy]\npage_url = \"" + good + "\"\n";
        const game::GameConfig c = game::GameConfig::Parse(text, "test", log);
        EXPECT_TRUE(log.Lines().empty()) << good;
        EXPECT_EQ(c.promoFeedUrl, good);
        EXPECT_EQ(c.privacyPageUrl, good);
    }
    for (const char* bad :
         {"promo.example.com", "ftp://promo.example.com/feed", "file:///etc/passwd",
          "javascript:alert(1)", "market://details?id=a.b", "https://", "https:///x", "https:x",
          "https://?q=1", "https://a.example.com/a b", "https://a.example.com/\n",
          " https://a.example.com"}) {
        EXPECT_FALSE(game::GameConfig::IsValidWebAddressSetting(bad)) << bad;
    }
    // In the file: a bad value is one log line naming the key, and the default stays.
    for (const char* bad : {R"("ftp://promo.example.com/feed")", R"("https://a.example.com/\n")",
                            R"("promo.example.com")", "3", "true"}) {
        engine::Log log;
        const game::GameConfig c = game::GameConfig::Parse(
            std::string("[promo]\nfeed_url = ") + bad + "\n[privacy]\npage_url = " + bad + "\n",
            "test", log);
        EXPECT_EQ(c.promoFeedUrl, defaults.promoFeedUrl) << bad;
        EXPECT_EQ(c.privacyPageUrl, defaults.privacyPageUrl) << bad;
        ASSERT_EQ(log.Lines().size(), 2u) << bad;
        EXPECT_NE(log.Lines()[0].find("\"promo.feed_url\""), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[1].find("\"privacy.page_url\""), std::string::npos) << log.Lines()[1];
    }
}

}  // namespace
