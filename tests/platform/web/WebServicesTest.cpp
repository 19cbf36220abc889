// The browser's services, run in headless Chromium by run-in-browser.js,
// which serves this page and the addresses the web requests ask for
// (/text, /big, /chunked, /slow, /hold and /held) and the intro video.

#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/SvgRaster.h"
#include "platform/web/FetchWebRequests.h"
#include "platform/web/HtmlVideoDecoder.h"
#include "platform/web/IdbfsFolders.h"
#include "platform/web/IdbfsPictureGallery.h"
#include "platform/web/IdbfsSettingsStore.h"
#include "platform/web/WindowOpenApplication.h"

// clang-format off
EM_JS(void, test_page_origin, (char* out, int outBytes), {
    stringToUTF8(location.origin, out, outBytes);
});

// What a reload does to the game's folders: the copy in memory is gone and
// only IndexedDB still holds the files.
EM_JS(void, test_forget_folder, (const char* path), {
    const folder = UTF8ToString(path);
    FS.unmount(folder);
    FS.rmdir(folder);
});

// Stands in for the browser's window.open: records the addresses and
// refuses (as a pop-up blocker does) when `refuse` is set.
EM_JS(void, test_stub_window_open, (int refuse), {
    Module.testOpened = [];
    window.open = () => {
        if (refuse) {
            return null;
        }
        const tab = {opener: window, location: {}};
        Module.testOpened.push(tab);
        return tab;
    };
});

EM_JS(int, test_opened_count, (), { return Module.testOpened.length; });

EM_JS(int, test_opened_tab_is_cut_off, (int i, const char* address), {
    const tab = Module.testOpened[i];
    return tab.opener === null && tab.location.href === UTF8ToString(address) ? 1 : 0;
});
// clang-format on

namespace {

using namespace engine;

std::string PageAddress(const std::string& path) {
    std::array<char, 256> origin{};
    test_page_origin(origin.data(), static_cast<int>(origin.size()));
    return std::string(origin.data()) + path;
}

// Lets the browser run (its answers arrive meanwhile) until the operation
// is done, at most `limitMs`.
template <class T>
T Await(AsyncOperation<T> operation, int limitMs = 10000) {
    for (int waited = 0; !operation.IsDone() && waited < limitMs; waited += 5) {
        emscripten_sleep(5);
    }
    EXPECT_TRUE(operation.IsDone()) << "no answer within " << limitMs << " ms";
    return operation.IsDone() ? operation.await_resume() : T{};
}

bool HasLine(const Log& log, const std::string& part) {
    for (const std::string& line : log.Lines()) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// --- web requests ---------------------------------------------------------

TEST(FetchWebRequestsTest, AnswersAndRefusalsCarryTheDesktopsReasons) {
    Log log;
    web::FetchWebRequests web(&log);
    MemoryBudget budget(256 << 10);
    WebRequestOptions fiveBytes;
    fiveBytes.maxBytes = 5;
    WebRequestOptions budgeted;
    budgeted.budget = budget;
    struct Case {
        const char* what;
        std::string url;
        WebRequestOptions options;
        int status;
        std::string error;  // empty: succeeds
    };
    const std::vector<Case> cases = {
        {"a text", PageAddress("/text"), {}, 200, ""},
        {"a missing page", PageAddress("/missing"), {}, 404, "HTTP status 404"},
        {"a body said to be over the cap",
         PageAddress("/big"),
         {},
         0,
         "the response is larger than 1 MiB"},
        {"a body without a length growing past the cap",
         PageAddress("/chunked"),
         {},
         0,
         "the response is larger than 1 MiB"},
        {"a body over the request's own cap", PageAddress("/text"), fiveBytes, 0,
         "the response is larger than 5 bytes"},
        {"a body over the budget", PageAddress("/chunked"), budgeted, 0,
         "the response does not fit in the memory left for it"},
        {"another scheme",
         "file:///etc/passwd",
         {},
         0,
         "only http and https addresses are fetched"},
        {"a blob of the page",
         "blob:" + PageAddress("/x"),
         {},
         0,
         "only http and https addresses are fetched"},
        {"a port nobody answers", "http://127.0.0.1:9/", {}, 0, "no answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WebResult r = Await(web.Get(c.url, c.options));
        if (c.error.empty()) {
            EXPECT_TRUE(r.ok()) << r.error;
            EXPECT_EQ(r.text, "hello feed");
        } else {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
            EXPECT_TRUE(r.text.empty());
            EXPECT_TRUE(HasLine(log, "Web request failed: GET ")) << c.what;
        }
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(r.cancelled);
    }
    // Nothing is left of the budget once the refused bodies are gone.
    EXPECT_EQ(budget.used(), 0u);
}

TEST(FetchWebRequestsTest, AtMostFourRunAtOnceAndCancelledOnesEndWithoutALogLine) {
    Log log;
    web::FetchWebRequests web(&log);
    WebCancel cancel;
    WebRequestOptions cancellable;
    cancellable.cancel = cancel;
    std::vector<AsyncOperation<WebResult>> held;
    for (int i = 0; i < 6; ++i) {
        // Addresses of their own: the browser sends only one request at a
        // time for the same address and lets the others wait for its answer.
        held.push_back(web.Get(PageAddress("/hold?" + std::to_string(i)), cancellable));
    }
    // Asked apart, so as not to wait behind the held ones.
    web::FetchWebRequests probe;
    emscripten_sleep(500);  // the server has had time to see every one that started
    EXPECT_EQ(Await(probe.Get(PageAddress("/held"))).text, "4")
        << "requests the server holds at once";
    cancel.Cancel();
    for (auto& operation : held) {
        const WebResult r = Await(operation, 1000);
        EXPECT_TRUE(r.cancelled);
        EXPECT_FALSE(r.ok());
    }
    EXPECT_FALSE(HasLine(log, "Web request failed"));
    // The sockets were let go: the server holds none of them any more.
    emscripten_sleep(200);
    EXPECT_EQ(Await(probe.Get(PageAddress("/held"))).text, "0");
}

TEST(FetchWebRequestsTest, ClosingCompletesWhatIsStillRunningOrWaiting) {
    std::vector<AsyncOperation<WebResult>> pending;
    {
        web::FetchWebRequests web;
        for (int i = 0; i < 6; ++i) {
            pending.push_back(web.Get(PageAddress("/slow?" + std::to_string(i))));
        }
    }
    for (auto& operation : pending) {
        ASSERT_TRUE(operation.IsDone());
        EXPECT_EQ(operation.await_resume().error, "cancelled: the game is closing");
    }
    emscripten_sleep(3500);  // a stopped request never calls back into freed memory
}

TEST(FetchWebRequestsTest, PicturesAreDecodedAndJpegIsRefusedWithItsReason) {
    Log log;
    web::FetchWebRequests web(&log);
    const WebImageResult png = Await(web.GetImage(PageAddress("/picture.png")));
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.image.width, 8);
    EXPECT_EQ(png.image.height, 4);
    const WebImageResult jpeg = Await(web.GetImage(PageAddress("/picture.jpg")));
    EXPECT_EQ(jpeg.error, "JPEG pictures are not decoded in the browser (only PNG)");
}

// --- stored settings and photos -------------------------------------------

// What names a file while it is written (the program hands in its own).
constexpr const char* kTempPrefix = ".test-tmp.";

TEST(IdbfsStorageTest, SettingsOutliveAReload) {
    const std::string folder = "/home/web_user/.local/share/test-settings";
    Log log;
    {
        web::IdbfsFolders folders({folder}, log);
        ASSERT_TRUE(folders.kept());
        web::IdbfsSettingsStore store(folder, folders, log, kTempPrefix);
        EXPECT_TRUE(store.SetInt("consent", 1));
        EXPECT_TRUE(store.SetInt("gone", 7));
        EXPECT_TRUE(store.DeleteKey("gone"));
        EXPECT_FALSE(store.SetInt("bad\nkey", 1));
    }
    test_forget_folder(folder.c_str());
    web::IdbfsFolders folders({folder}, log);
    web::IdbfsSettingsStore store(folder, folders, log, kTempPrefix);
    EXPECT_EQ(store.GetInt("consent", 0), 1);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_FALSE(HasLine(log, "The browser did not store"));
}

TEST(IdbfsStorageTest, PhotosGetUniqueNamesKeptAcrossAReloadAndAreOffered) {
    const std::string folder = "/home/web_user/Pictures/test-gallery";
    const auto clock = [] { return std::time_t{1766670000}; };
    PixelBuffer photo(8, 4);
    Log log;
    std::string first;
    {
        web::IdbfsFolders folders({folder}, log);
        web::IdbfsPictureGallery gallery(folder, folders, log, "Salon", kTempPrefix, clock);
        first = gallery.Store(photo, "Title", "Description").address;
        const StoredPicture second = gallery.Store(photo, "Title", "Description");
        ASSERT_TRUE(second.ok()) << second.error;
        EXPECT_EQ(second.address, first.substr(0, first.size() - 4) + " 2.png");
    }
    test_forget_folder(folder.c_str());
    web::IdbfsFolders folders({folder}, log);
    web::IdbfsPictureGallery gallery(folder, folders, log, "Salon", kTempPrefix, clock);
    const StoredPicture third = gallery.Store(photo, "Title", "Description");
    EXPECT_EQ(third.address, first.substr(0, first.size() - 4) + " 3.png");
    // Headless Chromium has no share sheet: every photo is a download.
    EXPECT_TRUE(HasLine(log, "The photo is offered as a download: Salon "));
}

// --- opening addresses ----------------------------------------------------

TEST(WindowOpenApplicationTest, WebPagesOpenCutOffAndTheRestGoesToTheGatesNote) {
    Engine engine;
    DeviceSettings settings;
    settings.grownUpsGate = false;  // the gate's own tests answer it
    web::WindowOpenApplication app(engine, settings);

    test_stub_window_open(0);
    app.OpenURL("https://example.org/privacy");
    EXPECT_EQ(test_opened_count(), 1);
    EXPECT_EQ(test_opened_tab_is_cut_off(0, "https://example.org/privacy"), 1);
    EXPECT_FALSE(app.TakeNotOpened());

    for (const std::string address : {"market://details?id=game", "MARKET://details?id=game"}) {
        app.OpenURL(address);
        EXPECT_EQ(app.TakeNotOpened(), address);
    }
    EXPECT_EQ(test_opened_count(), 1);

    test_stub_window_open(1);
    app.OpenURL("http://example.org/");
    EXPECT_EQ(app.TakeNotOpened(), "http://example.org/");
    EXPECT_TRUE(HasLine(engine.log(), "pop-up blocker"));
}

// The grown-ups' info opens the page's licences, the file beside the page,
// in a cut-off tab; the gate was asked on the way to that screen, so
// opening them asks nothing more.
TEST(WindowOpenApplicationTest, TheLicencesAreTheFileBesideThePage) {
    std::string origin(256, '\0');
    test_page_origin(origin.data(), static_cast<int>(origin.size()));
    origin.resize(origin.find('\0'));
    EXPECT_EQ(web::PageFileAddress("licenses.txt"), origin + "/licenses.txt");
    const std::string longName(300, 'a');
    EXPECT_EQ(web::PageFileAddress(longName), origin + "/" + longName)
        << "longer than a first guess";

    Engine engine;
    DeviceSettings settings;
    settings.licences = web::PageFileAddress("licenses.txt");
    web::WindowOpenApplication app(engine, settings);
    ASSERT_TRUE(app.HasLicences());
    test_stub_window_open(0);
    app.OpenLicences();
    EXPECT_FALSE(app.grownUpsGate().shown());
    EXPECT_EQ(test_opened_count(), 1);
    EXPECT_EQ(test_opened_tab_is_cut_off(0, (origin + "/licenses.txt").c_str()), 1);
}

// --- pictures and video ---------------------------------------------------

TEST(BrowserSvgRasterTest, FitsCentresAndKeepsStraightAlpha) {
    Log log;
    // Twice as wide as high, drawn into a square: a band across the middle.
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
        R"(<rect width="10" height="10" fill="#ff0000"/>)"
        R"(<rect x="10" width="10" height="10" fill="#0000ff" fill-opacity="0.5"/></svg>)";
    const auto mm = SvgRaster::IntrinsicSize(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20mm" height="1in"/>)");
    ASSERT_TRUE(mm);
    EXPECT_NEAR(mm->x, 75.59f, 0.01f);
    EXPECT_NEAR(mm->y, 96.0f, 0.01f);
    const auto tex = SvgRaster::Rasterize(svg, 40, 40, log, "band");
    ASSERT_TRUE(tex) << log.Lines().back();
    const auto at = [&](int x, int y) { return tex->pixels32()[std::size_t(y) * 40 + x]; };
    EXPECT_EQ(at(5, 20), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(at(35, 20), (Color32{0, 0, 255, 128}));  // not premultiplied
    EXPECT_EQ(at(5, 5).a, 0);
    EXPECT_EQ(at(5, 35).a, 0);
    EXPECT_EQ(tex->shownRect(), (RectInt{0, 10, 40, 20}));
}

TEST(BrowserSvgRasterTest, BadDocumentsAndSizesAreALogLineAndNoTexture) {
    Log log;
    EXPECT_FALSE(SvgRaster::Rasterize("<html/>", 4, 4, log, "page"));
    EXPECT_FALSE(SvgRaster::Rasterize("<svg", 4, 4, log, "cut"));
    EXPECT_FALSE(SvgRaster::Rasterize("<svg xmlns='http://www.w3.org/2000/svg'/>", 0, 4, log));
    EXPECT_FALSE(SvgRaster::IntrinsicSize("<svg xmlns='http://www.w3.org/2000/svg'/>"));
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(HasLine(log, "SVG page could not be drawn: not an SVG document"));
}

TEST(HtmlVideoDecoderTest, TheClipPlaysOnTheTimelineAndBrokenOnesAreRefused) {
    web::HtmlVideoDecoderFactory factory("/game/assets");
    EXPECT_EQ(factory.AddressOf("/game/assets/video/a clip#1.webm"), "video/a%20clip%231.webm");
    std::string error;
    EXPECT_FALSE(factory.Open("/game/assets/../secret.webm", error));
    EXPECT_EQ(error, "not one of the game's files");
    EXPECT_FALSE(factory.Open("/game/assets/video/missing.webm", error));
    EXPECT_NE(error.find("the browser cannot play it"), std::string::npos) << error;

    auto clip = factory.Open("/game/assets/video/intro.webm", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->duration(), 10.0, 0.05);
    EXPECT_EQ(clip->width(), 576);
    EXPECT_EQ(clip->height(), 1024);
    EXPECT_EQ(clip->nextFrameTime(), 0.0);
    PixelBuffer picture;
    bool shown = false;
    for (int frame = 0; frame < 30 && !shown; ++frame) {
        ASSERT_TRUE(clip->Advance());
        emscripten_sleep(34);
        shown = clip->Picture(picture);
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(picture.width, 576);
    EXPECT_EQ(picture.At(288, 512)[3], 255);
    EXPECT_TRUE(clip->Rewind());
    EXPECT_EQ(clip->nextFrameTime(), 0.0);
}

}  // namespace

// The page's program never exits on its own (the browser keeps it loaded):
// it says how the tests went, and the runner ends it.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    std::printf("Test program ended with status %d\n", status);
    return status;
}
