// The undo of a wipe, in the real game scene: the replay, home then play and
// the eraser each take the look off with their own sound, and a tap on the
// undo button within its time brings back exactly what was there: every
// paint layer's texels, the colours marked used, the items on the girl, the
// sparkle on the face; the dump and the picture of her are those of before
// the wipe. Once the time is up, or after any other press, the wipe stands.
#include <array>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "GameSceneTest.h"
#include "accessories/RemoveMakeup.h"
#include "accessories/UndoWipe.h"
#include "content/StateDump.h"
#include "painting/MovingStones.h"
#include "painting/PaintLayer.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/Texture.h"

namespace content_test {
namespace {

using json = nlohmann::json;

// The look as the dump tells it: the girl and everything on her (paint
// layers with their texel counts, the item pictures), the sparkles, and
// the colour entries' flags.
json LookInDump(GameSceneRun& run) {
    content::StateDump dump(run.engine);
    const json state = json::parse(dump.Take());
    json look = json::array();
    for (const json& object : state["objects"]) {
        const std::string path = object["path"];
        bool entry = false;
        for (const json& b : object["behaviours"]) {
            for (const auto& [key, value] : b.items()) {
                entry = entry || key.starts_with("UsedThis");
            }
        }
        // What is hidden is not seen: a sparkle kept for the undo.
        const bool seen = object["active"];
        if (seen &&
            (path.starts_with("GirlPosition") || path.starts_with("SpawnSparkle") || entry)) {
            look.push_back(object);
        }
    }
    return look;
}

// Every paint layer's texels, alpha by alpha.
std::vector<std::vector<std::uint8_t>> Texels(GameSceneRun& run) {
    std::vector<std::vector<std::uint8_t>> all;
    for (const game::PaintLayer* layer : run.scene().FindObjectsOfType<game::PaintLayer>()) {
        std::vector<std::uint8_t> alpha;
        if (const engine::Texture* t = layer->CurrentTexture()) {
            for (engine::Color32 c : t->pixels32()) {
                alpha.push_back(c.a);
            }
        }
        all.push_back(std::move(alpha));
    }
    return all;
}

// The picture of the girl in her mirror (canvas 200..860 across, 520..1560
// up): nothing of the table, the side lists or the tool columns.
std::vector<engine::Color32> PictureOfHer(GameSceneRun& run) {
    auto picture = run.renderer.CaptureRect({200, 520, 660, 1040});
    EXPECT_NE(picture, nullptr);
    const auto pixels = picture->pixels32();
    return {pixels.begin(), pixels.end()};
}

struct Wipe {
    const char* name;
    std::function<void(GameSceneRun&)> wipe;
    const char* sound;  // the wipe's own
};

const Wipe kWipes[] = {
    {"Replay", [](GameSceneRun& r) { r.Tap("ReplayButton"); }, "remove"},
    {"HomeThenPlay",
     [](GameSceneRun& r) {
         r.Tap("HomeButton");
         r.stepper.Step(90);
         r.Tap("StartButton");
     },
     "remove"},
    {"Eraser", [](GameSceneRun& r) { r.Tap("RemoveButton"); }, "remove"},
};

class UndoWipeTest : public ::testing::TestWithParam<Wipe> {
  protected:
    // Three categories painted, two items put on and a sparkle placed.
    void MakeUp() {
        run.EnterSalon();
        const std::vector<engine::Vec2> eyes{{-1.3f, 0.05f}, {1.3f, 0.05f}};
        const std::vector<engine::Vec2> lips{{-0.5f, 0}, {0.5f, 0}};
        run.Tap("BlushButton");
        run.Tap("Blush2Button");
        Brush(run, "MovingBrush", "BlushCollider", {{-1.1f, 0}, {-0.7f, 0}});
        run.Tap("FardButton");
        run.Tap("Fards3Button");
        Brush(run, "MovingBrush", "FardsCollider", eyes);
        run.Tap("LipstickButton");
        run.Tap("Lipstick2Button");
        Brush(run, "MovingLipstick", "LipstickCollider", lips);
        run.Tap("StonesButton");
        run.Tap("Stones1Button");
        run.Tap("HairButton");
        run.Tap("Hair3Button");
        run.Tap("CrownsButton");
        run.Tap("Crowns1Button");
        run.stepper.Step(90);
    }
    game::UndoWipe& Undo() { return run.Get<game::UndoWipe>("UndoWipe"); }
    bool UndoShown() { return run.Find("UndoButton").activeInHierarchy(); }

    GameSceneRun run;
};

TEST_P(UndoWipeTest, TheUndoBringsBackExactlyTheLookBeforeTheWipe) {
    const Wipe& w = GetParam();
    MakeUp();
    const json look = LookInDump(run);
    const auto texels = Texels(run);
    const auto picture = PictureOfHer(run);
    run.Keep((std::string("undo-before-") + w.name + ".png").c_str());
    run.mixer.TakePlayedClips();

    w.wipe(run);
    run.stepper.Step(60);
    const auto sounds = run.mixer.TakePlayedClips();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), w.sound), sounds.end()) << w.name;
    ASSERT_TRUE(UndoShown()) << w.name;
    EXPECT_NE(LookInDump(run), look) << w.name << ": the wipe took nothing off";
    run.Keep((std::string("undo-offered-") + w.name + ".png").c_str());

    run.Tap("UndoButton");
    run.stepper.Step(30);
    run.Keep((std::string("undo-after-") + w.name + ".png").c_str());
    EXPECT_FALSE(UndoShown()) << w.name;
    EXPECT_EQ(LookInDump(run), look) << w.name;
    EXPECT_TRUE(Texels(run) == texels) << w.name;
    EXPECT_TRUE(PictureOfHer(run) == picture) << w.name;
    EXPECT_EQ(run.scene().FindObjectsOfType<game::MovingStones>().size(), 1u) << w.name;
}

TEST_P(UndoWipeTest, AfterTheUndoTimeOrAnotherPressTheWipeStands) {
    const Wipe& w = GetParam();
    MakeUp();
    w.wipe(run);
    run.stepper.Step(60);
    const json wiped = LookInDump(run);
    ASSERT_TRUE(UndoShown()) << w.name;
    run.stepper.Step(static_cast<int>(game::UndoWipe::kOfferSeconds * 60) - 60);
    EXPECT_FALSE(UndoShown()) << w.name << ": still offered after its time";
    EXPECT_EQ(LookInDump(run), wiped) << w.name;

    // Once more, and a tap elsewhere lets it go at once.
    run.Tap("HairButton");
    run.Tap("Hair2Button");
    run.Tap("RemoveButton");
    ASSERT_TRUE(UndoShown());
    run.Tap("BlushButton");
    EXPECT_FALSE(UndoShown());
    EXPECT_EQ(run.Find("Hair").GetComponent<engine::SpriteRenderer>()->sprite()->name(), "Hair1");
}

INSTANTIATE_TEST_SUITE_P(Wipes, UndoWipeTest, ::testing::ValuesIn(kWipes),
                         [](const auto& info) { return std::string(info.param.name); });

// What the undo keeps of the paint is the painted boxes, a byte a texel:
// far less than the layers' textures.
TEST(UndoWipeMemoryTest, TheSavedLookCostsNoMoreThanThePaintedBoxes) {
    GameSceneRun run;
    run.EnterSalon();
    run.Tap("BlushButton");
    run.Tap("Blush2Button");
    Brush(run, "MovingBrush", "BlushCollider", {{-1.1f, 0}, {-0.7f, 0}});
    std::size_t painted = 0, whole = 0;
    for (const game::PaintLayer* layer : run.scene().FindObjectsOfType<game::PaintLayer>()) {
        if (const engine::Texture* t = layer->CurrentTexture()) {
            painted += static_cast<std::size_t>(t->shownRect().area());
            whole += static_cast<std::size_t>(t->width()) * t->height() * 4;
        }
    }
    ASSERT_GT(painted, 0u);
    const game::SavedLook look =
        run.Get<game::RemoveMakeup>("RemoveMakeup").TakeOff(std::array{game::Category::Blush});
    std::size_t kept = 0;
    for (const auto& [layer, paint] : look.paint) {
        kept += paint.alpha.capacity();
    }
    EXPECT_EQ(kept, painted);
    EXPECT_LT(kept * 20, whole) << "a small stroke keeps a small box";
}

// Nothing on the face in the category: the eraser takes nothing off, so it
// neither sounds its removal nor offers an undo; a soft sound answers.
TEST(UndoWipeEraserTest, AnEraserWithNothingToTakeOffOffersNothing) {
    GameSceneRun run;
    run.EnterSalon();
    run.Tap("BlushButton");
    run.mixer.TakePlayedClips();
    run.Tap("RemoveButton");
    run.stepper.Step(10);
    EXPECT_EQ(run.mixer.TakePlayedClips(), std::vector<std::string>{"side"});
    EXPECT_FALSE(run.Find("UndoButton").activeInHierarchy());
}

}  // namespace
}  // namespace content_test
