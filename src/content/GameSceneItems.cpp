// The accessory pick lists (hair, eyebrows, iris, earrings, crowns,
// stickers), the skin tones with their paint layers and skin items, and the
// sparkle stones. Every item button carries its swapper (or sparkle
// controller) and a selection shade the salon hides when another is picked.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "accessories/AccessorySwapper.h"
#include "accessories/RemoveMakeup.h"
#include "accessories/SkintoneChange.h"
#include "accessories/SkintoneController.h"
#include "accessories/SkintonePickButtons.h"
#include "accessories/SparklesController.h"
#include "art/ArtGirl.h"
#include "art/ArtUi.h"
#include "content/GameSceneParts.h"
#include "painting/MovingBrush.h"
#include "painting/MovingStones.h"
#include "painting/PaintLayer.h"
#include "platform/core/Fields.h"
#include "platform/ui/UI.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/PointerArea.h"
#include "platform/world/SpriteRenderer.h"
#include "salon/MakeupSalonManager.h"
#include "salon/SkinToneNumber.h"

namespace content {

namespace {

using Salon = game::MakeupSalonManager;

std::shared_ptr<engine::Sprite> GirlItemSprite(Art& art, const GirlArt& picture,
                                               std::string_view name) {
    return art.Sprite(GirlDocument(picture), GirlPixels(picture.box.w), GirlPixels(picture.box.h),
                      name);
}

// The pick button's picture of an item worn in pairs: the one on her
// right, cut out of the item's own picture so that it fills the tile.
std::shared_ptr<engine::Sprite> OneOfThePair(Art& art, const GirlArt& picture, SvgBox one,
                                             std::string_view name) {
    const int w = GirlPixels(one.w), h = GirlPixels(one.h);
    return art.Sprite(SvgDocument(one, w, h, picture.body), w, h, name);
}
constexpr SvgBox kOneEyebrow{186, 366, 116, 62};
constexpr SvgBox kOneEarring{88, 505, 100, 125};

// Which items of a list are locked behind the rewarded video (none in the
// edition without ads).
bool Locked(int item, int lockedFrom) {
    return game::LockedBehindVideo(item, lockedFrom);
}

template <class Item>
void LockAndShade(GameSceneBuild& b, Item& item, const PickMarks& marks, bool locked) {
    WirePickItem(b, item, marks, locked);
    engine::WireAdd(*b.salon, &game::MakeupSalonManager::_shadeObject, marks.shade);
}

// Item n of an accessory pick list of `count`: its button "<kind><n>Button"
// showing `tile`, its selection shade and lock, and its swapper, wired to
// the salon and tapped. The caller sets the swapper's own picture and
// effects.
struct AccessoryItemDef {
    game::Category category;
    std::string_view kind;  // the buttons' name part
    int n;
    int count;
    int lockedFrom;
    std::shared_ptr<engine::Sprite> tile;
};
game::AccessorySwapper& AccessoryItem(GameSceneBuild& b, engine::GameObject& panel,
                                      const AccessoryItemDef& def) {
    const game::Category category = def.category;
    const int n = def.n, count = def.count;
    const UiBox box = PickSlot(n - 1, count, 1);
    engine::Button& button =
        ItemButton(b, std::string(def.kind) + std::to_string(n) + "Button", &panel, box, def.tile);
    const bool locked = Locked(n, def.lockedFrom);
    const PickMarks marks =
        AddPickMarks(b, button, {.box = box, .cell = PickCell(n - 1, count, 1), .locked = locked});
    auto& s = button.gameObject().AddComponent<game::AccessorySwapper>(category);
    LockAndShade(b, s, marks, locked);
    button.AddListener([&s] { s.Tap(); });
    return s;
}

// Up to N values, written as a braced list in a constant table (a longer
// list does not compile).
template <class T, std::size_t N>
class ShortList {
  public:
    constexpr ShortList(std::initializer_list<T> values) {
        if (values.size() > N) {
            throw std::length_error("more values than the list holds");
        }
        for (const T& v : values) {
            values_[count_++] = v;
        }
    }
    constexpr const T* begin() const { return values_.data(); }
    constexpr const T* end() const { return values_.data() + count_; }

  private:
    std::array<T, N> values_{};
    std::size_t count_ = 0;
};

// One of the sparkles around the face (GameSceneBuild's left, right and
// around effects), by index in its set.
struct FaceSparkle {
    enum class Set { Left, Right, Around };
    Set set = Set::Left;
    std::size_t index = 0;
};
constexpr FaceSparkle Left(std::size_t k) {
    return {FaceSparkle::Set::Left, k};
}
constexpr FaceSparkle Right(std::size_t k) {
    return {FaceSparkle::Set::Right, k};
}
constexpr FaceSparkle Around(std::size_t k) {
    return {FaceSparkle::Set::Around, k};
}
// Sparkles that play together; an item's groups each play only whole.
using SparkleGroup = ShortList<FaceSparkle, 3>;

// How each accessory pick list looks: its items' count, the part of a
// paired item's picture its tile shows (null: the whole picture), and its
// groups of sparkles. What it does is its category's rows; its items' files
// are "items/<art>-<n>.svg", the sprite object they dress and its default
// picture (item 1, for those that have one) are the girl's.
struct AccessoryList {
    game::Category category;
    int count;
    const SvgBox* tileOfOne;
    ShortList<SparkleGroup, 3> sparkles;
};

// In the order the lists are built.
constexpr AccessoryList kAccessoryLists[] = {
    {game::Category::Hair, kHairItems, nullptr, {{Left(0)}, {Right(0)}, {Around(1)}}},
    {game::Category::Eyebrows, kEyebrowItems, &kOneEyebrow,
     {{Left(1), Right(1)}, {Left(0), Right(0)}}},
    {game::Category::Iris, kIrisItems, nullptr, {{Left(1), Right(1)}}},
    {game::Category::Earrings, kEarringItems, &kOneEarring,
     {{Left(0), Right(0)}, {Left(2), Right(2)}, {Left(1), Right(1)}}},
    {game::Category::Crowns, kCrownItems, nullptr, {{Around(0), Around(1), Around(2)}}},
    {game::Category::Stickers, kStickerItems, nullptr, {{Right(2)}, {Around(2)}}},
};

// The particle effects of a list's sparkle groups.
std::vector<std::vector<engine::ParticleSystem*>> EffectGroups(
    const GameSceneBuild& b, const ShortList<SparkleGroup, 3>& sparkles) {
    std::vector<std::vector<engine::ParticleSystem*>> groups;
    for (const SparkleGroup& group : sparkles) {
        std::vector<engine::ParticleSystem*>& effects = groups.emplace_back();
        for (const FaceSparkle& sparkle : group) {
            const auto& set = sparkle.set == FaceSparkle::Set::Left    ? b.left
                              : sparkle.set == FaceSparkle::Set::Right ? b.right
                                                                       : b.around;
            effects.push_back(set[sparkle.index]);
        }
    }
    return groups;
}

}  // namespace

void BuildAccessories(GameSceneBuild& b) {
    for (const AccessoryList& list : kAccessoryLists) {
        const game::CategoryRow& row = game::RowOf(list.category);
        const std::string kind = game::ObjectNameOf(row.art);
        engine::GameObject& panel = PickPanel(b, game::ObjectNameOf(row.panelField));
        engine::Wire(*b.salon, &game::MakeupSalonManager::_pickButtons, list.category, &panel);
        for (int n = 1; n <= list.count; ++n) {
            const std::string name = kind + std::to_string(n);
            const std::shared_ptr<engine::Sprite>& first = b.defaultPictures[list.category];
            const bool own = n > 1 || first == nullptr;
            std::optional<GirlArt> art;
            if (own || list.tileOfOne != nullptr) {
                art = GirlArtFile(b.art, ItemFile(row.art, n));
            }
            const auto picture = own ? GirlItemSprite(b.art, *art, name) : first;
            const auto tile = list.tileOfOne != nullptr
                                  ? OneOfThePair(b.art, *art, *list.tileOfOne, name + " tile")
                                  : picture;
            auto& s = AccessoryItem(b, panel,
                                    {.category = list.category,
                                     .kind = kind,
                                     .n = n,
                                     .count = list.count,
                                     .lockedFrom = game::SwapperOf(list.category)->lockedFrom,
                                     .tile = tile});
            engine::Wire(s, &game::AccessorySwapper::_character, b.pictures[list.category]);
            engine::Wire(s, &game::AccessorySwapper::_picture, picture);
            engine::Wire(s, &game::AccessorySwapper::_particleGroups,
                         EffectGroups(b, list.sparkles));
        }
    }

    // The remove button puts back what the girl wore to begin with.
    b.remove->_pictureObjects = b.pictures;
    b.remove->_defaultPictures = b.defaultPictures;
}

void BuildSkintones(GameSceneBuild& b) {
    engine::Scene& scene = b.scene;
    engine::GameObject& panel = PickPanel(b, "SkintonesPickButtons");
    engine::Wire(*b.salon, &game::MakeupSalonManager::_pickButtons, game::Category::Skintone,
                 &panel);
    auto& palette =
        Group(scene, "SkintoneController", &panel).AddComponent<game::SkintoneController>();
    engine::Wire(palette, &game::SkintoneController::_movingBrush, b.brush);
    engine::Wire(palette, &game::SkintoneController::_makeupSalonManager, b.salon);
    engine::Wire(palette, &game::SkintoneController::_soundManager, b.sound);
    engine::Button** fields[3] = {&palette._skintone1Button, &palette._skintone2Button,
                                  &palette._skintone3Button};
    constexpr int kSlots = 3 + kSkinItems;
    const std::shared_ptr<const engine::Texture> mask = b.regionMask[game::Category::Skintone];
    const game::PaintRow& row = *game::PaintOf(game::Category::Skintone);
    for (int tone = 1; tone <= 3; ++tone) {
        const UiBox box = PickSlot(tone - 1, kSlots, 1);
        const engine::Color colour = SkinToneColours()[static_cast<std::size_t>(tone - 1)];
        engine::Button& button = UiButton(scene, "Skintone" + std::to_string(tone) + "Button",
                                          &palette.gameObject(), box, b.swatch, colour);
        const PickMarks marks = AddPickMarks(
            b, button, {.box = box, .cell = PickCell(tone - 1, kSlots, 1), .round = true});
        engine::WireAdd(palette, &game::SkintoneController::_usingObjectShade, marks.shade);
        *fields[tone - 1] = &button;
        if (tone == 1) {
            continue;  // the girl's own skin: brushing it erases the painted tones
        }
        auto& entry = button.gameObject().AddComponent<game::SkinToneNumber>();
        engine::WireAdd(palette, &game::SkintoneController::_skintone, &button.gameObject());
        engine::GameObject& layerObject = WorldSprite(
            scene, "Skintone" + std::to_string(tone) + "Layer", b.regions[game::Category::Skintone],
            {0, 0, 0}, engine::Sprite::Whole(PreColoured(mask, colour, row)),
            game::RowOf(game::Category::Skintone).drawingOrder + tone - 2);
        auto& layer = layerObject.AddComponent<game::PaintLayer>(game::Category::Skintone);
        layer._brushSize = row.brushSize;
        layer._fadeWidth = row.fadeWidth;
        engine::Wire(layer, &game::PaintLayer::_movingObject, b.brush);
        engine::Wire(layer, &game::PaintLayer::_skintoneNumber, &entry);
    }
    auto& pick =
        scene.CreateObject("SkintonePickButtons", &panel).AddComponent<game::SkintonePickButtons>();
    engine::Wire(pick, &game::SkintonePickButtons::_skintone1Button, palette._skintone1Button);
    engine::Wire(pick, &game::SkintonePickButtons::_skintone2Button, palette._skintone2Button);
    engine::Wire(pick, &game::SkintonePickButtons::_skintone3Button, palette._skintone3Button);
    engine::Wire(pick, &game::SkintonePickButtons::_movingBrush, b.brush);

    // The skin items: the girl's own skin and two more pictures of it.
    const std::string& ownSkin = b.art.File("girl-skin.svg");
    const SvgBox skinBox = ViewBoxOf(ownSkin);
    for (int n = 1; n <= kSkinItems; ++n) {
        const UiBox box = PickSlot(3 + n - 1, kSlots, 1);
        std::shared_ptr<engine::Sprite> picture = b.defaultPictures[game::Category::Skintone];
        if (n > 1) {
            picture = b.art.Sprite(SkinItemSvg(ownSkin, n), GirlPixels(skinBox.w),
                                   GirlPixels(skinBox.h), "Skin" + std::to_string(n));
        }
        engine::Button& button =
            ItemButton(b, "Skin" + std::to_string(n) + "Button", &panel, box, picture);
        const PickMarks marks =
            AddPickMarks(b, button, {.box = box, .cell = PickCell(3 + n - 1, kSlots, 1)});
        engine::WireAdd(*b.salon, &game::MakeupSalonManager::_shadeObject, marks.shade);
        auto& change = button.gameObject().AddComponent<game::SkintoneChange>();
        engine::Wire(change, &game::SkintoneChange::_changingSkintone,
                     b.pictures[game::Category::Skintone]);
        engine::Wire(change, &game::SkintoneChange::_skintoneSpriteNumber, picture);
        engine::Wire(change, &game::SkintoneChange::_leftParticleSystem, b.left[0]);
        engine::Wire(change, &game::SkintoneChange::_rightParticleSystem, b.right[0]);
        engine::Wire(change, &game::SkintoneChange::_makeupSalonManager, b.salon);
        engine::Wire(change, &game::SkintoneChange::_soundManager, b.sound);
        engine::Wire(change, &game::SkintoneChange::_shade, marks.shade);
        button.AddListener([&change] { change.ChangeSkintone(); });
    }
}

void BuildSparkles(GameSceneBuild& b) {
    engine::Scene& scene = b.scene;
    using P = engine::AnimatedProperty;
    engine::GameObject& panel = PickPanel(b, "StonesPickButtons");
    engine::Wire(*b.salon, &game::MakeupSalonManager::_pickButtons, game::Category::Stones, &panel);

    // Where new sparkles appear: beside the girl's head, to be dragged on.
    const engine::Vec3 spawn{2.3f, 4.1f, -1};
    engine::GameObject& sparkles = Group(scene, "Sparkles", b.gameSection);
    engine::GameObject& hand = Group(scene, "HandAnimation", &sparkles);
    engine::GameObject& handPicture =
        WorldSprite(scene, "Hand", &hand, spawn,
                    b.art.Sprite(b.art.File(kHandFile), 120, 140, "hand"), order::kHand);
    handPicture.SetActive(false);
    const engine::Vec3 cheek = GirlPoint(420, 560) + engine::Vec3{kGirlSalonX, kGirlY, 0};
    auto& tutorial = AddAnimation(hand,
                                  {MakeClip("HandTutorial", 2.4f,
                                            {{"Hand", P::Active, {{0, 1}, {2.39f, 1}, {2.4f, 0}}},
                                             {"Hand",
                                              P::PositionX,
                                              {{0, spawn.x + 0.3f},
                                               {0.4f, spawn.x + 0.3f},
                                               {1.6f, cheek.x + 0.3f},
                                               {2.4f, cheek.x + 0.3f}}},
                                             {"Hand",
                                              P::PositionY,
                                              {{0, spawn.y - 0.5f},
                                               {0.4f, spawn.y - 0.5f},
                                               {1.6f, cheek.y - 0.5f},
                                               {2.4f, cheek.y - 0.5f}}}})},
                                  "HandTutorial");
    engine::ParticleSystem& burst =
        Sparkle(scene, "ParticleSystem", &sparkles, spawn, Rgb(0xffe066), 24, b.particles.twinkle);

    // A gem is a thing a child drags: its picture is 110 canvas pixels, and
    // the area the finger grabs a touch target (133) and a little more.
    constexpr int kGemPixels = 110, kGemGrip = 140;
    for (int n = 1; n <= kStoneItems; ++n) {
        const auto stone = b.art.Sprite(b.art.File(StoneFile(n)), kGemPixels, kGemPixels,
                                        "Stones" + std::to_string(n));
        engine::GameObject& spawned = scene.CreateTemplate("SpawnSparkle");
        spawned.AddComponent<engine::SpriteRenderer>().SetSprite(stone);
        spawned.GetComponent<engine::SpriteRenderer>()->SetSortingOrder(
            game::RowOf(game::Category::Stones).drawingOrder);
        spawned.AddComponent<engine::PointerArea>().SetSize({kGemGrip / 100.0f, kGemGrip / 100.0f});
        auto& gem = spawned.AddComponent<game::MovingStones>();
        gem._distance = 11;
        engine::Wire(gem, &game::MovingStones::_face,
                     b.regions[game::Category::Skintone]->GetComponent<engine::BoxCollider2D>());

        const UiBox box = PickSlot(n - 1, kStoneItems, 1);
        engine::Button& button =
            ItemButton(b, "Stones" + std::to_string(n) + "Button", &panel, box, stone);
        const bool locked = Locked(n, 5);
        const PickMarks marks = AddPickMarks(
            b, button, {.box = box, .cell = PickCell(n - 1, kStoneItems, 1), .locked = locked});
        auto& c = button.gameObject().AddComponent<game::SparklesController>();
        engine::Wire(c, &game::SparklesController::_spawnSparkle, &spawned);
        engine::Wire(c, &game::SparklesController::_handAnimation, &tutorial);
        c._spawnPosition = spawn;
        engine::Wire(c, &game::SparklesController::_makeupSalonManager, b.salon);
        engine::Wire(c, &game::SparklesController::_soundManager, b.sound);
        engine::Wire(c, &game::SparklesController::_shade, marks.shade);
        engine::Wire(c, &game::SparklesController::_particleSystem, &burst);
        c.SetVideoLocked(locked);
        engine::Wire(c, &game::SparklesController::_statusItem, marks.badge);
        c._type = locked ? game::TypeItemUnlocked::Video : game::TypeItemUnlocked::None;
        engine::WireAdd(*b.salon, &game::MakeupSalonManager::_shadeObject, marks.shade);
        button.AddListener([&c] { c.SpawnSparkle(); });
    }
}

}  // namespace content
