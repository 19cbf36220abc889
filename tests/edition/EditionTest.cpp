// What sets the two editions apart, checked on the built program in both:
// the edition with ads links the ad code, locks items behind the rewarded
// video and rates its ads; the ad-free edition (SALON_ADS off) has no ad
// code in its program, no lock and no badge anywhere in the salon, and its
// metainfo drops the advertising rating and shows screenshots without a
// banner. Each check holds its counterpart in the other edition, so that
// neither can pass by finding nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "content/GameScene.h"
#include "e2e/E2eSupport.h"
#include "platform/core/Engine.h"
#include "platform/ui/UI.h"
#include "salon/Categories.h"
#include "salon/Edition.h"
#include "support/RunShell.h"

namespace e2e {
namespace {

using testsupport::RunShell;

// The demo banner's blue, as it draws.
const Rgb kBannerBlue{41, 115, 217};

std::string ObjectName(std::string_view field) {
    std::string name(field.substr(1));
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// The ad code by the names it is built from: the ad SDK's interface, its
// ads and requests, the demo and scripted networks, the game's ads manager.
const std::regex kAdCode(
    R"(engine::(AdNetwork|DemoAdNetwork|BannerView|RewardedAd|InterstitialAd|AdRequest)\b|game::AdsManager\b)");

TEST(EditionTest, TheProgramHoldsAdCodeOnlyInTheEditionWithAds) {
    const auto symbols = RunShell(std::string("nm -C ") + SALON_BINARY);
    ASSERT_EQ(symbols.status, 0) << symbols.output;
    ASSERT_GT(symbols.output.size(), 10000u) << "the program is not stripped";
    std::istringstream lines(symbols.output);
    std::vector<std::string> adSymbols;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, kAdCode)) {
            adSymbols.push_back(line);
        }
    }
    if (game::kWithAds) {
        EXPECT_GT(adSymbols.size(), 50u) << "the ads manager and the demo network are linked";
    } else {
        EXPECT_TRUE(adSymbols.empty())
            << adSymbols.size() << " ad symbols, the first " << adSymbols.front();
    }
    // No ad network's library beside it either: what the program loads.
    const auto libraries = RunShell(std::string("ldd ") + SALON_BINARY);
    ASSERT_EQ(libraries.status, 0) << libraries.output;
    EXPECT_TRUE(Contains(libraries.output, "libSDL2")) << libraries.output;
    // (a library named for ads: libads, libfoo-ads, libadmob...; not libjxl_threads)
    const std::regex adLibrary(R"((^|[/\s])lib([a-z0-9]*[-_])?(ads|advert|admob)[-_.0-9])",
                               std::regex::icase);
    EXPECT_FALSE(std::regex_search(libraries.output, adLibrary)) << libraries.output;
}

// A visit to every category of the table, page by page, as a player makes
// it: each category's list is opened and looked at. Then a colour that the
// edition with ads locks behind the video (glitter 5) is tapped.
struct Visit {
    std::vector<Json> lists;  // a dump with each category's list open
    Json glitter;             // after the tap on glitter 5
    std::string log;
};

Visit VisitEveryCategory(const TempFolder& dir) {
    std::vector<const game::CategoryRow*> rows;
    for (const game::CategoryRow& row : game::kCategories) {
        rows.push_back(&row);
    }
    std::sort(rows.begin(), rows.end(),
              [](const auto* a, const auto* b) { return a->tablePlace < b->tablePlace; });
    std::ostringstream script;
    script << kEnterSalon;
    int page = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int rowPage = rows[i]->tablePlace / 2;
        for (; page < rowPage; ++page) {
            script << "swipe forward\nwait 0.8\n";
        }
        script << "tap " << ObjectName(rows[i]->buttonField) << "\nwait 1\n"
               << "dump list" << i << ".json\n";
        if (rows[i]->category == game::Category::GlitterEyeliner) {
            script << "tap EyelinersGlitterController/Eyeliner5Button\nwait 0.5\n"
                   << "dump glitter.json\n";
            if (game::kWithAds) {
                // The card that asks before the video, closed: no video.
                script << "tap RewardCardCloseButton\nwait 0.5\n";
            }
        }
    }
    std::ofstream(dir / "visit.script") << script.str();
    // A short demo video (the edition without ads reads the same config).
    std::ofstream(dir / "ads.toml") << "[demo_ads]\nload_delay = 0.0\nrewarded_seconds = 1.0\n";
    const Finished run =
        RunGame(dir.path(), "visit",
                {"--headless", "--config", "ads.toml", "--data-dir", "data", "--pictures-dir",
                 "pictures", "--log", "visit.log", "--script", "visit.script"});
    EXPECT_EQ(run.status, 0) << Describe(run);
    Visit visit;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        visit.lists.push_back(ReadJson(dir / ("list" + std::to_string(i) + ".json")));
    }
    visit.glitter = ReadJson(dir / "glitter.json");
    visit.log = ReadText(dir / "visit.log");
    return visit;
}

// The locked items of a dump (by path), its badges, and those shown (a long
// list shows its first page: the badges of its other pages are there, unseen).
struct Locks {
    std::vector<std::string> locked, badges, badgesShown;
};

Locks LocksOf(const Json& state) {
    Locks locks;
    for (const Json& object : state["objects"]) {
        const std::string& path = object["path"].get_ref<const std::string&>();
        for (const Json& b : object["behaviours"]) {
            if (b.value("VideoLocked", false)) {
                locks.locked.push_back(path);
                break;
            }
        }
        if (path.ends_with("/StatusItem")) {
            locks.badges.push_back(path);
            if (object["active"].get<bool>()) {
                locks.badgesShown.push_back(path);
            }
        }
    }
    return locks;
}

TEST(EditionTest, EveryCategoryHasItsLocksOnlyInTheEditionWithAds) {
    TempFolder dir;
    const Visit visit = VisitEveryCategory(dir);
    ASSERT_EQ(visit.lists.size(), game::kCategories.size());
    std::size_t listsWithBadges = 0;
    for (std::size_t i = 0; i < visit.lists.size(); ++i) {
        ASSERT_FALSE(visit.lists[i].is_discarded()) << "list " << i;
        const Locks locks = LocksOf(visit.lists[i]);
        listsWithBadges += locks.badges.empty() ? 0 : 1;
        if (!game::kWithAds) {
            EXPECT_TRUE(locks.locked.empty()) << "list " << i << ": " << locks.locked.front();
            EXPECT_TRUE(locks.badgesShown.empty())
                << "list " << i << ": " << locks.badgesShown.front();
        }
    }
    if (game::kWithAds) {
        EXPECT_GE(listsWithBadges, 10u) << "the lists show their locked items";
    }

    // Glitter 5: locked behind the video with ads, picked at once without.
    ASSERT_FALSE(visit.glitter.is_discarded());
    const char* five = "EyelinersGlitterController/Eyeliner5Button";
    const Json picked =
        Property(visit.glitter, five, "EyelinersGlitterNumber", "IsChangingThisEyeline");
    const bool askedForTheVideo = Contains(visit.log, "Video here Glitter");
    if (game::kWithAds) {
        EXPECT_TRUE(askedForTheVideo) << visit.log;
        EXPECT_EQ(picked, false);
    } else {
        EXPECT_FALSE(askedForTheVideo) << visit.log;
        EXPECT_EQ(picked, true);
        EXPECT_TRUE(Active(visit.glitter, std::string(five) + "/Shade"));
        EXPECT_FALSE(Contains(visit.log, "advertising network"))
            << "nothing looks for a network that is not there";
    }
}

// The privacy card tells the grown-up whether the game shows ads.
TEST(EditionTest, ThePrivacyCardSaysWhetherTheGameShowsAds) {
    engine::Engine engine;
    std::vector<content::SceneProblem> problems;
    engine.RegisterScene(content::kGameSceneIndex, "Game", [&](engine::Scene& scene) {
        problems = content::BuildGameScene(scene, {});
    });
    engine.LoadScene(content::kGameSceneIndex);
    EXPECT_TRUE(problems.empty());
    engine::GameObject* card = engine.scene()->FindObject("PrivacyPolicyPanel/Text");
    ASSERT_NE(card, nullptr);
    const std::string text = card->GetComponent<engine::Text>()->text();
    EXPECT_TRUE(Contains(text, "how we keep your privacy safe.")) << text;
    EXPECT_TRUE(Contains(text, "without a grown-up's check.")) << text;
    EXPECT_EQ(Contains(text, "The game shows ads"), game::kWithAds) << text;
    EXPECT_EQ(Contains(text, "The game shows no ads"), !game::kWithAds) << text;
    engine.UnloadScene();
}

// The metainfo the build makes, as the software centres read it.
TEST(EditionTest, TheMetainfoValidatesAndRatesTheAdsOfItsEdition) {
    TempFolder dir;
    const fs::path metainfo =
        fs::path(SALON_BUILD_DIR) / "packaging" / (std::string(SALON_APP_ID) + ".metainfo.xml");
    ASSERT_TRUE(fs::exists(metainfo)) << metainfo;
    const Finished valid =
        Child({"appstreamcli", "validate", "--no-net", "--pedantic", metainfo.string()}, dir.path(),
              "validate")
            .Wait(60);
    EXPECT_EQ(valid.status, 0) << Describe(valid);

    const std::string xml = ReadText(metainfo);
    EXPECT_TRUE(Contains(xml, "<content_rating type=\"oars-1.1\">")) << xml;
    EXPECT_EQ(Contains(xml, "money-advertising"), game::kWithAds) << xml;
    EXPECT_TRUE(Contains(xml, "<content_attribute id=\"social-info\">mild")) << xml;
    EXPECT_EQ(Contains(xml, "The game shows advertisements"), game::kWithAds);

    // Its screenshots: the edition's own set of pictures in docs/screenshots,
    // where the ad-free edition's show no banner.
    const std::regex image("<image>[^<]*/screenshots/([a-z/-]*[a-z-]+\\.png)</image>");
    std::vector<std::string> images;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), image);
         it != std::sregex_iterator(); ++it) {
        images.push_back((*it)[1]);
    }
    ASSERT_EQ(images.size(), 4u) << xml;
    int banners = 0;
    for (const std::string& name : images) {
        EXPECT_EQ(name.starts_with("no-ads/"), !game::kWithAds) << name;
        const Picture shot = ReadPicture(fs::path(SALON_SOURCE_DIR) / "docs/screenshots" / name);
        ASSERT_FALSE(shot.empty()) << name;
        // The banner's strip: the top 150 of the canvas's 1920 rows.
        const int rows = shot.height() * 150 / 1920;
        int blue = 0;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                blue += Distance(shot.At(x, y), kBannerBlue) < 40;
            }
        }
        banners += blue > shot.width() * rows / 2 ? 1 : 0;
    }
    if (game::kWithAds) {
        EXPECT_GE(banners, 1) << "the salon's pictures show the banner";
    } else {
        EXPECT_EQ(banners, 0);
    }
}

}  // namespace
}  // namespace e2e
