// The girl: her body, skin, face, eyes and the sprite objects the accessory
// items change, the effects around her, and the tagged face regions the
// paint layers lie on.
#include <tuple>
#include <vector>

#include "content/ArtGirl.h"
#include "content/GameSceneParts.h"
#include "platform/core/Fields.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/SpriteRenderer.h"
#include "salon/MakeupSalonManager.h"
#include "salon/ProductID.h"

namespace content {

namespace {

std::shared_ptr<engine::Sprite> GirlSprite(Art& art, const GirlArt& picture,
                                           std::string_view name) {
    return art.Sprite(GirlDocument(picture), GirlPixels(picture.box.w), GirlPixels(picture.box.h),
                      name);
}

// An art file drawn in girl units: placed by its viewBox.
engine::GameObject& GirlFile(GameSceneBuild& b, std::string name, std::string_view file,
                             int sortingOrder) {
    const std::string& svg = b.art.File(file);
    SvgBox box = ViewBoxOf(svg);
    if (box.w <= 0) {
        box = {kGirlOriginX - 50, kGirlOriginY - 50, 100, 100};
    }
    auto sprite = b.art.Sprite(svg, GirlPixels(box.w), GirlPixels(box.h), file);
    return WorldSprite(b.scene, std::move(name), b.girl, GirlPoint(box.cx(), box.cy()),
                       std::move(sprite), sortingOrder);
}

engine::GameObject& GirlPart(GameSceneBuild& b, std::string name, const GirlArt& picture,
                             std::shared_ptr<engine::Sprite> sprite, int sortingOrder) {
    return WorldSprite(b.scene, std::move(name), b.girl, GirlArtCentre(picture), std::move(sprite),
                       sortingOrder);
}

}  // namespace

void BuildGirl(GameSceneBuild& b) {
    engine::Scene& scene = b.scene;
    engine::GameObject& girl = scene.CreateObject("GirlPosition");
    // On the start screen she stands in the middle; she steps left as the
    // salon opens.
    girl.transform().SetLocalPosition({kGirlCentreX, kGirlY, 0});
    AddAnimation(girl, {
                           MakeClip("GirlMovementLeft", 0.6f,
                                    {{"", engine::AnimatedProperty::PositionX,
                                      Ease(kGirlCentreX, kGirlSalonX, 0.6f)}}),
                           MakeClip("GirlMovementRight", 0.6f,
                                    {{"", engine::AnimatedProperty::PositionX,
                                      Ease(kGirlSalonX, kGirlCentreX, 0.6f)}}),
                       });
    b.girl = &girl;

    GirlFile(b, "Body", "girl-body.svg", order::kBody);
    engine::GameObject& skin = GirlFile(b, "Skintone", "girl-skin.svg", order::kSkin);
    b.skintone = &skin;
    b.defaultSkin = skin.GetComponent<engine::SpriteRenderer>()->sprite();
    b.defaultSkin->SetName("Skin1");
    GirlFile(b, "FaceFeatures", "girl-face.svg", order::kFace);

    engine::GameObject& eyes = GirlFile(b, "Eyes", "girl-eyes.svg", order::kEyes);
    const GirlArt lids = GirlArtFile(b.art, kClosedEyesFile);
    engine::GameObject& closed = WorldSprite(scene, "ClosedEyes", &eyes,
                                             GirlArtCentre(lids) - eyes.transform().localPosition(),
                                             GirlSprite(b.art, lids, "ClosedEyes"), order::kLids);
    closed.SetActive(false);
    using P = engine::AnimatedProperty;
    // Blink loops: a blink at once, then one every four seconds.
    b.eyes = &AddAnimation(
        eyes,
        {
            MakeClip("OpenEyesAnimation", 0.1f, {{"ClosedEyes", P::Active, Step(0, 0, 0, 0.1f)}}),
            MakeClip("ClosedEyesAnimation", 0.1f, {{"ClosedEyes", P::Active, Step(1, 1, 0, 0.1f)}}),
            MakeClip("Blink", 4.0f,
                     {{"ClosedEyes",
                       P::Active,
                       {{0, 1}, {0.14f, 1}, {0.15f, 0}, {3.8f, 0}, {3.81f, 1}, {4.0f, 1}}}},
                     true),
        });
    // Resting, she holds her eyes open.
    b.eyes->SetDecorative(true, 0.15f, 3.8f);

    const GirlArt iris = GirlArtFile(b.art, ItemFile("iris", 1));
    b.defaultIris = GirlSprite(b.art, iris, "Iris1");
    b.iris = &GirlPart(b, "Iris", iris, b.defaultIris, order::kIris);
    const GirlArt brows = GirlArtFile(b.art, ItemFile("eyebrows", 1));
    b.defaultEyebrows = GirlSprite(b.art, brows, "Eyebrows1");
    b.eyebrows = &GirlPart(b, "Eyebrows", brows, b.defaultEyebrows, order::kEyebrows);
    const GirlArt hair = GirlArtFile(b.art, ItemFile("hair", 1));
    b.defaultHair = GirlSprite(b.art, hair, "Hair1");
    b.hair = &GirlPart(b, "Hair", hair, b.defaultHair, order::kHair);
    // No earrings, crown or sticker to begin with.
    b.earrings = &GirlPart(b, "Earrings", GirlArtFile(b.art, ItemFile("earrings", 1)), nullptr,
                           order::kEarrings);
    b.crowns =
        &GirlPart(b, "Crowns", GirlArtFile(b.art, ItemFile("crowns", 1)), nullptr, order::kCrown);
    b.sticker = &GirlPart(b, "Tatoo", GirlArtFile(b.art, ItemFile("stickers", 1)), nullptr,
                          order::kSticker);

    // The sparkles played when an item is put on: pairs at the sides of the
    // face (ears, eyes, chin) and three over the head.
    const engine::Color gold = Rgb(0xffe066), pink = Rgb(0xff8fc8), white = Rgb(0xffffff);
    const float pairs[3][2] = {{130, 500}, {190, 420}, {230, 660}};
    const char* leftNames[3] = {"LeftParticleSystem", "Left2ParticleSystem", "Left3ParticleSystem"};
    const char* rightNames[3] = {"RightParticleSystem", "Right2ParticleSystem",
                                 "Right3ParticleSystem"};
    for (int i = 0; i < 3; ++i) {
        const engine::Color c = i == 0 ? gold : (i == 1 ? pink : white);
        const auto& shape = i == 1 ? b.particles.heart : b.particles.twinkle;
        b.left[i] =
            &Sparkle(scene, leftNames[i], &girl, GirlPoint(pairs[i][0], pairs[i][1]), c, 14, shape);
        b.right[i] = &Sparkle(scene, rightNames[i], &girl,
                              GirlPoint(640 - pairs[i][0], pairs[i][1]), c, 14, shape);
    }
    const float above[3][2] = {{220, 150}, {320, 90}, {420, 150}};
    const char* aroundNames[3] = {"ParticleSystem1", "ParticleSystem2", "ParticleSystem3"};
    for (int i = 0; i < 3; ++i) {
        b.around[i] =
            &Sparkle(scene, aroundNames[i], &girl, GirlPoint(above[i][0], above[i][1]),
                     i == 1 ? pink : gold, 14, i == 1 ? b.particles.heart : b.particles.star);
    }
}

void BuildFaceRegions(GameSceneBuild& b) {
    // Each region's mask and the object the builders know it by; its name and
    // tag are its category's row's. The skin's is no category's own region:
    // the table never switches it.
    struct RegionObject {
        game::Category owner;
        Region region;
        engine::GameObject* GameSceneBuild::*slot;
        bool switched;
        std::string name;
        std::string tag;
    };
    std::vector<RegionObject> regions;
    for (auto [owner, region, slot] : {
             std::tuple{game::Category::Blush, Region::Blush, &GameSceneBuild::blushRegion},
             {game::Category::Eyelashes, Region::Eyelashes, &GameSceneBuild::eyelashesRegion},
             {game::Category::Eyeshadow, Region::Fard, &GameSceneBuild::fardsRegion},
             {game::Category::Eyeliner, Region::Eyeliner, &GameSceneBuild::eyelinerRegion},
             {game::Category::Lipstick, Region::Lipstick, &GameSceneBuild::lipstickRegion},
             {game::Category::Gloss, Region::Gloss, &GameSceneBuild::glossRegion},
         }) {
        const game::CategoryRow& row = game::RowOf(owner);
        regions.push_back({owner, region, slot, true, game::ObjectNameOf(row.regionField),
                           std::string(row.regionTag)});
    }
    // The whole face last, so that the point query (first collider in
    // creation order) finds a region first.
    regions.push_back({game::Category::Skintone, Region::Skintone, &GameSceneBuild::skintoneRegion,
                       false, "SkintoneCollider",
                       std::string(game::ProductIDName(game::ProductID::Skintone))});
    for (const RegionObject& r : regions) {
        const RegionArt art = RegionFile(b.art, r.region);
        const int w = GirlPixels(art.box.w), h = GirlPixels(art.box.h);
        engine::GameObject& o = b.scene.CreateObject(r.name, b.girl);
        o.SetTag(r.tag);
        o.transform().SetLocalPosition(GirlPoint(art.box.cx(), art.box.cy()));
        auto& box = o.AddComponent<engine::BoxCollider2D>();
        box.SetSize({w / 100.0f, h / 100.0f});
        // Painting starts with no category picked: every region is off.
        if (r.switched) {
            box.SetEnabled(false);
            engine::Wire(*b.salon, &game::MakeupSalonManager::_regionColliders, r.owner, &box);
        }
        b.*r.slot = &o;
        b.regionMask[static_cast<int>(r.region)] = b.art.Texture(RegionDocument(art), w, h, r.name);
    }
    // The glitter lies on the eyeliner region, with a wider mask of its own.
    const RegionArt glitter = RegionFile(b.art, Region::Glitter);
    const int w = GirlPixels(glitter.box.w), h = GirlPixels(glitter.box.h);
    b.regionMask[static_cast<int>(Region::Glitter)] =
        b.art.Texture(RegionDocument(glitter), w, h, "glitter mask");
}

}  // namespace content
