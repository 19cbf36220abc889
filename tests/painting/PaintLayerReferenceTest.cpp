// The game's paint layers against the plain whole-image form of the same
// algorithm, over randomised strokes, category and colour changes and hides:
// every pixel, after every frame, bit for bit; and what changed is always
// inside what the layer hands to the renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "PaintScene.h"
#include "ReferencePaintLayer.h"
#include "platform/core/Fields.h"

using engine::Vec2;
using painting_test::PaintScene;
using painting_test::ReferencePaintLayer;
using painting_test::RegionImage;

namespace {

// One layer beside its reference twin. Both pointers are borrowed from objects in the scene.
// `previous` holds the pixels of the last comparison and is empty until the first, so that one
// counts no change.
struct Pair {
    std::string name;
    game::PaintLayer* layer;
    ReferencePaintLayer* reference;
    std::vector<engine::Color32> previous;
    int revealedFrames = 0;  // frames in which some pixel became visible
    int hiddenFrames = 0;    // ... or hidden again
    int strokeFrames = 0;    // frames that handed a box to the renderer
};

// Half-open on the right and top: a box {15, 5, 11, 11} holds x from 15 to 25, not 26, and an
// empty box holds nothing.
bool Inside(engine::RectInt r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

// The constructor builds the scene and compares it once; Run then draws one frame of input, steps
// and compares every pair; ExpectExercised reads the counters last. All layers share one brush and
// one salon. The seed fixes both the images and the input, so a failing frame can be repeated with
// the same standard library, but adding or moving a random draw turns a seed into a different run.
class ReferenceRun {
  public:
    explicit ReferenceRun(unsigned seed) : rng_(seed) {
        // The brush's parent is off the origin: local and world points differ.
        engine::GameObject& holder = s_.scene->CreateObject("BrushHolder");
        holder.transform().SetLocalPosition({0.031f, -0.017f, 0});
        s_.brush->gameObject().SetParent(&holder);

        // Regions of odd sizes and aspect ratios, partly overlapping; the
        // first created wins where they overlap.
        boxes_.push_back(&s_.Region("Blush", {0.2f, -0.1f}, {1.3f, 0.9f}));
        boxes_.push_back(&s_.Region("Eyelashes", {0.5f, 0.2f}, {0.9f, 1.1f}));
        boxes_.push_back(&s_.Region("Gloss", {-0.4f, 0.3f}, {1.0f, 0.7f}));
        boxes_.push_back(&s_.Region("Eyeliner", {-0.5f, -0.45f}, {0.7f, 0.33f}));
        // RandomInput finds a category's region by its index here, so the push order must match
        // its switch. The skin box comes last because it covers the other four: x from -1.1 to 1.1
        // and y from -0.8 to 0.8. Created before them, it would win everywhere.
        boxes_.push_back(&s_.Region("Skintone", {0, 0}, {2.2f, 1.6f}));

        blushA_ = &s_.AddEntry(game::Category::Blush, "BlushA");
        blushB_ = &s_.AddEntry(game::Category::Blush, "BlushB");
        lash_ = &s_.AddEntry(game::Category::Eyelashes, "Lash");
        glitter_ = &s_.AddEntry(game::Category::GlitterEyeliner, "Glitter");
        tone2_ = &s_.AddEntry<game::SkinToneNumber>("Tone2");
        tone3_ = &s_.AddEntry<game::SkinToneNumber>("Tone3");
        game::MakeupSalonManager& salon = *s_.salon;

        for (auto [entry, r] : {std::pair{blushA_, 3}, std::pair{blushB_, 4}}) {
            auto image = RegionImage(37, 23, seed + r);
            auto& layer = s_.AddLayer(game::Category::Blush, "Blush" + std::to_string(r), image, r);
            engine::Wire(layer, &game::PaintLayer::_colourEntry, entry);
            Add(layer, image,
                {s_.brush, r, "Blush", "Blush", false, false,
                 [&salon, entry] {
                     // Both flags count: a colour that was used but is no longer picked must still
                     // run, or it would not be hidden under the new one. A colour neither picked
                     // nor used stays out.
                     return salon.IsChanging(game::Category::Blush) &&
                            (entry->IsChangingThis() || entry->UsedThis());
                 },
                 false, [entry] { return entry->IsChangingThis(); }});
        }
        {
            auto image = RegionImage(29, 31, seed + 10);
            auto& layer = s_.AddLayer(game::Category::Eyelashes, "Lash", image, 2);
            engine::Wire(layer, &game::PaintLayer::_colourEntry, lash_);
            Add(layer, image,
                {s_.brush, 2, "Eyelashes", "Eyelashes", true, false,
                 [&salon, this] {
                     return salon.IsChanging(game::Category::Eyelashes) &&
                            (lash_->IsChangingThis() || lash_->UsedThis());
                 },
                 false, [this] { return lash_->IsChangingThis(); }});
        }
        {
            auto image = RegionImage(41, 17, seed + 11);
            auto& layer = s_.AddLayer(game::Category::GlitterEyeliner, "Glitter", image, 3);
            engine::Wire(layer, &game::PaintLayer::_colourEntry, glitter_);
            Add(layer, image,
                {s_.brush, 3, "Glitter", "Eyeliner", true, false,
                 [&salon, this] {
                     return salon.IsChanging(game::Category::GlitterEyeliner) &&
                            (glitter_->IsChangingThis() || glitter_->UsedThis());
                 },
                 false, [this] { return glitter_->IsChangingThis(); }});
        }
        {
            // Radius 0: only the pixel under the point.
            auto image = RegionImage(30, 21, seed + 12);
            auto& layer = s_.AddLayer(game::Category::Gloss, "Gloss", image, 0);
            Add(layer, image,
                {s_.brush, 0, "Gloss", "Gloss", true, false,
                 [&salon] { return salon.IsChanging(game::Category::Gloss); }, false,
                 [] { return true; }});
        }
        for (auto [entry, r] : {std::pair{tone2_, 5}, std::pair{tone3_, 1}}) {
            auto image = RegionImage(44, 32, seed + 20 + r);
            auto& layer =
                s_.AddLayer(game::Category::Skintone, "Skin" + std::to_string(r), image, r);
            engine::Wire(layer, &game::PaintLayer::_skintoneNumber, entry);
            // The condition is the tone's own flag, with no salon category in it, so the skin
            // layers take part whatever category is open. When neither tone is picked, both erase
            // under the brush.
            Add(layer, image,
                {s_.brush, r, "Skintone", "Skintone", false, true,
                 [entry] { return entry->IsChangingThisSkintone(); }, true, [] { return true; }});
        }
        // The layers need one step to start, that is to copy their image and hide it. Comparing as
        // frame 0 then fills `previous`, so changes are counted from frame 1 on.
        s_.Step();
        for (Pair& p : pairs_) {
            Compare(p, 0);
        }
    }

    void Run(int frames) {
        // A fatal assertion only returns from Compare, so the loop has to ask for the failure
        // itself. Without the check, one wrong pixel could be reported again on each later frame.
        for (int frame = 1; frame <= frames && !::testing::Test::HasFatalFailure(); ++frame) {
            RandomInput();
            s_.Step();
            for (Pair& p : pairs_) {
                Compare(p, frame);
            }
        }
    }

    // The run must have painted and hidden on every layer, or it proves little.
    void ExpectExercised() const {
        for (const Pair& p : pairs_) {
            // These minimums go with the 4000 frames of the test below; a shorter run or rarer
            // events in RandomInput can fall under them with the layers still right.
            EXPECT_GE(p.strokeFrames, 50) << p.name;
            EXPECT_GE(p.revealedFrames, 10) << p.name;
            EXPECT_GE(p.hiddenFrames, 2) << p.name;
        }
    }

  private:
    void Add(game::PaintLayer& layer, std::shared_ptr<engine::Texture> image,
             ReferencePaintLayer::Setup setup) {
        engine::GameObject& o = s_.scene->CreateObject(layer.gameObject().name() + "Reference");
        o.AddComponent<engine::SpriteRenderer>().SetSprite(engine::Sprite::Whole(std::move(image)));
        auto& reference = o.AddComponent<ReferencePaintLayer>(std::move(setup));
        pairs_.push_back({layer.gameObject().name(), &layer, &reference, {}});
    }

    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    // Both bounds are inclusive, hence n - 1: Pick(5) gives 0 to 4. n must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void RandomInput() {
        game::MovingBrush& brush = *s_.brush;
        if (Chance(0.06)) {
            brush.SetIsUsingBrush(!brush.IsUsingBrush());
        }
        engine::Vec3 p = brush.transform().localPosition();
        // One draw picks the kind of move: 70% a small step, 10% a jump near a region, 2%
        // anywhere, 4% onto a corner, and the remaining 14% leave the brush where it is.
        const double move = Uniform(0, 1);
        if (move < 0.7) {
            p.x += Uniform(-0.04f, 0.04f);
            p.y += Uniform(-0.04f, 0.04f);
        } else if (move < 0.8) {
            // Somewhere over a region, mostly the one being painted, or just off it.
            const int region = Chance(0.75) ? category_ : Pick(static_cast<int>(boxes_.size()));
            const engine::Bounds2D b = boxes_[region]->bounds();
            // The bounds are in world terms but p is set as a local position, so the point lands
            // off by the holder's 0.031 and -0.017, well within the 0.1 margin. Braces evaluate
            // left to right, so x is drawn before y.
            p = {Uniform(b.min.x - 0.1f, b.max.x + 0.1f), Uniform(b.min.y - 0.1f, b.max.y + 0.1f),
                 0};
        } else if (move < 0.82) {
            p = {Uniform(-1.4f, 1.4f), Uniform(-1.0f, 1.0f), 0};
        } else if (move < 0.86) {
            // Exactly on a region's corner (in world terms).
            const engine::Bounds2D b = boxes_[Pick(static_cast<int>(boxes_.size()))]->bounds();
            const Vec2 corner{Chance(0.5) ? b.max.x : b.min.x, Chance(0.5) ? b.max.y : b.min.y};
            brush.transform().SetPosition({corner.x, corner.y, 0});
            // Read back as a local point because the common SetLocalPosition below writes p; the
            // old p would undo the move to the corner.
            p = brush.transform().localPosition();
        }
        brush.transform().SetLocalPosition(p);

        game::MakeupSalonManager& salon = *s_.salon;
        if (Chance(0.08)) {
            salon.SetIsChanging(game::Category::Blush, false);
            salon.SetIsChanging(game::Category::Eyelashes, false);
            salon.SetIsChanging(game::Category::GlitterEyeliner, false);
            salon.SetIsChanging(game::Category::Gloss, false);
            salon.SetIsChanging(game::Category::Hair, false);
            // The region of each category is boxes_[category_] (hair: skin).
            category_ = Pick(5);
            switch (category_) {
                case 0:
                    salon.SetIsChanging(game::Category::Blush, true);
                    break;
                case 1:
                    salon.SetIsChanging(game::Category::Eyelashes, true);
                    break;
                case 2:
                    salon.SetIsChanging(game::Category::Gloss, true);
                    break;
                case 3:
                    salon.SetIsChanging(game::Category::GlitterEyeliner, true);
                    break;
                default:
                    salon.SetIsChanging(game::Category::Hair, true);
            }
        }
        if (Chance(0.1)) {
            switch (Pick(4)) {
                case 0:  // tap colour A or B
                case 1: {
                    // Both are deselected first, so at most one colour is picked. The other keeps
                    // its used flag, which holds its gate open and lets it be erased under the new
                    // one.
                    game::ColourEntry* picked = Pick(2) == 0 ? blushA_ : blushB_;
                    blushA_->SetIsChangingThis(false);
                    blushB_->SetIsChangingThis(false);
                    picked->SetIsChangingThis(true);
                    picked->SetUsedThis(true);
                    break;
                }
                case 2:  // palette deselect
                    blushA_->SetIsChangingThis(false);
                    blushB_->SetIsChangingThis(false);
                    break;
                default:  // removal: used flags cleared
                    // The picked flag stays, so a colour still picked goes on painting, while one
                    // that was only used drops out.
                    blushA_->SetUsedThis(false);
                    blushB_->SetUsedThis(false);
            }
        }
        if (Chance(0.1)) {
            // Two separate draws give every mix: 35% used but not picked, which erases, and 15%
            // neither, which closes the gate.
            lash_->SetIsChangingThis(Chance(0.5));
            lash_->SetUsedThis(Chance(0.7));
        }
        if (Chance(0.1)) {
            glitter_->SetIsChangingThis(Chance(0.5));
            glitter_->SetUsedThis(Chance(0.7));
        }
        if (Chance(0.06)) {
            // 0 picks neither tone, so both skin layers erase; 1 picks tone2_ and 2 picks tone3_.
            const int tone = Pick(3);
            tone2_->SetIsChangingThisSkintone(tone == 1);
            tone3_->SetIsChangingThisSkintone(tone == 2);
        }
        if (Chance(0.1)) {
            Pair& p = pairs_[Pick(static_cast<int>(pairs_.size()))];
            // Each direct call goes to the layer and its twin alike, or the two would part from
            // here on. It can fall in the middle of a stroke, as the brush may still be down.
            p.layer->SetCurrentTextureInvisible();
            p.reference->SetCurrentTextureInvisible();
        }
        if (Chance(0.03)) {  // the public one-frame operations, called from outside
            Pair& p = pairs_[Pick(static_cast<int>(pairs_.size()))];
            if (Chance(0.5)) {
                p.layer->EraseCurrentTexture();
                p.reference->EraseCurrentTexture();
            } else {
                p.layer->UpdateCurrentTexture();
                p.reference->UpdateCurrentTexture();
            }
        }
    }

    // The sprites are fetched anew each time, as a layer sets a new one after an upload. The
    // assertions return at the first failure, leaving the counters and `previous` as they were.
    void Compare(Pair& p, int frame) {
        const auto& mine = p.layer->gameObject().GetComponent<engine::SpriteRenderer>()->sprite();
        const auto& ref =
            p.reference->gameObject().GetComponent<engine::SpriteRenderer>()->sprite();
        ASSERT_EQ(mine->rect(), ref->rect()) << p.name << " frame " << frame;
        ASSERT_EQ(mine->pivot(), ref->pivot());
        ASSERT_EQ(mine->pixelsPerUnit(), ref->pixelsPerUnit());
        engine::Texture& tex = *mine->texture();
        const engine::Texture& refTex = *ref->texture();
        ASSERT_EQ(tex.width(), refTex.width());
        ASSERT_EQ(tex.height(), refTex.height());
        const auto a = tex.pixels32();
        const auto b = refTex.pixels32();
        // Taking the box also clears it, so it must be taken once per comparison: it then covers
        // the writes since the last one and no more.
        const engine::RectInt upload = tex.TakePendingUpload();
        // The sizes were asserted equal above, which this three-iterator form relies on: it would
        // read past a shorter b.
        const auto mismatch = std::mismatch(a.begin(), a.end(), b.begin());
        if (mismatch.first != a.end()) {
            // Rows follow each other: at width 37, index 80 is pixel (6, 2). Equal alphas in the
            // message mean that a colour channel differs.
            const auto i = static_cast<int>(mismatch.first - a.begin());
            FAIL() << p.name << " frame " << frame << " pixel (" << i % tex.width() << ", "
                   << i / tex.width() << "): alpha " << int(mismatch.first->a) << " vs "
                   << int(mismatch.second->a);
        }
        bool revealed = false, hidden = false;
        for (std::size_t i = 0; i < p.previous.size(); ++i) {
            if (a[i] == p.previous[i]) {
                continue;
            }
            revealed |= a[i].a != 0;
            hidden |= a[i].a == 0;
            const int x = static_cast<int>(i) % tex.width(), y = static_cast<int>(i) / tex.width();
            // One way only: the box may also cover pixels that kept their value, as it does when
            // the brush is held still, but a change outside it would be missing from what the
            // renderer is given.
            ASSERT_TRUE(Inside(upload, x, y)) << p.name << " frame " << frame << ": pixel (" << x
                                              << ", " << y << ") changed outside the upload";
        }
        const_cast<engine::Texture&>(refTex).TakePendingUpload();
        p.revealedFrames += revealed;
        // Counted by box, not by changed pixels, so a stroke over ground already painted counts
        // too.
        p.strokeFrames += !upload.empty();
        p.hiddenFrames += hidden;
        p.previous.assign(a.begin(), a.end());
    }

    PaintScene s_;
    std::mt19937 rng_;
    std::vector<engine::BoxCollider2D*> boxes_;
    std::vector<Pair> pairs_;
    int category_ = 4;
    game::ColourEntry* blushA_ = nullptr;
    game::ColourEntry* blushB_ = nullptr;
    game::ColourEntry* lash_ = nullptr;
    game::ColourEntry* glitter_ = nullptr;
    game::SkinToneNumber* tone2_ = nullptr;
    game::SkinToneNumber* tone3_ = nullptr;
};

TEST(PaintLayerReferenceTest, MatchesThePlainFormBitForBitOverRandomStrokes) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ReferenceRun run(seed);
        run.Run(4000);
        run.ExpectExercised();
    }
}

}  // namespace
