// The input step: how queued events share out among frames, drags of
// pointer areas, clicks, and the UI taking the pointer before the world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/ui/UI.h"
#include "platform/world/Camera.h"
#include "platform/world/PointerArea.h"

using namespace engine;

namespace {

// Records the frames it was dragged in, where the pointer was, and its ends.
class DragRecorder : public Behaviour {
  public:
    void OnPointerDrag() override {
        frames.push_back(engine().time().frameCount());
        positions.push_back(engine().input().mousePosition());
    }
    void OnPointerDragEnd(const PointerEventData& data) override {
        endFrames.push_back(engine().time().frameCount());
        end = data;
    }
    std::vector<std::uint64_t> frames;
    std::vector<Vec2> positions;
    std::vector<std::uint64_t> endFrames;
    PointerEventData end;
};

// One frame of what the game saw.
struct Seen {
    bool down, up, held, back;
    Vec2 position;
    friend bool operator==(const Seen&, const Seen&) = default;
};

struct PointerFixture : ::testing::Test {
    Engine engine;
    headless::HeadlessInput input{engine};
    headless::FrameStepper stepper{engine};
    Scene* scene = nullptr;

    // The default screen is the canvas: world (0, 0) is screen (540, 960),
    // 100 screen pixels per world unit.
    void SetUp() override {
        engine.RegisterScene(0, "Pointer", [](Scene& s) {
            GameObject& cam = s.CreateObject("Main Camera");
            cam.SetTag("MainCamera");
            cam.transform().SetLocalPosition({0, 0, -10});
            cam.AddComponent<Camera>();
        });
        engine.LoadScene(0);
        scene = engine.scene();
    }
    DragRecorder& Draggable(const std::string& name, Vec3 at, Vec2 size) {
        GameObject& o = scene->CreateObject(name);
        o.transform().SetLocalPosition(at);
        o.AddComponent<PointerArea>().SetSize(size);
        return o.AddComponent<DragRecorder>();
    }
    // A UI element at canvas point `at`.
    GameObject& Element(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = scene->CreateObject(name, parent);
        o.transform().SetLocalPosition({at.x, at.y, 0});
        o.AddComponent<UIRect>().SetSize(size);
        return o;
    }
    Button& ButtonAt(const std::string& name, Vec2 at) {
        GameObject& o = Element(name, at, {200, 100});
        o.AddComponent<Image>();
        return o.AddComponent<Button>();
    }
    Seen Frame() {
        stepper.Step();
        const Input& in = engine.input();
        return {in.GetMouseButtonDown(), in.GetMouseButtonUp(), in.GetMouseButton(),
                in.GetBackKeyDown(), in.mousePosition()};
    }
};

TEST_F(PointerFixture, QueuedEventsShareOutAmongFrames) {
    // A tap is down in one frame and up in the next, never both in one frame.
    input.Tap({10, 20});
    EXPECT_EQ(Frame(), (Seen{true, false, true, false, {10, 20}}));
    EXPECT_EQ(Frame(), (Seen{false, true, false, false, {10, 20}}));
    EXPECT_EQ(Frame(), (Seen{false, false, false, false, {10, 20}})) << "flags last one frame";

    // Moves between a press and a release coalesce into the last one; two
    // back keys are two frames; a break holds what follows for a later frame.
    input.PointerDown({1, 1});
    input.PointerMove({2, 2});
    input.PointerMove({3, 3});
    input.BackKey();
    input.BackKey();
    input.FrameBreak();
    input.PointerMove({4, 4});
    input.PointerUp({5, 5});
    EXPECT_EQ(Frame(), (Seen{true, false, true, true, {3, 3}}));
    EXPECT_EQ(Frame(), (Seen{false, false, true, true, {3, 3}}));
    EXPECT_EQ(Frame(), (Seen{false, true, false, false, {5, 5}}));

    // A release with no press before it, and a second press while held,
    // only move the pointer.
    input.PointerUp({6, 6});
    EXPECT_EQ(Frame(), (Seen{false, false, false, false, {6, 6}}));
    input.PointerDown({7, 7});
    input.FrameBreak();
    input.PointerDown({8, 8});
    EXPECT_EQ(Frame(), (Seen{true, false, true, false, {7, 7}}));
    EXPECT_EQ(Frame(), (Seen{false, false, true, false, {8, 8}}));
    EXPECT_EQ(engine.input().pressPosition(), (Vec2{7, 7}));
    EXPECT_TRUE(input.queue().empty());
}

TEST_F(PointerFixture, ScriptedDragNotifiesOncePerFrameAndEndsOnce) {
    DragRecorder& brush = Draggable("Brush", {0, 0, 0}, {2, 2});
    stepper.Step();                         // frame 1: nothing
    input.Drag({540, 960}, {700, 960}, 3);  // down, three frames of moves, up
    stepper.Step(6);
    EXPECT_EQ(brush.frames, (std::vector<std::uint64_t>{2, 3, 4, 5}))
        << "from the press frame on, once a frame while held";
    ASSERT_EQ(brush.positions.size(), 4u);
    EXPECT_FLOAT_EQ(brush.positions[1].x, 540 + 160 / 3.0f);
    EXPECT_FLOAT_EQ(brush.positions[3].x, 700);
    EXPECT_EQ(brush.endFrames, (std::vector<std::uint64_t>{6}));
    EXPECT_EQ(brush.end.position, (Vec2{700, 960}));
    EXPECT_EQ(brush.end.pressPosition, (Vec2{540, 960}));

    // Held still with no events at all: a notification every frame.
    brush.frames.clear();
    input.PointerDown({600, 1000});
    stepper.Step(5);
    EXPECT_EQ(brush.frames.size(), 5u);
    EXPECT_EQ(input.dragged(), &brush.gameObject());
    input.PointerUp({600, 1000});
    stepper.Step(2);
    EXPECT_EQ(brush.endFrames.size(), 2u);
    EXPECT_EQ(input.dragged(), nullptr);
}

TEST_F(PointerFixture, APressThatBeganElsewhereDragsNothing) {
    DragRecorder& brush = Draggable("Brush", {0, 0, 0}, {2, 2});
    input.Drag({100, 100}, {540, 960}, 4);  // ends on the area
    stepper.Step(7);
    EXPECT_TRUE(brush.frames.empty());
    EXPECT_TRUE(brush.endFrames.empty());
}

TEST_F(PointerFixture, ThePressGoesToTheNearestAreaThenTheLatestAndOnlyToLiveBehaviours) {
    DragRecorder& back = Draggable("Back", {0, 0, 5}, {4, 4});
    DragRecorder& front = Draggable("Front", {0, 0, 1}, {4, 4});
    DragRecorder& sameDepth = Draggable("SameDepth", {0, 0, 1}, {4, 4});
    DragRecorder& disabled = sameDepth.gameObject().AddComponent<DragRecorder>();
    disabled.SetEnabled(false);
    input.Tap({540, 960});
    stepper.Step(2);
    EXPECT_TRUE(back.frames.empty());
    EXPECT_TRUE(front.frames.empty());
    EXPECT_EQ(sameDepth.frames.size(), 1u);
    EXPECT_EQ(sameDepth.endFrames.size(), 1u);
    EXPECT_TRUE(disabled.frames.empty()) << "a disabled behaviour hears nothing";

    // A disabled area and a hidden object take no press.
    sameDepth.gameObject().GetComponent<PointerArea>()->SetEnabled(false);
    front.gameObject().SetActive(false);
    input.Tap({540, 960});
    stepper.Step(2);
    EXPECT_EQ(back.frames.size(), 1u);
}

TEST_F(PointerFixture, DestroyingTheDraggedObjectEndsItsNotifications) {
    DragRecorder& brush = Draggable("Brush", {0, 0, 0}, {2, 2});
    input.PointerDown({540, 960});
    stepper.Step();
    scene->Destroy(brush.gameObject());
    stepper.Step();  // freed at the end of this frame
    input.PointerUp({540, 960});
    stepper.Step(2);  // would touch freed memory if the drag were kept
    EXPECT_EQ(input.dragged(), nullptr);
}

TEST_F(PointerFixture, UIOverTheWorldTakesThePressFirst) {
    DragRecorder& brush = Draggable("Brush", {0, 0, 0}, {4, 4});
    Button& button = ButtonAt("Button", {540, 960});
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    input.Drag({540, 960}, {560, 960}, 2);
    stepper.Step(5);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(brush.frames.empty());
    EXPECT_TRUE(brush.endFrames.empty());

    // An image that is a raycast target blocks as well, one that is not (or a
    // disabled one) lets the press through to the world.
    button.gameObject().SetActive(false);
    GameObject& picture = Element("Picture", {540, 960}, {300, 300});
    Image& image = picture.AddComponent<Image>();
    input.Tap({540, 960});
    stepper.Step(2);
    EXPECT_TRUE(brush.frames.empty());
    image.SetRaycastTarget(false);
    input.Tap({540, 960});
    stepper.Step(2);
    EXPECT_EQ(brush.frames.size(), 1u);
    image.SetRaycastTarget(true);
    image.SetEnabled(false);
    input.Tap({540, 960});
    stepper.Step(2);
    EXPECT_EQ(brush.frames.size(), 2u);
}

TEST_F(PointerFixture, AClickIsAPressAndAReleaseOnTheSameEnabledActiveButton) {
    Button& a = ButtonAt("A", {300, 500});
    Button& b = ButtonAt("B", {800, 500});
    GameObject& panel = Element("Panel", {540, 1500}, {1000, 400});
    GameObject& inner = Element("Inner", {0, 0}, {200, 100}, &panel);
    inner.AddComponent<Image>();
    Button& c = inner.AddComponent<Button>();
    GameObject& label = Element("Label", {0, 0}, {150, 60}, &inner);
    label.AddComponent<Image>();
    int aClicks = 0, bClicks = 0, cClicks = 0;
    a.AddListener([&] { ++aClicks; });
    b.AddListener([&] { ++bClicks; });
    c.AddListener([&] { ++cClicks; });

    const Vec2 atA{300, 500}, atB{800, 500}, atC{540, 1500};
    input.Tap(atA);
    stepper.Step(2);
    EXPECT_EQ(aClicks, 1);

    input.PointerDown(atA);  // press on A, release on B: neither
    input.PointerUp(atB);
    stepper.Step(2);
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(bClicks, 0);

    input.Drag(atA, atB, 2);  // dragged from one to the other, both ways
    input.Drag(atB, atA, 2);
    stepper.Step(10);
    EXPECT_EQ(aClicks, 1);
    input.PointerDown(atA);
    input.FrameBreak();
    input.PointerMove(atB);
    input.FrameBreak();
    input.PointerUp(atA);
    stepper.Step(3);
    EXPECT_EQ(aClicks, 2);

    input.Tap(atC);  // the label inside the button clicks the button
    stepper.Step(2);
    EXPECT_EQ(cClicks, 1);

    struct Case {
        const char* what;
        std::function<void()> spoil, mend;
    } cases[] = {
        {"disabled", [&] { c.SetEnabled(false); }, [&] { c.SetEnabled(true); }},
        {"not interactable", [&] { c.SetInteractable(false); }, [&] { c.SetInteractable(true); }},
        {"hidden", [&] { inner.SetActive(false); }, [&] { inner.SetActive(true); }},
        {"parent hidden", [&] { panel.SetActive(false); }, [&] { panel.SetActive(true); }},
    };
    for (const Case& k : cases) {
        k.spoil();
        input.Tap(atC);
        stepper.Step(2);
        EXPECT_EQ(cClicks, 1) << k.what;
        // Spoiled between the press and the release: no click either.
        k.mend();
        input.PointerDown(atC);
        stepper.Step();
        k.spoil();
        input.PointerUp(atC);
        stepper.Step();
        k.mend();
        EXPECT_EQ(cClicks, 1) << k.what << " after the press";
    }
    EXPECT_TRUE(input.Tap(inner));
    stepper.Step(2);
    EXPECT_EQ(cClicks, 2) << "the object helper aims at the element's centre";
}

TEST_F(PointerFixture, TheElementDrawnOnTopTakesThePress) {
    // A panel sorted above a later element: its child, which sets no order
    // of its own, sorts with it, over the later element.
    GameObject& panel = Element("Panel", {540, 960}, {600, 600});
    panel.GetComponent<UIRect>()->SetSortingOrder(5);
    GameObject& inside = Element("Inside", {0, 0}, {200, 100}, &panel);
    inside.AddComponent<Image>();
    Button& top = inside.AddComponent<Button>();
    Button& later = ButtonAt("Later", {540, 960});
    later.gameObject().GetComponent<UIRect>()->SetSortingOrder(3);
    input.Tap({540, 960});
    stepper.Step(2);
    EXPECT_EQ(top.clickCount(), 1);
    EXPECT_EQ(later.clickCount(), 0);
    panel.GetComponent<UIRect>()->SetSortingOrder(2);
    input.Tap({540, 960});
    stepper.Step(2);
    EXPECT_EQ(later.clickCount(), 1);
}

TEST_F(PointerFixture, TheCanvasIsLetterboxedInAnyDrawable) {
    struct Case {
        int w, h;
        Rect canvas;
    } cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}}, {540, 960, {0, 0, 540, 960}},
        {800, 600, {231, 0, 338, 600}},   {1000, 3000, {0, 611, 1000, 1778}},
        {1081, 1920, {0, 0, 1080, 1920}}, {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Screen::Letterboxed(c.w, c.h).canvas, c.canvas) << c.w << "x" << c.h;
    }

    // Through the bars, the pointer still finds what the canvas shows.
    engine.screen() = Screen::Letterboxed(800, 600);
    DragRecorder& brush = Draggable("Brush", {2, 0, 0}, {1, 1});
    Button& button = ButtonAt("Button", {540, 1500});
    const Vec2 brushOnScreen = *InputSystem::ScreenPointOf(brush.gameObject());
    EXPECT_NEAR(brushOnScreen.x, 400 + 2 * 100 * 600 / 1920.0f, 1e-3);
    EXPECT_NEAR(brushOnScreen.y, 300, 1e-3);
    input.Tap(brushOnScreen);
    EXPECT_TRUE(input.Tap(button.gameObject()));
    stepper.Step(4);
    EXPECT_EQ(brush.frames.size(), 1u);
    EXPECT_EQ(button.clickCount(), 1);
    const Vec3 world = Camera::main(*scene)->ScreenToWorldPoint({400, 300, 11});
    EXPECT_NEAR(world.x, 0, 1e-4);
    EXPECT_NEAR(world.y, 0, 1e-4);
    EXPECT_NEAR(world.z, 1, 1e-4);
}

TEST_F(PointerFixture, WhatLiesBesideTheCanvasCannotBeTouchedThroughTheBars) {
    // 1200 x 600: the canvas is 338 wide at x 431, bars on both sides. A
    // button and an area just right of the canvas (a page slid out of view)
    // are under the right bar.
    engine.screen() = Screen::Letterboxed(1200, 600);
    Button& away = ButtonAt("NextPageButton", {1300, 960});
    DragRecorder& hidden = Draggable("HiddenTool", {7.5f, -3, 0}, {1, 1});
    const Vec2 buttonAt = *InputSystem::ScreenPointOf(away.gameObject());
    const Vec2 toolAt = *InputSystem::ScreenPointOf(hidden.gameObject());
    ASSERT_FALSE(engine.screen().OnCanvas(buttonAt));
    ASSERT_FALSE(engine.screen().OnCanvas(toolAt));
    input.Tap(buttonAt);
    input.Tap(toolAt);
    stepper.Step(6);
    EXPECT_EQ(away.clickCount(), 0);
    EXPECT_TRUE(hidden.frames.empty());

    // Slid into view, both take the pointer.
    away.gameObject().transform().SetLocalPosition({980, 960, 0});
    hidden.gameObject().transform().SetLocalPosition({4.5f, -3, 0});
    EXPECT_TRUE(input.Tap(away.gameObject()));
    input.Tap(*InputSystem::ScreenPointOf(hidden.gameObject()));
    stepper.Step(6);
    EXPECT_EQ(away.clickCount(), 1);
    EXPECT_EQ(hidden.frames.size(), 1u);
}

}  // namespace
