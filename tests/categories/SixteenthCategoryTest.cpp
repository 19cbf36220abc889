// A category added from its rows (HighlighterRows.h) and its art (art/)
// alone, played as a child would: its button on the table picks it, one of
// its colours arms the brush, the brush paints it on its own region, and the
// remove button takes it off again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameSceneTest.h"
#include "content/StateDump.h"
#include "painting/MovingBrush.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/Texture.h"
#include "salon/ColourEntry.h"
#include "salon/MakeupSalonManager.h"

namespace content_test {
namespace {

namespace fs = std::filesystem;

// The game's assets and the fixture's art beside them: the game's files are
// linked, the fixture's copied in.
fs::path AssetsWithFixture() {
    const fs::path to = fs::path(testing::TempDir()) / "sixteenth-category-assets";
    fs::remove_all(to);
    fs::create_directories(to);
    const fs::path game = fs::path(SALON_SOURCE_DIR) / "assets";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game)) {
        const fs::path at = to / fs::relative(entry.path(), game);
        if (entry.is_directory()) {
            fs::create_directories(at);
        } else {
            fs::create_symlink(entry.path(), at);
        }
    }
    const fs::path art = fs::path(SALON_FIXTURE_DIR) / "art";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(art)) {
        const fs::path at = to / "art" / fs::relative(entry.path(), art);
        if (entry.is_directory()) {
            fs::create_directories(at);
        } else {
            fs::copy_file(entry.path(), at);
        }
    }
    return to;
}

TEST(SixteenthCategoryTest, ItsRowsAndArtAloneMakeACategoryToPickPaintAndRemove) {
    ASSERT_EQ(game::kCategoryCount, 16u);
    content::GameSceneOptions options;
    options.assets = AssetsWithFixture();
    GameSceneRun run(options);
    for (const content::SceneProblem& problem : run.problems) {
        ADD_FAILURE() << problem.Line();
    }
    run.EnterSalon();
    auto& salon = run.Get<game::MakeupSalonManager>("MakeupSalonManager");
    content::StateDump dump(run.engine);

    // Its button stands beside the gems' on the last table page.
    run.Tap("HighlighterButton");
    ASSERT_TRUE(salon.IsChanging(game::Category::Highlighter));
    EXPECT_FALSE(salon.IsChanging(game::Category::Stones));
    EXPECT_TRUE(run.Find("HighlighterPickButtons").activeSelf());
    EXPECT_TRUE(run.Get<engine::BoxCollider2D>("HighlighterCollider").enabled());
    EXPECT_FALSE(run.Get<engine::BoxCollider2D>("BlushCollider").enabled());
    EXPECT_NE(dump.Take().find("\"IsChangingHighlighter\": true"), std::string::npos);

    // A colour: its entry is the one being painted and the brush shows the
    // category's own tip.
    run.Tap("Highlighter2Button");
    ASSERT_TRUE(run.Get<game::ColourEntry>("Highlighter2Button").IsChangingThis());
    run.stepper.Step(30);
    EXPECT_TRUE(run.Find("MovingBrush/HighlighterTip").activeSelf());
    EXPECT_FALSE(run.Find("MovingBrush/BlushTip").activeSelf());

    // Brushed along the left cheekbone: only that colour's layer shows.
    Brush(run, "MovingBrush", "HighlighterCollider", {{-1.1f, 0}, {-1.4f, 0.05f}, {-0.9f, 0}});
    run.Keep("sixteenth-category-painted.png");
    EXPECT_GT(VisibleTexels(run.Find("Highlighter2Layer")), 500);
    for (const char* other : {"Highlighter1Layer", "Highlighter3Layer", "Highlighter4Layer"}) {
        EXPECT_EQ(VisibleTexels(run.Find(other)), 0) << other;
    }
    EXPECT_TRUE(run.Get<game::ColourEntry>("Highlighter2Button").UsedThis());

    // The remove button takes it off, as any painted category's.
    run.Tap("RemoveButton");
    EXPECT_EQ(VisibleTexels(run.Find("Highlighter2Layer")), 0);
    EXPECT_FALSE(run.Get<game::ColourEntry>("Highlighter2Button").UsedThis());
}

}  // namespace
}  // namespace content_test
