// The real game scene: it loads headless, passes its check and draws.
#include <unistd.h>

#include <fstream>

#include "GameSceneTest.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"

namespace content_test {
namespace {

TEST(GameSceneLoadTest, LoadsHeadlessAndChecksClean) {
    GameSceneRun run;
    EXPECT_TRUE(run.problems.empty());
    run.stepper.Step(2);
    // Nothing but the ad network's news: no missing art, sound or image.
    for (const std::string& line : run.engine.log().Lines()) {
        if (line.find("event received") == std::string::npos &&
            line.find("Haha") == std::string::npos) {
            ADD_FAILURE() << "unexpected log line: " << line;
        }
    }
}

TEST(GameSceneLoadTest, MissingOrBrokenArtIsALogLineAndAPlaceholderAndTheGameGoesOn) {
    // A copy of the assets with one item's picture gone and one region's
    // mask broken.
    const std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("salon-broken-art-" + std::to_string(::getpid()));
    std::filesystem::remove_all(assets);
    std::filesystem::copy(content::DefaultAssetsFolder(), assets,
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(assets / "art/items/crowns-3.svg");
    std::ofstream(assets / "art/regions/lipstick.svg") << "<svg this is not";
    {
        content::GameSceneOptions options;
        options.assets = assets;
        GameSceneRun run(options);
        EXPECT_TRUE(run.problems.empty());
        run.stepper.Step(2);
        EXPECT_TRUE(run.engine.log().Contains("Art: cannot read " +
                                              (assets / "art/items/crowns-3.svg").string() +
                                              "; a placeholder is drawn"));
        int lipstickLines = 0;
        for (const std::string& line : run.engine.log().Lines()) {
            lipstickLines += line.find("lipstick") != std::string::npos;
        }
        EXPECT_GT(lipstickLines, 0) << "the broken mask is named";
        // The rest of the salon is there and plays.
        run.EnterSalon();
        run.Tap("CrownsButton");
        run.Tap("Crowns3Button");
        EXPECT_NE(run.Find("Crowns").GetComponent<engine::SpriteRenderer>()->sprite(), nullptr);
    }
    std::filesystem::remove_all(assets);
}

// The screen at each step of the way in: the loading bar, the start screen
// with the privacy panel, the salon; written as PNG files and read back.
TEST(GameSceneLoadTest, TheSalonIsDrawnAndSavedAsAPicture) {
    GameSceneRun run;
    run.stepper.Step(1);
    run.Keep("loading.png");
    run.stepper.Step(90);
    EXPECT_TRUE(run.Find("PrivacyPolicyPanel").activeSelf());
    run.Keep("start.png");
    run.EnterSalon();
    run.Keep("salon.png");

    auto picture = run.renderer.CaptureScreen();
    ASSERT_NE(picture, nullptr);
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / "game-scene-salon.png";
    ASSERT_TRUE(engine::sdlrender::SavePng(*picture, file.string(), run.engine.log()));
    EXPECT_GT(std::filesystem::file_size(file), 50'000u);  // a real picture, not a blank one
    std::filesystem::remove(file);

    // The girl's skin at her face's centre, the salon table below her.
    const engine::Vec3 face = run.Find("SkintoneCollider").transform().position();
    const engine::Vec2 at =
        engine::Camera::main(run.scene())->WorldToScreenPoint(face + engine::Vec3{0, 0.9f, 0}).xy();
    const engine::Color32 skin =
        run.renderer.PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_NEAR(skin.r, 0xff, 12);
    EXPECT_NEAR(skin.g, 0xdc, 12);
    EXPECT_NEAR(skin.b, 0xc5, 12);
    const engine::Color32 table = run.renderer.PixelAt(540, 20);
    EXPECT_GT(table.r, 180);
    EXPECT_LT(table.g, 140);
}

}  // namespace
}  // namespace content_test
