// The drag tools: brush and lipstick (armed, in use, back to rest) and stones.
#include <gtest/gtest.h>

#include <memory>

#include "PaintScene.h"
#include "painting/MovingStones.h"
#include "platform/core/Fields.h"
#include "platform/ui/Animation.h"
#include "platform/world/ParticleSystem.h"

using engine::Vec2;
using engine::Vec3;
using painting_test::PaintScene;

namespace {

// The canvas centre is the camera's point; 100 screen pixels are one world
// unit (1920 px over twice the orthographic size 9.6).
constexpr Vec2 kCentre{540, 960};

// Compares each axis on its own within 1e-4, because dragged positions come out of a float
// conversion from screen to world and back through a parent. A rest position is restored as
// stored, so the tests compare that one exactly.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

struct ToolFixture : ::testing::Test {
    PaintScene s;
    // These three pointers are set in SetUp and do not own their objects, which belong to the
    // scene in `s`.
    engine::GameObject* holder = nullptr;
    engine::ParticleSystem* sparkles = nullptr;
    engine::Animation* eyes = nullptr;
    // Local to the table. The three components differ, so a mixed-up axis would show.
    const Vec3 rest{0.1f, 0.2f, 0.3f};

    void SetUp() override {
        // The tools hang under a parent off the origin, as on the salon table.
        holder = &s.scene->CreateObject("Table");
        // With this offset, local and world positions cannot be confused: a tool that restored
        // `rest` as a world position would end at local (-0.9, 2.2, -4.7).
        holder->transform().SetLocalPosition({1, -2, 5});
        sparkles = &s.scene->CreateObject("Sparkles").AddComponent<engine::ParticleSystem>();
        eyes = &s.scene->CreateObject("Eyes").AddComponent<engine::Animation>();
        for (const char* name : {"ClosedEyesAnimation", "Blink"}) {
            auto clip = std::make_shared<engine::AnimationClip>();
            clip->name = name;
            clip->length = 0.5f;
            // Only the closed-eyes clip loops, so it can last through a drag of any length, while
            // Blink runs out by itself.
            clip->loop = std::string(name) == "ClosedEyesAnimation";
            eyes->AddClip(clip);
        }
        // The casts give the braced list a single element type, which the loop needs to deduce it.
        for (game::BrushTool* tool :
             {static_cast<game::BrushTool*>(s.brush), static_cast<game::BrushTool*>(s.lipstick)}) {
            tool->gameObject().SetParent(holder);
            tool->_originalPosition = rest;
            // Set after SetParent, so the tool starts exactly at `rest` under the table whatever
            // reparenting did to its local position.
            tool->transform().SetLocalPosition(rest);
            // Both tools share one particle system, so its play count belongs to one tool only as
            // long as a test drags just that one.
            engine::Wire(*tool, &game::BrushTool::_particleSystem, sparkles);
        }
        s.brush->_eyes = eyes;
        s.Step();
    }

    // One frame of a drag with the pointer at `screen`: the input step's drag
    // notification, then the frame's passes.
    void DragFrame(engine::Behaviour& tool, Vec2 screen) {
        // The pointer state must be current before the tool is notified. The button stays down
        // between calls, so the first call presses and later ones move, until EndDrag releases it.
        // The tool is called directly, so the pointer need not be over it.
        engine::Input& in = s.engine.input();
        in.BeginFrame();
        if (!in.GetMouseButton()) {
            in.PointerDown(screen);
        } else {
            in.PointerMove(screen);
        }
        tool.OnPointerDrag();
        s.Step();
    }
    void EndDrag(engine::Behaviour& tool, Vec2 screen) {
        engine::Input& in = s.engine.input();
        in.BeginFrame();
        in.PointerUp(screen);
        // The tool hears of the end after the button is up, and gets both the release point and
        // the point where the drag was pressed.
        tool.OnPointerDragEnd({screen, in.pressPosition()});
        s.Step();
    }
};

TEST_F(ToolFixture, AnUnarmedBrushStaysAndDoesNotPaint) {
    s.Region("Blush", {0, 0}, {2, 1});
    auto& entry = s.AddEntry(game::Category::Blush, "Blush1");
    entry.SetIsChangingThis(true);
    auto& layer =
        s.AddLayer(game::Category::Blush, "Layer", painting_test::RegionImage(8, 8, 1), 2);
    engine::Wire(layer, &game::PaintLayer::_colourEntry, &entry);
    // With the entry and the category both marked as changing and the layer wired, the unarmed
    // brush is the one thing left to prevent a stroke.
    s.salon->SetIsChanging(game::Category::Blush, true);
    s.Step();
    auto& tex = const_cast<engine::Texture&>(painting_test::Shown(layer));
    // Discards whatever setting up the layer left to upload, so anything pending later would come
    // from the drag.
    tex.TakePendingUpload();

    DragFrame(*s.brush, {kCentre.x + 50, kCentre.y});
    DragFrame(*s.brush, kCentre);
    EXPECT_EQ(s.brush->transform().localPosition(), rest);
    EXPECT_FALSE(s.brush->IsUsingBrush());
    EXPECT_TRUE(tex.TakePendingUpload().empty()) << "no stroke";
    // Moved off its rest position first, since otherwise an unwanted return on release would go
    // unnoticed.
    s.brush->transform().SetLocalPosition({3, 3, 3});
    EndDrag(*s.brush, kCentre);
    EXPECT_EQ(s.brush->transform().localPosition(), (Vec3{3, 3, 3})) << "the release does nothing";
    EXPECT_EQ(sparkles->playCount(), 0);
    EXPECT_TRUE(eyes->history().empty());
}

TEST_F(ToolFixture, AnArmedBrushFollowsAtCameraDepthPlusElevenAndReturnsOnRelease) {
    s.brush->SetActivateBrush(true);
    DragFrame(*s.brush, {kCentre.x + 100, kCentre.y + 50});
    // 100 and 50 pixels from the centre are 1 and 0.5 world units. This is the world position:
    // under the table at (1, -2, 5) the local one is (0, 2.5, -4).
    ExpectNear(s.brush->transform().position(), {1.0f, 0.5f, -10 + 11.0f}, "first drag frame");
    EXPECT_TRUE(s.brush->IsUsingBrush());
    DragFrame(*s.brush, {kCentre.x - 30, kCentre.y - 250});
    ExpectNear(s.brush->transform().position(), {-0.3f, -2.5f, 1.0f}, "second drag frame");
    EXPECT_TRUE(sparkles->isEmitting());
    EXPECT_EQ(sparkles->playCount(), 1) << "played through the drag, not restarted each frame";
    EXPECT_TRUE(eyes->IsPlaying("ClosedEyesAnimation"));

    EndDrag(*s.brush, {kCentre.x - 30, kCentre.y - 250});
    EXPECT_EQ(s.brush->transform().localPosition(), rest) << "back at rest relative to the table";
    EXPECT_FALSE(s.brush->IsUsingBrush());
    EXPECT_TRUE(s.brush->ActivateBrush()) << "still armed";
    EXPECT_FALSE(sparkles->isEmitting());
    // Two drag frames leave a single closed-eyes entry, so the clip is started once per drag, and
    // the release adds the blink.
    EXPECT_EQ(eyes->history(), (std::vector<std::string>{"ClosedEyesAnimation", "Blink"}));

    // The camera moved: the depth follows it.
    s.camera->transform().SetLocalPosition({0, 0, -4});
    // The brush is still armed and the last release lets this call press anew. Depth is -4 + 11 =
    // 7.
    DragFrame(*s.brush, kCentre);
    ExpectNear(s.brush->transform().position(), {0, 0, 7}, "camera at -4");
}

TEST_F(ToolFixture, TheLipstickDragsLikeTheBrushWithoutTheEyes) {
    s.lipstick->SetActivateBrush(true);
    DragFrame(*s.lipstick, {kCentre.x + 100, kCentre.y});
    ExpectNear(s.lipstick->transform().position(), {1, 0, 1}, "dragged");
    EXPECT_TRUE(s.lipstick->IsUsingBrush());
    EXPECT_TRUE(sparkles->isEmitting());
    EndDrag(*s.lipstick, kCentre);
    EXPECT_EQ(s.lipstick->transform().localPosition(), rest);
    EXPECT_FALSE(s.lipstick->IsUsingBrush());
    EXPECT_FALSE(sparkles->isEmitting());
    // The fixture wires the eyes to the brush alone, so a lipstick drag must leave their history
    // empty.
    EXPECT_TRUE(eyes->history().empty());
}

TEST_F(ToolFixture, DisarmedWhileDraggedTheBrushStaysInUseWhereItIs) {
    s.brush->SetActivateBrush(true);
    DragFrame(*s.brush, {kCentre.x + 100, kCentre.y});
    s.brush->SetActivateBrush(false);
    // The pointer is now at 3 world units, while the brush must remain at 1, where the last armed
    // frame put it.
    DragFrame(*s.brush, {kCentre.x + 300, kCentre.y});
    ExpectNear(s.brush->transform().position(), {1, 0, 1}, "no longer follows");
    // Releases the button in the input as well, so the next DragFrame starts a new press rather
    // than moving the old one.
    EndDrag(*s.brush, kCentre);
    ExpectNear(s.brush->transform().position(), {1, 0, 1}, "not returned");
    EXPECT_TRUE(s.brush->IsUsingBrush()) << "until an armed drag ends";
    // Arming again is not enough to clear the in-use state; it takes a release while armed, which
    // also brings the brush back to `rest`.
    s.brush->SetActivateBrush(true);
    DragFrame(*s.brush, kCentre);
    EndDrag(*s.brush, kCentre);
    EXPECT_FALSE(s.brush->IsUsingBrush());
    EXPECT_EQ(s.brush->transform().localPosition(), rest);
}

TEST_F(ToolFixture, DraggingTheBrushOverTheFacePaintsUnderThePointer) {
    s.Region("Blush", {0, 0}, {2, 1});
    auto image = painting_test::RegionImage(64, 32, 4);
    auto& entry = s.AddEntry(game::Category::Blush, "Blush1");
    entry.SetIsChangingThis(true);
    auto& layer = s.AddLayer(game::Category::Blush, "Layer", image, 2);
    engine::Wire(layer, &game::PaintLayer::_colourEntry, &entry);
    s.salon->SetIsChanging(game::Category::Blush, true);
    // Under the table, world (0.25, 0) would be local (-0.75, 2), above the region, which reaches
    // only 0.5 up from its centre, and nothing would be painted.
    s.brush->gameObject().SetParent(nullptr);  // blush reads the local point: table at the origin
    s.brush->SetActivateBrush(true);
    s.Step();
    // Screen (540 + 25, 960): world (0.25, 0) -> pixel (40, 16).
    DragFrame(*s.brush, {kCentre.x + 25, kCentre.y});
    const engine::Texture& shown = painting_test::Shown(layer);
    // The region is 2 units wide over 64 pixels, so 0.25 units right of the centre is 32 + 8 = 40.
    // The painted pixel takes the alpha of the layer's image.
    EXPECT_EQ(shown.GetPixel32(40, 16).a, image->GetPixel32(40, 16).a);
    // Four pixels further, 0.125 world units, is already outside the stroke, so the drag uncovers
    // a spot and not the whole region.
    EXPECT_EQ(shown.GetPixel32(44, 16).a, 0);
    EndDrag(*s.brush, kCentre);
    s.Step();
    EXPECT_EQ(shown.GetPixel32(40, 16).a, image->GetPixel32(40, 16).a) << "the paint stays";
}

TEST_F(ToolFixture, AStoneFollowsAndStaysWhereDroppedAtDepthMinusOne) {
    engine::GameObject& stoneObject = s.scene->CreateObject("SpawnSparkle");
    stoneObject.AddComponent<engine::PointerArea>();
    stoneObject.transform().SetLocalPosition({4, 4, 4});
    auto& stone = stoneObject.AddComponent<game::MovingStones>();
    s.Step();
    // Unlike the brush, a stone needs no arming. While dragged it has the tools' depth, -10 + 11 =
    // 1.
    DragFrame(stone, {kCentre.x + 120, kCentre.y - 80});
    ExpectNear(stoneObject.transform().position(), {1.2f, -0.8f, 1}, "dragged");
    DragFrame(stone, {kCentre.x + 150, kCentre.y - 60});
    EndDrag(stone, {kCentre.x + 150, kCentre.y - 60});
    // The drop keeps x and y from the release point, 150 and -60 pixels off the centre, and
    // changes only the depth.
    ExpectNear(stoneObject.transform().position(), {1.5f, -0.6f, -1}, "dropped");
    // The drop point replaces the stone's earlier original position, so it does not go back to its
    // start at (4, 4, 4).
    ExpectNear(stone.originalPosition(), {1.5f, -0.6f, -1}, "remembered");
}

}  // namespace
