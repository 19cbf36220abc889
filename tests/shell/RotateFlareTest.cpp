// The flare holder: three turns a frame about the object's own axes, at fixed
// speeds per second of game time, shown flat as a rotation and a scale.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/headless/FrameStepper.h"
#include "shell/RotateFlareHolder.h"

using namespace engine;
using game::RotateFlareHolder;

namespace {

using Mat3 = std::array<std::array<double, 3>, 3>;

Mat3 Mul(const Mat3& a, const Mat3& b) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[i][j] += a[i][k] * b[k][j];
    return r;
}
double Rad(double degrees) {
    return degrees * std::numbers::pi / 180;
}
Mat3 Rx(double deg) {
    const double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
    return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
Mat3 Ry(double deg) {
    const double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
    return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}
Mat3 Rz(double deg) {
    const double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

// One frame of d seconds: 60 d degrees about the object's downward axis, then
// 30 d about its left axis, then 12 d about its backward axis, each about the
// axes as the turns before left them.
Mat3 Frame(double d) {
    return Mul(Mul(Ry(-60 * d), Rx(-30 * d)), Rz(-12 * d));
}

struct RotateFlareTest : ::testing::Test {
    Engine engine;
    headless::FrameStepper stepper{engine};
    GameObject* flare = nullptr;

    void SetUp() override {
        engine.RegisterScene(1, "Game", [&](Scene& s) {
            flare = &s.CreateObject("FlareHolder");
            flare->transform().SetLocalRotation(30);
            flare->transform().SetLocalScale({2, 1, 1});
            flare->AddComponent<RotateFlareHolder>();
        });
        engine.LoadScene(1);
    }

    // The flat view of the pose R with the scene's scale: the object's x axis
    // lands where R takes it, and its area (with its sign: mirrored while the
    // back faces the camera) is R's.
    void ExpectShows(const Mat3& r) {
        const double ax = r[0][0] * 2, ay = r[1][0] * 2;
        const double bx = r[0][1], by = r[1][1];
        const Transform& t = flare->transform();
        const double angle = Rad(t.localRotation());
        const Vec3 scale = t.localScale();
        EXPECT_NEAR(scale.x * std::cos(angle), ax, 1e-4);
        EXPECT_NEAR(scale.x * std::sin(angle), ay, 1e-4);
        EXPECT_NEAR(scale.x * scale.y, ax * by - ay * bx, 1e-4);
        EXPECT_EQ(scale.z, 1.0f);
    }
};

TEST_F(RotateFlareTest, EachFrameTurnsAboutItsOwnAxesInOrderFromTheScenesPose) {
    Mat3 expected = Rz(30);
    stepper.Step(1);  // the frame the holder starts in turns it too
    expected = Mul(expected, Frame(headless::FrameStepper::kStep));
    ExpectShows(expected);
    for (const int frames : {59, 150, 391}) {
        stepper.Step(frames);
        for (int i = 0; i < frames; ++i)
            expected = Mul(expected, Frame(headless::FrameStepper::kStep));
        ExpectShows(expected);
    }
}

TEST_F(RotateFlareTest, TheBackShowsMirroredHalfOfTheTime) {
    int mirrored = 0;
    const int frames = 6 * 60;
    for (int i = 0; i < frames; ++i) {
        stepper.Step(1);
        const Vec3 s = flare->transform().localScale();
        mirrored += s.x * s.y < 0;
    }
    EXPECT_NEAR(mirrored, frames / 2, frames / 10);
}

TEST_F(RotateFlareTest, SpeedsArePerSecondWhateverTheFrameRate) {
    // The same two seconds at 30 and at 120 frames a second end in nearly
    // the same pose (the turns do not commute, so not exactly).
    Engine other;
    GameObject* otherFlare = nullptr;
    other.RegisterScene(1, "Game", [&](Scene& s) {
        otherFlare = &s.CreateObject("FlareHolder");
        otherFlare->transform().SetLocalRotation(30);
        otherFlare->AddComponent<RotateFlareHolder>();
    });
    other.LoadScene(1);
    for (int i = 0; i < 60; ++i)
        engine.RunFrame(1.0 / 30);
    for (int i = 0; i < 240; ++i)
        other.RunFrame(1.0 / 120);
    const auto& a = flare->GetComponent<RotateFlareHolder>()->orientation();
    const auto& b = otherFlare->GetComponent<RotateFlareHolder>()->orientation();
    const double dot = std::abs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
    EXPECT_GT(dot, std::cos(Rad(1) / 2)) << "within a degree";
    EXPECT_LT(a.w, std::cos(Rad(60) / 2)) << "and it has turned a good deal";
}

TEST_F(RotateFlareTest, PausedGameTimeHoldsTheFlare) {
    stepper.Step(10);
    const float rotation = flare->transform().localRotation();
    const Vec3 scale = flare->transform().localScale();
    engine.time().SetPaused(true);
    stepper.Step(30);
    EXPECT_EQ(flare->transform().localRotation(), rotation);
    EXPECT_EQ(flare->transform().localScale(), scale);
}

}  // namespace
