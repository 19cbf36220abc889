// The skin-tone palette, its pick-button companion and the skin item buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AccessoryTestScene.h"
#include "accessories/SkintoneChange.h"
#include "accessories/SkintoneController.h"
#include "accessories/SkintonePickButtons.h"
#include "platform/core/Fields.h"
#include "platform/ui/UI.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/SpriteRenderer.h"

using engine::Vec2;
using engine::Vec3;
using game::PaintLayer;
using game::SkinToneNumber;

namespace {

// The skin region: 2 x 1 world units at the origin, 64 x 32 pixels, so a
// world point (x, y) is pixel (32 + 32x, 16 + 32y).
constexpr int kW = 64;
// Must match the images made in SetUp, because ExpectShows walks exactly kW by kH pixels of both
// the shown texture and the source image.
constexpr int kH = 32;
// In pixels. It goes to AddLayer and also into DiscAt, so the painted disc and the expected one
// change together.
constexpr int kRadius = 4;
// Lies well outside the skin region, which spans x from -1 to 1 and y from -0.5 to 0.5, so a brush
// at rest covers no part of the skin.
constexpr Vec3 kBrushRest{3, 3, 0};

using Mask = std::function<bool(int, int)>;
// Turns a world spot into its pixel centre and returns a test for the disc around it. World (0.5,
// 0) gives the centre (48, 16). The cast truncates, so use spots that fall on whole pixels. The
// centre is captured by value, which lets the mask outlive this call.
Mask DiscAt(Vec2 world) {
    const int cx = 32 + static_cast<int>(world.x * 32);
    const int cy = 16 + static_cast<int>(world.y * 32);
    return [=](int x, int y) {
        // Squared distances with an inclusive edge: a pixel 4 to the right gives 16 <= 16 and is
        // in, while one at (3, 3) gives 18 and is out.
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= kRadius * kRadius;
    };
}
// For a layer that is unpainted or fully erased: ExpectShows then wants alpha 0 at every pixel.
Mask Nowhere() {
    return [](int, int) { return false; };
}

// The layer shows its image's alpha exactly where `shows` holds, 0 elsewhere.
void ExpectShows(const game::PaintLayer& layer, const engine::Texture& image, const Mask& shows,
                 const std::string& what) {
    const engine::Texture& shown = painting_test::Shown(layer);
    // Mismatches are summed so that a bad layer gives one failure with a pixel count, not up to 64
    // x 32 = 2048 separate ones.
    int wrong = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // The wanted alpha comes from the layer's own image. A pixel that is already
            // transparent there wants 0 on either side of the mask, so it cannot tell painted from
            // unpainted.
            const int want = shows(x, y) ? image.GetPixel32(x, y).a : 0;
            wrong += shown.GetPixel32(x, y).a != want ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0) << what;
}

// Builds a palette of three tones in which only tones 2 and 3 have an entry and a paint layer.
// Tone 1 has just a button and a shade, so its effect shows only as the other two layers losing
// paint. Tests pick through the real buttons and paint through a real drag.
struct SkintoneFixture : ::testing::Test {
    accessories_test::AccessoryTestScene s;
    game::SkintoneController* palette = nullptr;
    std::vector<engine::Button*> buttons;
    // Same order as buttons: index k - 1 belongs to tone k.
    std::vector<engine::GameObject*> toneShades;
    SkinToneNumber* tone2 = nullptr;
    SkinToneNumber* tone3 = nullptr;
    game::PaintLayer* layer2 = nullptr;
    game::PaintLayer* layer3 = nullptr;
    std::shared_ptr<engine::Texture> image2 = painting_test::RegionImage(kW, kH, 2);
    std::shared_ptr<engine::Texture> image3 = painting_test::RegionImage(kW, kH, 3);

    void SetUp() override {
        s.Region("Skintone", {0, 0}, {2, 1});
        // The resting place and the current position are set alike, because BrushWithTone starts
        // its drag at kBrushRest and the brush is expected back there afterwards.
        s.brush->_originalPosition = kBrushRest;
        s.brush->transform().SetLocalPosition(kBrushRest);

        tone2 = &s.AddEntry<SkinToneNumber>("Skintone2");
        tone3 = &s.AddEntry<SkinToneNumber>("Skintone3");
        layer2 = &s.AddLayer(game::Category::Skintone, "Skintone2Layer", image2, kRadius);
        // Links the layer to its tone's entry. Crossing these two links would make a picked tone
        // paint the other tone's layer.
        engine::Wire(*layer2, &game::PaintLayer::_skintoneNumber, tone2);
        layer3 = &s.AddLayer(game::Category::Skintone, "Skintone3Layer", image3, kRadius);
        engine::Wire(*layer3, &game::PaintLayer::_skintoneNumber, tone3);

        engine::GameObject& table = s.scene->CreateObject("SkintoneController");
        palette = &table.AddComponent<game::SkintoneController>();
        for (int k = 1; k <= 3; ++k) {
            const std::string name = "Skintone" + std::to_string(k) + "Button";
            engine::GameObject& button = s.scene->CreateObject(name, &table);
            buttons.push_back(&button.AddComponent<engine::Button>());
            engine::GameObject& shade = s.scene->CreateObject("Shade", &button);
            // Hidden at the start, so a shade that ShadesShown reports as visible was shown by a
            // pick.
            shade.SetActive(false);
            toneShades.push_back(&shade);
        }
        engine::Wire(*palette, &game::SkintoneController::_skintone1Button, buttons[0]);
        engine::Wire(*palette, &game::SkintoneController::_skintone2Button, buttons[1]);
        engine::Wire(*palette, &game::SkintoneController::_skintone3Button, buttons[2]);
        engine::Wire(*palette, &game::SkintoneController::_usingObjectShade, toneShades);
        engine::Wire(*palette, &game::SkintoneController::_movingBrush, s.brush);
        engine::Wire(*palette, &game::SkintoneController::_makeupSalonManager, s.salon);
        engine::Wire(*palette, &game::SkintoneController::_soundManager, s.sound);
        // Holds tones 2 and 3 only, so index 0 is tone 2, unlike the button and shade lists, where
        // index 0 is tone 1.
        engine::Wire(*palette, &game::SkintoneController::_skintone,
                     {&tone2->gameObject(), &tone3->gameObject()});
        // The step comes after all the wiring, so the controller starts with its fields filled and
        // its button listeners are attached before a test clicks.
        s.Step();
    }

    // Picks tone k and brushes the spot with a real drag of the brush.
    void BrushWithTone(int k, Vec2 spot) {
        // k counts from 1 and must be 1 to 3; a 0 would wrap round to a huge index.
        buttons[static_cast<std::size_t>(k - 1)]->Click();
        s.Drag({kBrushRest.x, kBrushRest.y}, spot);
    }
    // Reads each shade's own active flag in tone order, so tone 2 alone gives false, true, false.
    std::vector<bool> ShadesShown() const {
        std::vector<bool> out;
        for (const engine::GameObject* shade : toneShades) {
            out.push_back(shade->activeSelf());
        }
        return out;
    }
};

TEST_F(SkintoneFixture, TonesReplaceEachOtherUnderTheBrushAndToneOneRestoresTheSkin) {
    const Vec2 a{0, 0};
    // Pixel x 48 against 32 for A. With radius 4 the discs end at 44 and 36, so painting one spot
    // cannot touch the other.
    const Vec2 b{0.5f, 0};

    BrushWithTone(2, a);
    EXPECT_TRUE(tone2->IsChangingThisSkintone());
    EXPECT_FALSE(tone3->IsChangingThisSkintone());
    EXPECT_EQ(ShadesShown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(s.brush->transform().localPosition(), kBrushRest) << "the brush went back to rest";
    ExpectShows(*layer2, *image2, DiscAt(a), "tone 2 at A");
    ExpectShows(*layer3, *image3, Nowhere(), "tone 3 before it is picked");

    // Brushes the same spot as before, so the new tone has to remove the old one's paint as well
    // as add its own.
    BrushWithTone(3, a);
    EXPECT_FALSE(tone2->IsChangingThisSkintone());
    EXPECT_TRUE(tone3->IsChangingThisSkintone());
    EXPECT_EQ(ShadesShown(), (std::vector<bool>{false, false, true}));
    ExpectShows(*layer2, *image2, Nowhere(), "tone 2 erased at A by tone 3");
    ExpectShows(*layer3, *image3, DiscAt(a), "tone 3 at A");

    // Tone 2 now has paint at B only and tone 3 still holds A. Brushing A with tone 1 must
    // therefore empty layer 3 and leave layer 2 alone.
    BrushWithTone(2, b);
    BrushWithTone(1, a);
    EXPECT_FALSE(tone2->IsChangingThisSkintone());
    EXPECT_FALSE(tone3->IsChangingThisSkintone());
    EXPECT_EQ(ShadesShown(), (std::vector<bool>{true, false, false}));
    ExpectShows(*layer2, *image2, DiscAt(b), "tone 1 leaves tone 2 at B");
    ExpectShows(*layer3, *image3, Nowhere(), "tone 1 took the face back to its own skin at A");

    // One sound for each of the four picks; the drags add none.
    EXPECT_EQ(s.Sounds("Chose"), 4);
    for (const char* line : {"skintone 1 picked", "skintone 2 picked", "skintone 3 picked"}) {
        EXPECT_TRUE(s.engine.log().Contains(line)) << line;
    }
    EXPECT_EQ(s.engine.log().Count("skintone 2 picked"), 2u);
}

TEST_F(SkintoneFixture, PickingTheSameToneTwiceKeepsItAndLeavesTheSalonAlone) {
    engine::GameObject& accessoryShade = s.AccessoryShade("HairShade");
    accessoryShade.SetActive(true);
    // Set beforehand, so a tone button that cleared the salon's flag would be caught below.
    s.salon->SetIsChanging(game::Category::Skintone, true);
    buttons[2]->Click();
    buttons[2]->Click();
    EXPECT_TRUE(tone3->IsChangingThisSkintone());
    EXPECT_FALSE(tone2->IsChangingThisSkintone());
    EXPECT_EQ(ShadesShown(), (std::vector<bool>{false, false, true}));
    // The second click on the picked tone still sounds, though it neither drops the tone nor moves
    // the shade.
    EXPECT_EQ(s.Sounds("Chose"), 2);
    EXPECT_TRUE(accessoryShade.activeSelf()) << "the tone buttons leave the accessory shades";
    EXPECT_TRUE(s.salon->IsChanging(game::Category::Skintone));
    EXPECT_TRUE(s.brush->ActivateBrush());

    // Tone 3 was picked last, so layer 3 is where paint would appear if the brush were still
    // armed.
    palette->DeactivateSkintoneBrush();
    EXPECT_FALSE(s.brush->ActivateBrush());
    s.Drag({kBrushRest.x, kBrushRest.y}, {0, 0});
    ExpectShows(*layer3, *image3, Nowhere(), "a disarmed brush paints nothing");
}

TEST_F(SkintoneFixture, PickButtonsOnToneOneArmTheBrushBesideTheHandler) {
    // Joins the controller on the same object after SetUp's step, so each button already has one
    // listener and only the first rises to two.
    auto& pick = palette->gameObject().AddComponent<game::SkintonePickButtons>();
    engine::Wire(pick, &game::SkintonePickButtons::_skintone1Button, buttons[0]);
    engine::Wire(pick, &game::SkintonePickButtons::_skintone2Button, buttons[1]);
    engine::Wire(pick, &game::SkintonePickButtons::_skintone3Button, buttons[2]);
    engine::Wire(pick, &game::SkintonePickButtons::_movingBrush, s.brush);
    s.Step();  // its start step wires the first button only
    EXPECT_EQ(buttons[0]->listenerCount(), 2u);
    EXPECT_EQ(buttons[1]->listenerCount(), 1u);
    EXPECT_EQ(buttons[2]->listenerCount(), 1u);

    buttons[1]->Click();
    // Disarms the brush first, so the armed state seen below can only come from the click on tone
    // 1.
    palette->DeactivateSkintoneBrush();
    buttons[0]->Click();
    EXPECT_TRUE(s.brush->ActivateBrush());
    EXPECT_FALSE(tone2->IsChangingThisSkintone());
    EXPECT_FALSE(tone3->IsChangingThisSkintone());
    EXPECT_EQ(ShadesShown(), (std::vector<bool>{true, false, false}));
    // Both listeners run on that click, yet the line is logged once.
    EXPECT_EQ(s.engine.log().Count("skintone 1 picked"), 1u);
}

TEST_F(SkintoneFixture, ASkinItemSwapsTheSkinAndMovesOnlyTheAccessoryShade) {
    engine::GameObject& skin = s.scene->CreateObject("Skin");
    skin.AddComponent<engine::SpriteRenderer>();
    engine::GameObject& otherShade = s.AccessoryShade("Skin1Shade");
    engine::GameObject& ownShade = s.AccessoryShade("Skin2Shade");
    otherShade.SetActive(true);
    buttons[1]->Click();  // a tone shade shows

    auto& item = s.scene->CreateObject("Skin2Button").AddComponent<game::SkintoneChange>();
    engine::Wire(item, &game::SkintoneChange::_changingSkintone, &skin);
    engine::Wire(item, &game::SkintoneChange::_skintoneSpriteNumber,
                 engine::Sprite::Whole(engine::Texture::Create(4, 4)));
    engine::Wire(item, &game::SkintoneChange::_makeupSalonManager, s.salon);
    engine::Wire(item, &game::SkintoneChange::_soundManager, s.sound);
    engine::Wire(item, &game::SkintoneChange::_shade, &ownShade);
    auto effect = [&](const char* name) {
        return &s.scene->CreateObject(name).AddComponent<engine::ParticleSystem>();
    };
    // Only the left effect is wired for the first call, which must then play neither.
    engine::Wire(item, &game::SkintoneChange::_leftParticleSystem, effect("Left"));

    item.ChangeSkintone();
    EXPECT_EQ(skin.GetComponent<engine::SpriteRenderer>()->sprite(), item._skintoneSpriteNumber);
    EXPECT_FALSE(otherShade.activeSelf());
    EXPECT_TRUE(ownShade.activeSelf());
    EXPECT_EQ(ShadesShown(), (std::vector<bool>{false, true, false})) << "tone shades untouched";
    EXPECT_EQ(item._leftParticleSystem->playCount(), 0) << "one of the two effects: neither";

    engine::Wire(item, &game::SkintoneChange::_rightParticleSystem, effect("Right"));
    item.ChangeSkintone();
    EXPECT_EQ(item._leftParticleSystem->playCount(), 1);
    EXPECT_EQ(item._rightParticleSystem->playCount(), 1);
    // One tone button click plus two skin changes.
    EXPECT_EQ(s.Sounds("Chose"), 3);
}

}  // namespace
