// Paint layers: what one stroke frame reveals or hides, per member and at the
// edges of a region.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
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

std::uint8_t AlphaOf(const engine::Texture& t, int x, int y) {
    return t.GetPixel32(x, y).a;
}

// Every pixel shows the image's alpha where `inside` holds, 0 elsewhere, and
// its colour is the image's everywhere; every pixel that shows lies in the
// part of the texture that is drawn.
void ExpectRevealed(const engine::Texture& shown, const engine::Texture& image,
                    const std::function<bool(int, int)>& inside, const std::string& what) {
    int wrong = 0, undrawn = 0;
    const engine::RectInt drawn = shown.shownRect();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const engine::Color32 s = shown.GetPixel32(x, y);
            const engine::Color32 i = image.GetPixel32(x, y);
            const std::uint8_t want = inside(x, y) ? i.a : 0;
            // A painted pixel counts as undrawn when its 1 by 1 box misses the drawn part. Hidden
            // pixels inside that part are allowed, since the part is a box and the paint is not.
            undrawn += s.a > 0 && drawn.Intersect({x, y, 1, 1}).empty();
            if (s.a != want || s.r != i.r || s.g != i.g || s.b != i.b) {
                if (++wrong <= 5) {
                    ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") alpha " << int(s.a)
                                  << ", want " << int(want);
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0) << what;
    EXPECT_EQ(undrawn, 0) << what << ": painted pixels outside the drawn part";
}

// Whole-number arithmetic, so the rim is exact: with r = 5, a pixel (3, 4) off the centre gives 25
// and is in, (4, 4) gives 32 and is out. The centre may lie off the texture.
auto Disc(int cx, int cy, int r) {
    return [=](int x, int y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// Projects the point onto the line, then clamps t so that the ends are round. For (45, 10) against
// the segment (10, 10) to (40, 10), t is 35 * 30 / 900 = 1.17, cut to 1, which leaves a distance
// of 5 to the end. A zero-length segment takes t = 0, which avoids dividing by zero and gives the
// distance to a.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double sx = bx - ax, sy = by - ay;
    const double len2 = sx * sx + sy * sy;
    double t = len2 > 0 ? ((px - ax) * sx + (py - ay) * sy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + sx * t), py - (ay + sy * t));
}

// The opaque image used where a test needs every revealed pixel to show.
std::shared_ptr<engine::Texture> Opaque(int w, int h, unsigned seed) {
    auto img = RegionImage(w, h, seed);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            engine::Color32 c = img->GetPixel32(x, y);
            // Only alpha 0 is raised, to 1; the others stay. The result need not be opaque in the
            // strict sense, but a nonzero alpha is now enough to tell a revealed pixel from a
            // hidden one.
            c.a = static_cast<std::uint8_t>(std::max<int>(c.a, 1));
            img->SetPixel32(x, y, c);
        }
    }
    return img;
}

// One blush layer of radius 5 over a 2 by 1 box centred on the origin. With the 64 by 32 image
// that is 32 pixels per unit both ways. Its category is open and its entry picked and used, so a
// test only has to move the brush and step.
struct BlushFixture : ::testing::Test {
    PaintScene s;
    engine::BoxCollider2D* region = nullptr;
    std::shared_ptr<engine::Texture> image = Opaque(kW, kH, 7);
    game::ColourEntry* entry = nullptr;
    game::PaintLayer* layer = nullptr;

    void SetUp() override {
        region = &s.Region("Blush", {0, 0}, {2, 1});
        entry = &s.AddEntry(game::Category::Blush, "Blush1");
        layer = &s.AddLayer(game::Category::Blush, "BlushLayer1", image, 5);
        engine::Wire(*layer, &game::PaintLayer::_colourEntry, entry);
        s.salon->SetIsChanging(game::Category::Blush, true);
        entry->SetIsChangingThis(true);
        entry->SetUsedThis(true);
        s.Step();  // start: copied and hidden
    }
    // Shown gives a const texture, but taking the pending upload changes it, hence the cast.
    engine::Texture& tex() { return const_cast<engine::Texture&>(Shown(*layer)); }
};

TEST_F(BlushFixture, StartsHiddenWithItsImageColoursOnASpriteOfItsOwn) {
    ExpectRevealed(
        tex(), *image, [](int, int) { return false; }, "after start");
    const auto& sprite = layer->gameObject().GetComponent<engine::SpriteRenderer>()->sprite();
    EXPECT_NE(sprite->texture(), image) << "a working copy, not the region image";
    EXPECT_EQ(sprite->rect(), (engine::Rect{0, 0, kW, kH}));
    EXPECT_EQ(sprite->pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(tex().filterMode(), engine::FilterMode::Bilinear);
    // Compared with an image built anew from the same seed, because a layer writing into the
    // shared image would change `image` itself.
    EXPECT_EQ(image->GetPixel32(3, 3).a, Opaque(kW, kH, 7)->GetPixel32(3, 3).a)
        << "the region image itself is never written";
}

TEST_F(BlushFixture, FirstFrameRevealsExactlyTheDiscRimIncludedAndUploadsOnlyItsBox) {
    // Drops the box left by the start, so the one read at the end belongs to the stroke alone.
    tex().TakePendingUpload();
    s.Hold(AtPixel(20, 10));
    s.Step();
    ExpectRevealed(tex(), *image, Disc(20, 10, 5), "first frame");
    EXPECT_NE(AlphaOf(tex(), 25, 10), 0) << "distance exactly r is inside";
    EXPECT_NE(AlphaOf(tex(), 23, 14), 0) << "3-4-5: distance exactly r";
    EXPECT_EQ(AlphaOf(tex(), 24, 14), 0);
    // 20 - 5 = 15 and 10 - 5 = 5, then 2 * 5 + 1 = 11 pixels each way, both rims included.
    EXPECT_EQ(tex().TakePendingUpload(), (engine::RectInt{15, 5, 11, 11}));
}

TEST_F(BlushFixture, ALongSegmentLeavesNoGap) {
    s.Hold(AtPixel(3, 3));
    s.Step();
    // About 62 pixels from the first point (57 across, 25 up), far more than the 10 that two discs
    // can bridge, so the pixels between show only if the segment itself is filled.
    s.Hold(AtPixel(60, 28));
    s.Step();
    ExpectRevealed(
        tex(), *image, [](int x, int y) { return SegmentDistance(x, y, 3, 3, 60, 28) <= 5.0; },
        "capsule");
}

TEST_F(BlushFixture, HeldStillWritesTheDiscAgainAndStillUploadsIt) {
    s.Hold(AtPixel(20, 10));
    s.Step();
    const std::vector<engine::Color32> before(tex().pixels32().begin(), tex().pixels32().end());
    const auto* spriteBefore =
        layer->gameObject().GetComponent<engine::SpriteRenderer>()->sprite().get();
    tex().TakePendingUpload();
    // The brush stays down where it was, so this frame's segment has no length. No pixel changes,
    // yet the same box must be handed over again.
    s.Step();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), tex().pixels32().begin()));
    EXPECT_EQ(tex().TakePendingUpload(), (engine::RectInt{15, 5, 11, 11}));
    EXPECT_NE(layer->gameObject().GetComponent<engine::SpriteRenderer>()->sprite().get(),
              spriteBefore)
        << "a new sprite after every upload";
}

TEST_F(BlushFixture, TheRightAndTopEdgesMapJustOutsideTheTexture) {
    tex().TakePendingUpload();
    s.Hold({1.0f, 0.5f});  // the box's maximum corner: pixel (64, 32)
    s.Step();
    ExpectRevealed(tex(), *image, Disc(kW, kH, 5), "corner disc");
    EXPECT_NE(AlphaOf(tex(), kW - 1, kH - 1), 0);
    // The disc's box would run from 59 to 69 across and 27 to 37 up; cut to the texture, 59 to 63
    // and 27 to 31 remain.
    EXPECT_EQ(tex().TakePendingUpload(), (engine::RectInt{kW - 5, kH - 5, 5, 5}));
}

// The last point on the layer's own region outlives the frames spent off it as long as the brush
// is down. The join is therefore the straight line from (10, 10) to (40, 20), and the two points
// between leave no trace.
TEST_F(BlushFixture, AStrokeThatLeavesTheRegionJoinsUpWhenItComesBack) {
    s.Region("Fard", {0, -2}, {2, 1});  // another region under the brush on the way
    s.Hold(AtPixel(10, 10));
    s.Step();
    s.Hold({0, -2});  // another region's tag
    s.Step();
    s.Hold({5, 5});  // no region at all
    s.Step();
    s.Hold(AtPixel(40, 20));
    s.Step();
    ExpectRevealed(
        tex(), *image, [](int x, int y) { return SegmentDistance(x, y, 10, 10, 40, 20) <= 5.0; },
        "joined");
}

TEST_F(BlushFixture, ANewDragStartsANewStroke) {
    s.Hold(AtPixel(10, 10));
    s.Step();
    // The release needs a step of its own: without it the layer would see the brush down on both
    // frames and join the points.
    s.Release();
    s.Step();  // the layer sees the tool let go
    s.Hold(AtPixel(40, 20));
    s.Step();
    const auto a = Disc(10, 10, 5), b = Disc(40, 20, 5);
    ExpectRevealed(
        tex(), *image, [&](int x, int y) { return a(x, y) || b(x, y); }, "two discs");
}

TEST_F(BlushFixture, HiddenWhileHeldContinuesWithACapsuleOnAClearLayer) {
    s.Hold(AtPixel(10, 10));
    s.Step();
    // Hiding clears the pixels but keeps the stroke's last point, so the next frame runs from (10,
    // 10) again and the first disc comes back as the capsule's end.
    layer->SetCurrentTextureInvisible();
    ExpectRevealed(
        tex(), *image, [](int, int) { return false; }, "hidden");
    s.Hold(AtPixel(40, 10));
    s.Step();
    ExpectRevealed(
        tex(), *image, [](int x, int y) { return SegmentDistance(x, y, 10, 10, 40, 10) <= 5.0; },
        "continued");
}

TEST_F(BlushFixture, AClosedGateLeavesTheLayerAlone) {
    s.Hold(AtPixel(10, 10));
    s.Step();
    tex().TakePendingUpload();
    s.salon->SetIsChanging(game::Category::Blush, false);
    s.Hold(AtPixel(40, 20));
    s.Step();
    EXPECT_TRUE(tex().TakePendingUpload().empty()) << "nothing written, nothing uploaded";
    // The other way for the gate to close: the category is open, but the entry is neither picked
    // nor used. The brush is still held at (40, 20), so an open gate would paint.
    s.salon->SetIsChanging(game::Category::Blush, true);
    entry->SetIsChangingThis(false);
    entry->SetUsedThis(false);
    s.Step();
    EXPECT_TRUE(tex().TakePendingUpload().empty());
    ExpectRevealed(tex(), *image, Disc(10, 10, 5), "first disc only");
}

TEST(PaintLayerTest, ABoxOutOfTheImageAspectMapsWithTwoScales) {
    PaintScene s;
    s.Region("Blush", {0, 0}, {4, 4});  // 64 x 32 over 4 x 4: 16 px/unit across, 8 up
    auto image = Opaque(kW, kH, 3);
    auto& entry = s.AddEntry(game::Category::Blush, "Blush1");
    auto& layer = s.AddLayer(game::Category::Blush, "Layer", image, 3);
    engine::Wire(layer, &game::PaintLayer::_colourEntry, &entry);
    s.salon->SetIsChanging(game::Category::Blush, true);
    entry.SetIsChangingThis(true);
    s.Step();
    s.Hold({0.5f, 1.0f});  // (0.5 + 2) * 16 = 40, (1 + 2) * 8 = 24
    s.Step();
    // The radius counts pixels, not units, so the mark is round in the image, though on the square
    // box it reaches 3/16 of a unit sideways and 3/8 up from its centre.
    ExpectRevealed(Shown(layer), *image, Disc(40, 24, 3), "non-aspect");
}

TEST(PaintLayerTest, ANewColourHidesTheOldUnderTheBrushAndAnUnusedOneIsUntouched) {
    PaintScene s;
    s.Region("Blush", {0, 0}, {2, 1});
    std::vector<game::ColourEntry*> entries;
    std::vector<game::PaintLayer*> layers;
    std::vector<std::shared_ptr<engine::Texture>> images;
    for (int i = 0; i < 3; ++i) {
        images.push_back(Opaque(kW, kH, 10 + i));
        entries.push_back(&s.AddEntry(game::Category::Blush, "Blush" + std::to_string(i + 1)));
        layers.push_back(
            &s.AddLayer(game::Category::Blush, "Layer" + std::to_string(i + 1), images[i], 5));
        layers[i]->_colourEntry = entries[i];
    }
    s.salon->SetIsChanging(game::Category::Blush, true);
    s.Step();
    auto& unused = const_cast<engine::Texture&>(Shown(*layers[2]));
    // Empties the box now, so that a later write to the third layer shows up at the end.
    unused.TakePendingUpload();
    const auto* unusedSprite =
        layers[2]->gameObject().GetComponent<engine::SpriteRenderer>()->sprite().get();

    // Colour A.
    entries[0]->SetIsChangingThis(true);
    entries[0]->SetUsedThis(true);
    s.Hold(AtPixel(20, 10));
    s.Step();
    // Ends A's stroke, so B's begins with a plain disc rather than a segment from (20, 10).
    s.Release();
    s.Step();
    // Colour B, overlapping A's disc.
    entries[0]->SetIsChangingThis(false);
    // A stays used, so its layer still runs and erases where B paints. The centres are about 6
    // pixels apart with radius 5 each, so the discs overlap.
    entries[1]->SetIsChangingThis(true);
    entries[1]->SetUsedThis(true);
    s.Hold(AtPixel(26, 12));
    s.Step();
    s.Hold(AtPixel(31, 13));  // and on along a segment
    s.Step();

    const auto a = Disc(20, 10, 5);
    const auto b = [](int x, int y) { return SegmentDistance(x, y, 26, 12, 31, 13) <= 5.0; };
    ExpectRevealed(
        Shown(*layers[0]), *images[0], [&](int x, int y) { return a(x, y) && !b(x, y); },
        "A under B");
    ExpectRevealed(Shown(*layers[1]), *images[1], b, "B");
    ExpectRevealed(
        unused, *images[2], [](int, int) { return false; }, "never used");
    EXPECT_TRUE(unused.TakePendingUpload().empty());
    EXPECT_EQ(layers[2]->gameObject().GetComponent<engine::SpriteRenderer>()->sprite().get(),
              unusedSprite);
}

// The thin members: each runs behind its own gate, follows its own tool and
// paints only on its own region tag.
struct Member {
    const char* name;
    const char* region;  // the tag it paints on
    bool lipstick;
    // Builds the layer (and its entry, changing) and returns it.
    std::function<game::PaintLayer&(PaintScene&, std::shared_ptr<engine::Texture>)> make;
    std::function<void(game::MakeupSalonManager&, bool)> gate;
};

// Takes the layer's field and the entry's setter as member pointers, so the wiring is written
// once. The lambdas copy what they capture, as they run long after this call has returned; `name`
// and `region` are kept as bare pointers, so they must be string literals or live as long.
template <class Layer, class Entry>
Member ColourMember(const char* name, const char* region, Entry* Layer::*field,
                    void (Entry::*select)(bool), game::Category category, bool lipstick = false) {
    return {name, region, lipstick,
            [=](PaintScene& s, std::shared_ptr<engine::Texture> img) -> game::PaintLayer& {
                auto& entry = s.AddEntry(category, std::string(name) + "Entry");
                (entry.*select)(true);
                auto& layer = s.AddLayer(category, name, std::move(img), 4);
                layer.*field = &entry;
                return layer;
            },
            [=](game::MakeupSalonManager& salon, bool on) { salon.SetIsChanging(category, on); }};
}

const std::vector<Member>& Members() {
    using M = game::MakeupSalonManager;
    // Built once and kept until the program ends, so the addresses are stable; the test below
    // tells members apart by address.
    static const std::vector<Member> members = {
        ColourMember("Blush", "Blush", &game::PaintLayer::_colourEntry,
                     &game::ColourEntry::SetIsChangingThis, game::Category::Blush),
        ColourMember("Eyelashes", "Eyelashes", &game::PaintLayer::_colourEntry,
                     &game::ColourEntry::SetIsChangingThis, game::Category::Eyelashes),
        ColourMember("Eyeliner", "Eyeliner", &game::PaintLayer::_colourEntry,
                     &game::ColourEntry::SetIsChangingThis, game::Category::Eyeliner),
        // It lies on the eyeliner region.
        ColourMember("Glitter", "Eyeliner", &game::PaintLayer::_colourEntry,
                     &game::ColourEntry::SetIsChangingThis, game::Category::GlitterEyeliner),
        ColourMember("Fard", "Fard", &game::PaintLayer::_colourEntry,
                     &game::ColourEntry::SetIsChangingThis, game::Category::Eyeshadow),
        ColourMember("Lipstick", "Lipstick", &game::PaintLayer::_colourEntry,
                     &game::ColourEntry::SetIsChangingThis, game::Category::Lipstick, true),
        {"Gloss", "Gloss", false,
         [](PaintScene& s, std::shared_ptr<engine::Texture> img) -> game::PaintLayer& {
             return s.AddLayer(game::Category::Gloss, "Gloss", std::move(img), 4);
         },
         [](M& salon, bool on) { salon.SetIsChanging(game::Category::Gloss, on); }},
    };
    return members;
}

// The cases that must paint nothing come first, on a clean layer. All use the same point, so the
// single disc at the end also shows that none of them left paint elsewhere.
TEST(PaintLayerMembersTest, EachPaintsBehindItsGateWithItsToolOnItsRegion) {
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        PaintScene s;
        engine::BoxCollider2D& own = s.Region(m.region, {0, 0}, {2, 1});
        // Same place, another tag: fard for the blush member, blush for the rest. The region made
        // first wins while both are enabled, so switching `own` off is what puts the other one
        // under the brush.
        engine::BoxCollider2D& wrong =
            s.Region(std::string(m.region) == "Blush" ? "Fard" : "Blush", {0, 0}, {2, 1});
        auto image = Opaque(kW, kH, 5);
        game::PaintLayer& layer = m.make(s, image);
        game::BrushTool& tool = m.lipstick ? static_cast<game::BrushTool&>(*s.lipstick) : *s.brush;
        game::BrushTool& otherTool =
            m.lipstick ? static_cast<game::BrushTool&>(*s.brush) : *s.lipstick;
        s.Step();
        auto& tex = const_cast<engine::Texture&>(Shown(layer));
        tex.TakePendingUpload();

        // Gate closed (every other category is being changed instead).
        for (const Member& other : Members()) {
            // Opens every category in the list but this member's. Eyeliner and glitter share a
            // region tag, so only the category can tell them apart here.
            other.gate(*s.salon, &other != &m);
        }
        PaintScene::Hold(tool, AtPixel(20, 10));
        s.Step();
        EXPECT_TRUE(tex.TakePendingUpload().empty()) << "gate closed";

        // From here on this member's gate alone is open, so the empty uploads below are due to the
        // tool or the region, not the gate.
        for (const Member& other : Members()) {
            other.gate(*s.salon, &other == &m);
        }
        // The other tool does not paint this layer.
        tool.SetIsUsingBrush(false);
        PaintScene::Hold(otherTool, AtPixel(20, 10));
        s.Step();
        EXPECT_TRUE(tex.TakePendingUpload().empty()) << "other tool";
        otherTool.SetIsUsingBrush(false);

        // Over another region's tag: nothing.
        own.SetEnabled(false);
        PaintScene::Hold(tool, AtPixel(20, 10));
        s.Step();
        EXPECT_TRUE(tex.TakePendingUpload().empty()) << "other region";

        own.SetEnabled(true);
        wrong.SetEnabled(false);
        // The right tool is still held from the case above, so this first frame over the right
        // region starts the stroke: one disc, no segment.
        s.Step();
        ExpectRevealed(tex, *image, Disc(20, 10, 4), m.name);
    }
}

// Blush and skin tones paint at the tool's local position, the other members
// at its world position; erasing always takes the local one.
TEST(PaintLayerMembersTest, LocalOrWorldPointOfTheTool) {
    PaintScene s;
    engine::GameObject& holder = s.scene->CreateObject("BrushHolder");
    holder.transform().SetLocalPosition({0.5f, 0.25f, 0});  // 16 and 8 pixels
    s.brush->gameObject().SetParent(&holder);
    engine::BoxCollider2D& blushRegion = s.Region("Blush", {0, 0}, {2, 1});
    engine::BoxCollider2D& lashRegion = s.Region("Eyelashes", {0, 0}, {2, 1});
    auto image = Opaque(kW, kH, 9);

    auto& blushEntry = s.AddEntry(game::Category::Blush, "Blush1");
    blushEntry.SetIsChangingThis(true);
    auto& blush = s.AddLayer(game::Category::Blush, "Blush", image, 3);
    blush._colourEntry = &blushEntry;
    auto& lashEntry = s.AddEntry(game::Category::Eyelashes, "Lash1");
    lashEntry.SetIsChangingThis(true);
    auto& lash = s.AddLayer(game::Category::Eyelashes, "Lash", image, 3);
    lash._colourEntry = &lashEntry;
    s.Step();

    s.salon->SetIsChanging(game::Category::Blush, true);
    // The two regions lie in the same place; leaving just one enabled makes sure that the point
    // hits that tag. Local and world points both fall inside the box, so the place of the disc
    // tells which one was used.
    lashRegion.SetEnabled(false);
    s.Hold(AtPixel(20, 10));  // local; world is 16, 8 pixels further
    s.Step();
    ExpectRevealed(Shown(blush), *image, Disc(20, 10, 3), "blush: local");

    s.Release();
    s.Step();
    s.salon->SetIsChanging(game::Category::Blush, false);
    s.salon->SetIsChanging(game::Category::Eyelashes, true);
    blushRegion.SetEnabled(false);
    lashRegion.SetEnabled(true);
    s.Hold(AtPixel(20, 10));
    s.Step();
    ExpectRevealed(Shown(lash), *image, Disc(36, 18, 3), "eyelashes: world");

    // Erasing the eyelashes looks for the local point on the "Eyelashes" tag.
    s.Release();
    lash.EraseCurrentTexture();  // released: only ends the stroke
    s.Hold(AtPixel(36, 18));
    // Called directly, with no step in between: the entry is still picked, so a step would paint.
    // The local point (36, 18) lies on the paint, while the world point, (52, 26), is clear of it,
    // so an erase at the wrong one would leave the disc.
    lash.EraseCurrentTexture();
    ExpectRevealed(
        Shown(lash), *image, [](int, int) { return false; }, "erased at local point");
}

// Moves the brush in the normal step; created after the layers, so the
// normal-step layers have already read the old position.
class MoveBrushInUpdate : public engine::Behaviour {
  public:
    game::BrushTool* brush = nullptr;
    Vec2 to;
    bool armed = false;
    void Update() override {
        // Moves once per arming, so later steps leave the brush where Hold puts it.
        if (armed) {
            brush->transform().SetLocalPosition({to.x, to.y, 0});
            armed = false;
        }
    }
};

TEST(SkinToneLayerTest, PaintsThePickedToneErasesTheOthersInTheLateStep) {
    PaintScene s;
    s.Region("Skintone", {0, 0}, {2, 1});
    auto image2 = Opaque(kW, kH, 21), image3 = Opaque(kW, kH, 22);
    auto& tone2 = s.AddEntry<game::SkinToneNumber>("Tone2");
    auto& tone3 = s.AddEntry<game::SkinToneNumber>("Tone3");
    auto& layer2 = s.AddLayer(game::Category::Skintone, "Skin2", image2, 4);
    layer2._skintoneNumber = &tone2;
    auto& layer3 = s.AddLayer(game::Category::Skintone, "Skin3", image3, 4);
    layer3._skintoneNumber = &tone3;
    auto& mover = s.scene->CreateObject("Mover").AddComponent<MoveBrushInUpdate>();
    mover.brush = s.brush;
    s.salon->SetIsChanging(game::Category::Hair, true);  // whatever category is picked
    s.Step();
    EXPECT_TRUE(Shown(layer2).shownRect().empty()) << "a hidden layer is not drawn";

    tone2.SetIsChangingThisSkintone(true);
    // The brush starts at (10, 10) and is moved during the step. A layer painting in the normal
    // step would leave its disc there, so the single disc at (20, 10) shows that skin layers paint
    // in the late one.
    s.Hold(AtPixel(10, 10));
    mover.to = AtPixel(20, 10);
    mover.armed = true;  // the late step sees the brush where the normal step left it
    s.Step();
    ExpectRevealed(Shown(layer2), *image2, Disc(20, 10, 4), "tone 2");

    s.Release();
    s.Step();
    tone2.SetIsChangingThisSkintone(false);
    tone3.SetIsChangingThisSkintone(true);
    s.Hold(AtPixel(24, 10));
    s.Step();
    // The centres are 4 apart with radius 4, so tone 3's disc covers part of tone 2's and the
    // erased part can be seen.
    const auto first = Disc(20, 10, 4), second = Disc(24, 10, 4);
    ExpectRevealed(
        Shown(layer2), *image2, [&](int x, int y) { return first(x, y) && !second(x, y); },
        "tone 2 erased under tone 3");
    ExpectRevealed(Shown(layer3), *image3, second, "tone 3");
    // Tone 3's layer erased under tone 2's stroke before it ever showed:
    // erasing widened nothing, and only its own disc is drawn.
    EXPECT_EQ(Shown(layer3).shownRect(), (engine::RectInt{20, 6, 9, 9}));

    s.Release();
    s.Step();
    tone3.SetIsChangingThisSkintone(false);  // tone 1: every skin layer erases
    // Reaches both earlier discs, from x = 14 to 22, and neither tone is picked, so it only takes
    // away.
    s.Hold(AtPixel(18, 10));
    s.Step();
    const auto third = Disc(18, 10, 4);
    ExpectRevealed(
        Shown(layer2), *image2,
        [&](int x, int y) { return first(x, y) && !second(x, y) && !third(x, y); },
        "tone 1 on tone 2");
    ExpectRevealed(
        Shown(layer3), *image3, [&](int x, int y) { return second(x, y) && !third(x, y); },
        "tone 1 on tone 3");
    // Hiding must empty the drawn part too, though tone 3 still had paint left.
    layer3.SetCurrentTextureInvisible();
    EXPECT_TRUE(Shown(layer3).shownRect().empty());
}

TEST(PaintLayerTest, ALayerWithoutAnImageSaysSoAndDoesNothing) {
    PaintScene s;
    s.Region("Blush", {0, 0}, {2, 1});
    // Put together by hand, field by field, because AddLayer takes an image. Everything else is
    // set up to paint, so the missing sprite alone stops the layer.
    engine::GameObject& o = s.scene->CreateObject("Broken");
    o.AddComponent<engine::SpriteRenderer>();  // no sprite
    auto& entry = s.AddEntry(game::Category::Blush, "Blush1");
    entry.SetIsChangingThis(true);
    auto& layer = o.AddComponent<game::PaintLayer>(game::Category::Blush);
    engine::Wire(layer, &game::PaintLayer::_makeupSalonManager, s.salon);
    engine::Wire(layer, &game::PaintLayer::_movingObject, s.brush);
    engine::Wire(layer, &game::PaintLayer::_colourEntry, &entry);
    s.salon->SetIsChanging(game::Category::Blush, true);
    s.Hold(AtPixel(10, 10));
    s.Step(2);
    layer.SetCurrentTextureInvisible();
    bool logged = false;
    for (const auto& line : s.engine.log().Lines()) {
        // The object's name and the phrase must be on one line, so changing the log text breaks
        // this test.
        logged |= line.find("Broken") != std::string::npos &&
                  line.find("no region image") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    EXPECT_EQ(o.GetComponent<engine::SpriteRenderer>()->sprite(), nullptr);
}

TEST(PaintLayerTest, AZeroSizeRegionPaintsNothingOutsideTheTexture) {
    PaintScene s;
    s.Region("Blush", {0, 0}, {0, 0});
    auto image = Opaque(8, 8, 1);
    auto& entry = s.AddEntry(game::Category::Blush, "Blush1");
    entry.SetIsChangingThis(true);
    auto& layer = s.AddLayer(game::Category::Blush, "Layer", image, 2);
    engine::Wire(layer, &game::PaintLayer::_colourEntry, &entry);
    s.salon->SetIsChanging(game::Category::Blush, true);
    s.Step();
    s.Hold({0, 0});  // the box's only point: 0 x infinity, no number
    // The second step also runs the frame in which the brush was already down. Which pixels end up
    // painted is left open; the test asks only that both frames finish with the texture in place.
    s.Step(2);
    EXPECT_EQ(Shown(layer).width(), 8);  // still there, no fault under the sanitizers
}

}  // namespace

namespace {

TEST_F(BlushFixture, ACopiedLayerStartsAStrokeAndATextureOfItsOwn) {
    s.Hold(AtPixel(10, 10));
    s.Step();
    // Copied mid-stroke; the copy's renderer is given the region image, as a
    // scene would. It takes the scene values, not the stroke in progress.
    engine::GameObject& copy = s.scene->Instantiate(layer->gameObject());
    copy.GetComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Whole(image));
    auto* twin = copy.GetComponent<game::PaintLayer>();
    ASSERT_NE(twin, nullptr);
    twin->SetCurrentTextureInvisible();  // before its start: nothing of the original's is touched
    EXPECT_NE(Shown(*layer).GetPixel32(10, 10).a, 0);
    // Both layers follow the same brush and share one entry, so this step moves both: the original
    // goes on from (10, 10), while the copy, in its first step, has no earlier point and gives a
    // plain disc.
    s.Hold(AtPixel(40, 20));
    s.Step();
    EXPECT_NE(&Shown(*twin), &Shown(*layer));
    // The set-up values do come across: the radius, and the entry as the same object rather than a
    // copy.
    EXPECT_EQ(twin->_brushSize, 5);
    EXPECT_EQ(twin->_colourEntry, entry);
    ExpectRevealed(
        Shown(*layer), *image,
        [](int x, int y) { return SegmentDistance(x, y, 10, 10, 40, 20) <= 5.0; }, "original");
    ExpectRevealed(Shown(*twin), *image, Disc(40, 20, 5), "copy: a first frame");
}

}  // namespace
