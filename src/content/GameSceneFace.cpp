// The girl: her body, skin, face, eyes and the sprite objects the accessory
// items change, the effects around her, and the tagged face regions the
// paint layers lie on.
#include <vector>

#include "art/ArtGirl.h"
#include "content/GameSceneParts.h"
#include "platform/core/Fields.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/SpriteRenderer.h"
#include "salon/MakeupSalonManager.h"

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

// The sprite objects the accessory items dress, by name, in the order they
// are made.
struct Wearable {
    game::Category category;
    const char* object;
};
constexpr Wearable kWardrobe[] = {
    {game::Category::Iris, "Iris"},     {game::Category::Eyebrows, "Eyebrows"},
    {game::Category::Hair, "Hair"},     {game::Category::Earrings, "Earrings"},
    {game::Category::Crowns, "Crowns"}, {game::Category::Stickers, "Tatoo"},
};

// A face region's tagged collider, a child of the girl over its art's box.
void AddRegion(GameSceneBuild& b, game::Category category, const std::string& name,
               const RegionArt& art) {
    const game::CategoryRow& row = game::RowOf(category);
    const int w = GirlPixels(art.box.w), h = GirlPixels(art.box.h);
    engine::GameObject& o = b.scene.CreateObject(name, b.girl);
    o.SetTag(std::string(row.regionTag));
    o.transform().SetLocalPosition(GirlPoint(art.box.cx(), art.box.cy()));
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    box.SetSize({w / 100.0f, h / 100.0f});
    // Painting starts with no category picked: every region is off.
    if (!row.regionField.empty()) {
        box.SetEnabled(false);
        engine::Wire(*b.salon, &game::MakeupSalonManager::_regionColliders, category, &box);
    }
    b.regions[category] = &o;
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
    b.pictures[game::Category::Skintone] = &skin;
    auto& ownSkin = b.defaultPictures[game::Category::Skintone];
    ownSkin = skin.GetComponent<engine::SpriteRenderer>()->sprite();
    ownSkin->SetName("Skin1");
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

    // The objects the items dress, each over its first item's box; those
    // whose removal puts a default picture back wear their first item to
    // begin with.
    for (const Wearable& w : kWardrobe) {
        const game::CategoryRow& row = game::RowOf(w.category);
        const GirlArt first = GirlArtFile(b.art, ItemFile(row.art, 1));
        if (row.remove == game::RemoveRule::DefaultPicture) {
            b.defaultPictures[w.category] =
                GirlSprite(b.art, first, game::ObjectNameOf(row.art) + "1");
        }
        b.pictures[w.category] =
            &GirlPart(b, w.object, first, b.defaultPictures[w.category], row.drawingOrder);
    }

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
    // In the paint rows' order: first the regions the table switches, then
    // those it never does (the whole face: the point query takes the first
    // collider in creation order, so it must find a region first), then the
    // masks of the categories lying on another's region. A switched region
    // is named by the salon's field, the others by their art.
    enum class Pass { Switched, Unswitched, MaskOnly };
    for (const Pass pass : {Pass::Switched, Pass::Unswitched, Pass::MaskOnly}) {
        for (const game::PaintRow& paint : game::kPaintLayers) {
            const game::Category category = paint.category;
            const game::CategoryRow& row = game::RowOf(category);
            const bool own = game::RegionOwnerOf(category) == category;
            const bool switched = !row.regionField.empty();
            if (pass != (!own ? Pass::MaskOnly : switched ? Pass::Switched : Pass::Unswitched)) {
                continue;
            }
            const RegionArt art = RegionFile(b.art, category);
            const int w = GirlPixels(art.box.w), h = GirlPixels(art.box.h);
            const std::string name = !own       ? std::string(row.art) + " mask"
                                     : switched ? game::ObjectNameOf(row.regionField)
                                                : game::ObjectNameOf(row.art) + "Collider";
            if (own) {
                AddRegion(b, category, name, art);
            }
            b.regionMask[category] = b.art.Texture(RegionDocument(art), w, h, name);
        }
    }
}

}  // namespace content
