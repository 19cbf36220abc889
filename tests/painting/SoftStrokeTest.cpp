// Soft strokes: where the brush covers fully a layer's texels are exactly
// what a hard brush leaves; over its outer fade width the rim's coverage (the
// texel's alpha, as a share of the image's) falls smoothly to nothing. The
// paint layers' rules are run again with a rim and without.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PaintScene.h"
#include "platform/core/Fields.h"

using engine::Vec2;
using painting_test::AtPixel;
using painting_test::kH;
using painting_test::kW;
using painting_test::PaintScene;
using painting_test::RegionImage;
using painting_test::Shown;

namespace {

// Paints strokes through PaintScene one frame at a time and compares each layer's shown texture
// with its source image by distance from the stroke. A test wires a layer to its entry, opens the
// salon's gate for the category, marks the entry as changing, then alternates Hold and Step, since
// paint is laid down when a frame runs and not when the brush moves. The distance helpers describe
// the expected shape and ExpectStroke checks it texel by texel. Distances are in pixels, with
// AtPixel turning pixels into world points.
constexpr int kRadius = 8;

// Projects the point onto the line and clamps to the segment's ends, which gives the round caps of
// a capsule. For (10, 10) against (20, 10)-(60, 28), t is negative and clamps to 0, so the
// distance is 10. A segment of no length takes t = 0 and becomes the distance to a point, without
// dividing by zero.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double sx = bx - ax, sy = by - ay;
    const double len2 = sx * sx + sy * sy;
    double t = len2 > 0 ? ((px - ax) * sx + (py - ay) * sy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + sx * t), py - (ay + sy * t));
}

using Distance = std::function<double(int, int)>;
Distance ToPoint(int cx, int cy) {
    return [=](int x, int y) { return std::hypot(x - cx, y - cy); };
}
Distance ToSegment(int ax, int ay, int bx, int by) {
    return [=](int x, int y) { return SegmentDistance(x, y, ax, ay, bx, by); };
}

// Every colour, and alpha 255 everywhere: coverage reads straight off alpha.
std::shared_ptr<engine::Texture> Opaque(int w, int h, unsigned seed) {
    auto img = RegionImage(w, h, seed);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            engine::Color32 c = img->GetPixel32(x, y);
            c.a = 255;
            img->SetPixel32(x, y, c);
        }
    }
    return img;
}

// The entry and layer are plain pointers to components created in the scene, so a Blush must not
// be used after its PaintScene is gone. The image is the unpainted reference that results are
// compared with.
struct Blush {
    game::ColourEntry* entry;
    game::PaintLayer* layer;
    std::shared_ptr<engine::Texture> image;
    // The cast lets a test call TakePendingUpload, which clears the pending rectangle, even
    // through a const Blush.
    engine::Texture& shown() const { return const_cast<engine::Texture&>(Shown(*layer)); }
};

Blush AddBlush(PaintScene& s, const std::string& name, std::shared_ptr<engine::Texture> image,
               int fade, int radius = kRadius) {
    // Each layer gets an entry of its own, so one colour can be picked or dropped without touching
    // the others.
    auto& entry = s.AddEntry(game::Category::Blush, name + "Entry");
    auto& layer = s.AddLayer(game::Category::Blush, name, image, radius);
    engine::Wire(layer, &game::PaintLayer::_colourEntry, &entry);
    layer._fadeWidth = fade;
    return {&entry, &layer, std::move(image)};
}

// Used is set to true in both cases: Pick(a, false) means a colour that has been painted with but
// is no longer the chosen one, which is the state in which a new colour hides it.
void Pick(const Blush& b, bool changing) {
    b.entry->SetIsChangingThis(changing);
    b.entry->SetUsedThis(true);
}

// Where a texel lies from what was painted: where the brush covers fully it
// shows the image's alpha exactly, in the rim at most that, beyond nothing;
// colours are the image's everywhere, and whatever shows is drawn.
void ExpectStroke(const engine::Texture& shown, const engine::Texture& image, const Distance& to,
                  int fade, const std::string& what) {
    int wrong = 0, rim = 0, undrawn = 0;
    const engine::RectInt drawn = shown.shownRect();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const engine::Color32 s = shown.GetPixel32(x, y), i = image.GetPixel32(x, y);
            const double d = to(x, y);
            bool ok = s.r == i.r && s.g == i.g && s.b == i.b;
            // With a fade of 0 this branch takes everything up to the radius and the rim branch is
            // never reached. With a fade of 8 it holds only at distance 0.
            if (d <= kRadius - fade) {
                ok = ok && s.a == i.a;
            } else if (d <= kRadius) {
                ok = ok && s.a <= i.a;
                rim += s.a > 0;
            } else {
                ok = ok && s.a == 0;
            }
            // A texel with alpha outside shownRect would hold paint that never reaches the screen,
            // so it is counted apart from wrong texels.
            undrawn += s.a > 0 && drawn.Intersect({x, y, 1, 1}).empty();
            // Every wrong texel is counted, but only the first five are printed, so a broken
            // stroke does not flood the log.
            if (!ok && ++wrong <= 5) {
                ADD_FAILURE() << what << ": texel (" << x << ", " << y << ") at " << d << " alpha "
                              << int(s.a) << " of " << int(i.a);
            }
        }
    }
    EXPECT_EQ(wrong, 0) << what;
    EXPECT_EQ(undrawn, 0) << what << ": painted texels outside the drawn part";
    // Without this a soft brush that painted no rim would pass, since alpha 0 also satisfies the
    // "at most the image's" rule.
    if (fade > 0) {
        EXPECT_GT(rim, 0) << what << ": no rim";
    }
}

// ---- The soft stroke on one layer -------------------------------------------

TEST(SoftStrokeTest, WhereTheBrushCoversFullyTheTexelsAreAHardBrushsAndTheRimFadesToNothing) {
    // The full part is 8 - 5 = 3 pixels in radius, which is the size given to the hard brush.
    constexpr int kFade = 5;
    PaintScene s;
    s.Region("Blush", {0, 0}, {2, 1});
    // Layers on one brush: the same stroke with a hard brush as wide as the
    // soft one's full part, and soft.
    const Blush hard = AddBlush(s, "Hard", RegionImage(kW, kH, 3), 0, kRadius - kFade);
    const Blush soft = AddBlush(s, "Soft", hard.image, kFade);
    const Blush coverage = AddBlush(s, "Coverage", Opaque(kW, kH, 4), kFade);
    s.salon->SetIsChanging(game::Category::Blush, true);
    // All three entries are changing at once, so a single stroke paints every layer and none of
    // them hides another.
    for (const Blush& b : {hard, soft, coverage}) {
        Pick(b, true);
    }
    s.Step();
    // The first pair stays in one place and gives a disc, the second gives a capsule. Spelling out
    // std::pair once lets the second element be bare braces.
    for (const auto& [from, to] : {std::pair{Vec2{20, 12}, Vec2{20, 12}}, {{20, 12}, {44, 20}}}) {
        SCOPED_TRACE(from == to ? "a first frame" : "a segment");
        s.Hold(AtPixel(from.x, from.y));
        s.Step();
        s.Hold(AtPixel(to.x, to.y));
        s.Step();

        int inside = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // An image texel with alpha 0 looks the same painted or not, so it cannot show
                // that the hard brush reached it and is left out.
                if (hard.shown().GetPixel32(x, y).a == hard.image->GetPixel32(x, y).a &&
                    hard.image->GetPixel32(x, y).a > 0) {
                    ++inside;
                    EXPECT_EQ(soft.shown().GetPixel32(x, y), hard.shown().GetPixel32(x, y))
                        << x << ", " << y;
                }
            }
        }
        // Guards against an empty comparison: a disc of radius 3 covers 29 texels, less those that
        // are transparent in the image.
        EXPECT_GT(inside, 20);

        // The rim's coverage by distance: never rising outward, from nearly
        // full where the full brush ends to 0 at the radius.
        const Distance d = ToSegment(int(from.x), int(from.y), int(to.x), int(to.y));
        std::vector<std::pair<double, int>> rim;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const double at = d(x, y);
                if (at > kRadius - kFade) {
                    rim.emplace_back(at, coverage.shown().GetPixel32(x, y).a);
                }
            }
        }
        // Sorting by distance turns the rim into a profile from the inside out, so neighbours in
        // the list can be compared.
        std::sort(rim.begin(), rim.end());
        for (std::size_t i = 1; i < rim.size(); ++i) {
            // Texels at the same distance are sorted by alpha, lowest first, which would look like
            // a rise. Only a real step outward is compared, and 1e-9 absorbs rounding in the
            // distances.
            if (rim[i].first > rim[i - 1].first + 1e-9) {
                EXPECT_LE(rim[i].second, rim[i - 1].second)
                    << "coverage rises from " << rim[i - 1].first << " to " << rim[i].first;
            }
        }
        ASSERT_FALSE(rim.empty());
        EXPECT_GT(rim.front().second, 200) << "just outside the full brush";
        for (const auto& [at, alpha] : rim) {
            if (at >= kRadius) {
                EXPECT_EQ(alpha, 0) << "at the radius and beyond, at " << at;
            } else if (at <= kRadius - kFade / 2.0) {
                EXPECT_GT(alpha, 0) << "in the rim's inner half, at " << at;
            }
        }
        // The stroke ends before the layers are wiped, so the next pair begins a new stroke on
        // empty layers.
        s.Release();
        s.Step();
        for (const Blush& b : {hard, soft, coverage}) {
            b.layer->SetCurrentTextureInvisible();
        }
    }
}

// ---- The layer rules, with a rim and without --------------------------------

struct SoftRules : ::testing::TestWithParam<int> {
    PaintScene s;
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can be used in a
    // member initializer.
    int fade = GetParam();
    void SetUp() override {
        // The 2 x 1 region matches the whole 64 x 32 image, so the collider does not cut off
        // strokes inside the texture.
        s.Region("Blush", {0, 0}, {2, 1});
        s.salon->SetIsChanging(game::Category::Blush, true);
    }
};

TEST_P(SoftRules, AFirstFrameAndALongSegmentPaintTheirShapeWithNoGap) {
    const Blush b = AddBlush(s, "Blush", RegionImage(kW, kH, 7), fade);
    Pick(b, true);
    s.Step();
    // Discards whatever was pending from setup, so the next take reports the first painted frame
    // alone. The expected box is (12, 2) with 17 x 17 texels, whatever the fade.
    b.shown().TakePendingUpload();
    s.Hold(AtPixel(20, 10));
    s.Step();
    ExpectStroke(b.shown(), *b.image, ToPoint(20, 10), fade, "first frame");
    EXPECT_EQ(b.shown().TakePendingUpload(),
              (engine::RectInt{20 - kRadius, 10 - kRadius, 2 * kRadius + 1, 2 * kRadius + 1}))
        << "only the work box goes up, as wide as a hard brush's";
    // One frame moves the brush about 44 pixels, far more than its width, so painting only at the
    // two ends would leave a gap.
    s.Hold(AtPixel(60, 28));
    s.Step();
    const Distance first = ToPoint(20, 10), segment = ToSegment(20, 10, 60, 28);
    ExpectStroke(
        b.shown(), *b.image, [&](int x, int y) { return std::min(first(x, y), segment(x, y)); },
        fade, "capsule");
}

TEST_P(SoftRules, HeldStillOrPassingOverItsOwnRimChangesNothing) {
    const Blush b = AddBlush(s, "Blush", RegionImage(kW, kH, 8), fade);
    Pick(b, true);
    s.Step();
    s.Hold(AtPixel(20, 10));
    s.Step();
    s.Hold(AtPixel(30, 10));
    s.Step();
    // A copy is needed because shown() refers to the live texture, which later frames would
    // change.
    const std::vector<engine::Color32> before(b.shown().pixels32().begin(),
                                              b.shown().pixels32().end());
    // Coverage must not add up: a rim that gained alpha on each frame or pass would grow darker
    // here and differ from the copy.
    s.Step(3);  // held still
    s.Hold(AtPixel(20, 10));
    s.Step();  // back along the same line
    EXPECT_TRUE(std::equal(before.begin(), before.end(), b.shown().pixels32().begin()));
}

TEST_P(SoftRules, ANewColourHidesTheOldUnderTheBrushAndTheirRimsShareTheImage) {
    const Blush a = AddBlush(s, "A", Opaque(kW, kH, 10), fade);
    const Blush b = AddBlush(s, "B", Opaque(kW, kH, 11), fade);
    // Never picked, so it is neither changing nor used. It lies under the same strokes and must
    // stay empty.
    const Blush unused = AddBlush(s, "Unused", Opaque(kW, kH, 12), fade);
    s.Step();
    unused.shown().TakePendingUpload();
    Pick(a, true);
    s.Hold(AtPixel(20, 10));
    s.Step();
    s.Hold(AtPixel(28, 12));
    s.Step();
    s.Release();
    s.Step();
    Pick(a, false);
    Pick(b, true);
    // B's centre is about 6.3 pixels from the end of A's stroke, so the two overlap within the
    // radius of 8.
    s.Hold(AtPixel(34, 14));
    s.Step();

    const Distance toA = ToSegment(20, 10, 28, 12), toB = ToPoint(34, 14);
    ExpectStroke(b.shown(), *b.image, toB, fade, "B");
    int wrong = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const int alphaA = a.shown().GetPixel32(x, y).a, alphaB = b.shown().GetPixel32(x, y).a;
            const double dA = toA(x, y), dB = toB(x, y);
            bool ok = true;
            // B's full part is tested first because it overrides whatever A had there. Where A has
            // only a rim and B does not cover fully, the share is not fixed and no check is made.
            if (dB <= kRadius - fade) {
                ok = alphaA == 0;  // under B's full brush A is gone
            } else if (dA <= kRadius - fade) {
                // Fully A, less B's rim: together they are the image (to a level).
                ok = alphaA + alphaB >= 254 && alphaA + alphaB <= 256;
            } else if (dA > kRadius) {
                ok = alphaA == 0;
            }
            wrong += !ok;
        }
    }
    EXPECT_EQ(wrong, 0);
    // A distance of 1e9 puts every texel beyond the brush, so all alphas must be 0. The fade of 0
    // skips the demand for a rim.
    ExpectStroke(
        unused.shown(), *unused.image, [](int, int) { return 1e9; }, 0, "never used");
    EXPECT_TRUE(unused.shown().TakePendingUpload().empty());
}

TEST_P(SoftRules, TheRimIsClippedAtTheTexturesEdges) {
    const Blush b = AddBlush(s, "Blush", RegionImage(kW, kH, 13), fade);
    Pick(b, true);
    s.Step();
    b.shown().TakePendingUpload();
    // The centre is one past the last texel (63, 31) on both axes. The 17-texel box starting at
    // (56, 24) is therefore cut to 8 x 8.
    s.Hold({1.0f, 0.5f});  // the box's maximum corner: pixel (64, 32)
    s.Step();
    ExpectStroke(b.shown(), *b.image, ToPoint(kW, kH), fade, "corner");
    EXPECT_EQ(b.shown().TakePendingUpload(),
              (engine::RectInt{kW - kRadius, kH - kRadius, kRadius, kRadius}));
}

TEST_P(SoftRules, ASkinToneErasesItsRimAsItPaintsIt) {
    // A separate scene is used because the fixture's own is set up for Blush.
    PaintScene t;
    t.Region("Skintone", {0, 0}, {2, 1});
    auto image = Opaque(kW, kH, 21);
    auto& tone = t.AddEntry<game::SkinToneNumber>("Tone2");
    auto& layer = t.AddLayer(game::Category::Skintone, "Skin2", image, kRadius);
    engine::Wire(layer, &game::PaintLayer::_skintoneNumber, &tone);
    layer._fadeWidth = fade;
    t.Step();
    tone.SetIsChangingThisSkintone(true);
    t.Hold(AtPixel(20, 10));
    t.Step();
    // Ending the stroke here makes the next one a disc at (26, 10). Otherwise the erasing would
    // run as a segment from (20, 10).
    t.Release();
    t.Step();
    tone.SetIsChangingThisSkintone(false);  // her own skin: the tone is brushed off
    t.Hold(AtPixel(26, 10));
    t.Step();
    const Distance painted = ToPoint(20, 10), erased = ToPoint(26, 10);
    int wrong = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const int alpha = Shown(layer).GetPixel32(x, y).a;
            const double dP = painted(x, y), dE = erased(x, y);
            bool ok = true;
            const int full = kRadius - fade;
            if (dE <= full || dP > kRadius) {
                ok = alpha == 0;
            } else if (dP <= full && dE > kRadius) {
                ok = alpha == 255;
            } else if (dP <= full && dE >= kRadius - fade / 2.0) {
                ok = alpha > 0;  // fully painted, only partly brushed off
            }
            wrong += !ok;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_P(SoftRules, AClosedGateLeavesTheLayerAlone) {
    const Blush b = AddBlush(s, "Blush", RegionImage(kW, kH, 14), fade);
    Pick(b, true);
    s.Step();
    s.Hold(AtPixel(10, 10));
    s.Step();
    b.shown().TakePendingUpload();
    // The brush stays held and moves on, so the closed gate is the only thing that can stop the
    // paint.
    s.salon->SetIsChanging(game::Category::Blush, false);
    s.Hold(AtPixel(40, 20));
    s.Step();
    EXPECT_TRUE(b.shown().TakePendingUpload().empty());
    ExpectStroke(b.shown(), *b.image, ToPoint(10, 10), fade, "first disc only");
}

// The values cover no rim, a rim around a full core, and a brush that is all rim, where only the
// centre is full.
INSTANTIATE_TEST_SUITE_P(HardAndSoft, SoftRules, ::testing::Values(0, 3, kRadius),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Parameter names may hold only letters, digits and underscores.
                             // These come out as HardEdge, Fade3 and Fade8.
                             return info.param == 0 ? std::string("HardEdge")
                                                    : "Fade" + std::to_string(info.param);
                         });

}  // namespace
