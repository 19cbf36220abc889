// The accessory pick lists (hair, eyebrows, iris, earrings, crowns,
// stickers), the skin tones with their paint layers and skin items, and the
// sparkle stones. Every item button carries its swapper (or sparkle
// controller) and a selection shade the salon hides when another is picked.
#include <string>
#include <string_view>

#include "accessories/RemoveMakeup.h"
#include "accessories/SkintoneChange.h"
#include "accessories/SkintoneController.h"
#include "accessories/SkintonePickButtons.h"
#include "accessories/SparklesController.h"
#include "accessories/Swappers.h"
#include "content/ArtGirl.h"
#include "content/ArtUi.h"
#include "content/GameSceneParts.h"
#include "painting/MovingStones.h"
#include "painting/PaintLayers.h"
#include "platform/ParticleSystem.h"
#include "platform/PointerArea.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"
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

// Which items of a list are locked behind the rewarded video.
bool Locked(int item, int lockedFrom) {
    return item >= lockedFrom;
}

template <class Swapper>
void LockAndShade(GameSceneBuild& b, Swapper& swapper, const PickMarks& marks, bool locked) {
    swapper._makeupSalonManager = b.salon;
    swapper._soundManager = b.sound;
    swapper._shade = marks.shade;
    swapper.SetVideoLocked(locked);
    swapper._statusItem = marks.badge;
    swapper._type = locked ? game::TypeItemUnlocked::Video : game::TypeItemUnlocked::None;
    b.salon->_shadeObject.push_back(marks.shade);
}

// Item n of an accessory pick list of `count`: its button "<kind><n>Button"
// showing `tile`, its selection shade and lock, and its swapper, wired to
// the salon and tapped through `change`. The caller sets the swapper's own
// picture and effects.
template <class Swapper>
Swapper& AccessoryItem(GameSceneBuild& b, engine::GameObject& panel, std::string_view kind, int n,
                       int count, int lockedFrom, const std::shared_ptr<engine::Sprite>& tile,
                       void (Swapper::*change)()) {
    const UiBox box = PickSlot(n - 1, count, 1);
    engine::Button& button =
        ItemButton(b, std::string(kind) + std::to_string(n) + "Button", &panel, box, tile);
    const bool locked = Locked(n, lockedFrom);
    const PickMarks marks = AddPickMarks(b, button.gameObject(), box, false, locked);
    auto& s = button.gameObject().AddComponent<Swapper>();
    LockAndShade(b, s, marks, locked);
    button.AddListener([&s, change] { (s.*change)(); });
    return s;
}

}  // namespace

void BuildAccessories(GameSceneBuild& b) {
    engine::ParticleSystem** left = b.left;
    engine::ParticleSystem** right = b.right;
    engine::ParticleSystem** around = b.around;

    {
        engine::GameObject& panel = PickPanel(b, "HairPickButtons");
        b.salon->_hairPickButtons = &panel;
        for (int n = 1; n <= kHairItems; ++n) {
            const auto picture =
                n == 1 ? b.defaultHair
                       : GirlItemSprite(b.art, GirlArtFile(b.art, ItemFile("hair", n)),
                                        "Hair" + std::to_string(n));
            auto& s = AccessoryItem(b, panel, "Hair", n, kHairItems, 5, picture,
                                    &game::HairController::ChangeHair);
            s._changingHair = b.hair;
            s._hairSpriteNumber = picture;
            s._particleSystem = {left[0], right[0], around[1]};
        }
    }
    {
        engine::GameObject& panel = PickPanel(b, "EyebrowsPickButtons");
        b.salon->_eyebrowsPickButtons = &panel;
        for (int n = 1; n <= kEyebrowItems; ++n) {
            const GirlArt art = GirlArtFile(b.art, ItemFile("eyebrows", n));
            const auto picture = n == 1
                                     ? b.defaultEyebrows
                                     : GirlItemSprite(b.art, art, "Eyebrows" + std::to_string(n));
            auto& s = AccessoryItem(
                b, panel, "Eyebrows", n, kEyebrowItems, 6,
                OneOfThePair(b.art, art, kOneEyebrow, "Eyebrows" + std::to_string(n) + " tile"),
                &game::EyeBrowsController::ChangeEyebrows);
            s._changingEyeBrow = b.eyebrows;
            s._eyeBrowsSpriteNumber = picture;
            s._leftParticleSystem = left[1];
            s._rightParticleSystem = right[1];
            s._left2ParticleSystem = left[0];
            s._right2ParticleSystem = right[0];
        }
    }
    {
        engine::GameObject& panel = PickPanel(b, "IrisPickButtons");
        b.salon->_irisPickButtons = &panel;
        for (int n = 1; n <= kIrisItems; ++n) {
            const auto picture =
                n == 1 ? b.defaultIris
                       : GirlItemSprite(b.art, GirlArtFile(b.art, ItemFile("iris", n)),
                                        "Iris" + std::to_string(n));
            auto& s = AccessoryItem(b, panel, "Iris", n, kIrisItems, 5, picture,
                                    &game::IrisController::ChangeIris);
            s._changingIris = b.iris;
            s._irisSpriteNumber = picture;
            s._leftParticleSystem = left[1];
            s._rightParticleSystem = right[1];
        }
    }
    {
        engine::GameObject& panel = PickPanel(b, "EarringsPickButtons");
        b.salon->_earringsPickButtons = &panel;
        for (int n = 1; n <= kEarringItems; ++n) {
            const GirlArt art = GirlArtFile(b.art, ItemFile("earrings", n));
            const auto picture = GirlItemSprite(b.art, art, "Earrings" + std::to_string(n));
            auto& s = AccessoryItem(
                b, panel, "Earrings", n, kEarringItems, 5,
                OneOfThePair(b.art, art, kOneEarring, "Earrings" + std::to_string(n) + " tile"),
                &game::EarringsController::ChangeEarrings);
            s._changingEarrings = b.earrings;
            s._earringsSpriteNumber = picture;
            s._leftParticleSystem = left[0];
            s._rightParticleSystem = right[0];
            s._left2ParticleSystem = left[2];
            s._right2ParticleSystem = right[2];
            s._left3ParticleSystem = left[1];
            s._right3ParticleSystem = right[1];
        }
    }
    {
        engine::GameObject& panel = PickPanel(b, "CrownsPickButtons");
        b.salon->_crownsPickButtons = &panel;
        for (int n = 1; n <= kCrownItems; ++n) {
            const auto picture = GirlItemSprite(b.art, GirlArtFile(b.art, ItemFile("crowns", n)),
                                                "Crowns" + std::to_string(n));
            auto& s = AccessoryItem(b, panel, "Crowns", n, kCrownItems, 5, picture,
                                    &game::CrownsController::ChangeCrowns);
            s._changingCrowns = b.crowns;
            s._crownsSpriteNumber = picture;
            s._particleSystem1 = around[0];
            s._particleSystem2 = around[1];
            s._particleSystem3 = around[2];
        }
    }
    {
        engine::GameObject& panel = PickPanel(b, "StickersPickButtons");
        b.salon->_stickersPickButtons = &panel;
        for (int n = 1; n <= kStickerItems; ++n) {
            const auto picture = GirlItemSprite(b.art, GirlArtFile(b.art, ItemFile("stickers", n)),
                                                "Stickers" + std::to_string(n));
            auto& s = AccessoryItem(b, panel, "Stickers", n, kStickerItems, 6, picture,
                                    &game::StickersController::ChangeSticker);
            s._changingSticker = b.tatoo;
            s._stickerSpriteNumber = picture;
            s._particleSystem1 = right[2];
            s._particleSystem2 = around[2];
        }
    }

    game::RemoveMakeup& remove = *b.remove;
    remove._eyebrows = b.eyebrows;
    remove._defaultEyebrowsSprite = b.defaultEyebrows;
    remove._iris = b.iris;
    remove._defaultIrisSprite = b.defaultIris;
    remove._earrings = b.earrings;
    remove._crowns = b.crowns;
    remove._hair = b.hair;
    remove._defaultHairSprite = b.defaultHair;
    remove._tatoo = b.tatoo;
}

void BuildSkintones(GameSceneBuild& b) {
    engine::Scene& scene = b.scene;
    engine::GameObject& panel = PickPanel(b, "SkintonesPickButtons");
    b.salon->_skintonesPickButtons = &panel;
    auto& palette =
        Group(scene, "SkintoneController", &panel).AddComponent<game::SkintoneController>();
    palette._movingBrush = b.brush;
    palette._makeupSalonManager = b.salon;
    palette._soundManager = b.sound;
    engine::Button** fields[3] = {&palette._skintone1Button, &palette._skintone2Button,
                                  &palette._skintone3Button};
    constexpr int kSlots = 3 + kSkinItems;
    const std::shared_ptr<const engine::Texture> mask =
        b.regionMask[static_cast<int>(Region::Skintone)];
    for (int tone = 1; tone <= 3; ++tone) {
        const UiBox box = PickSlot(tone - 1, kSlots, 1);
        const engine::Color colour = SkinToneColours()[static_cast<std::size_t>(tone - 1)];
        engine::Button& button = UiButton(scene, "Skintone" + std::to_string(tone) + "Button",
                                          &palette.gameObject(), box, b.swatch, colour);
        const PickMarks marks = AddPickMarks(b, button.gameObject(), box, true, false);
        palette._usingObjectShade.push_back(marks.shade);
        *fields[tone - 1] = &button;
        if (tone == 1) {
            continue;  // the girl's own skin: brushing it erases the painted tones
        }
        auto& entry = button.gameObject().AddComponent<game::SkinToneNumber>();
        palette._skintone.push_back(&button.gameObject());
        engine::GameObject& layerObject = WorldSprite(
            scene, "Skintone" + std::to_string(tone) + "Layer", b.skintoneRegion, {0, 0, 0},
            engine::Sprite::Whole(PreColoured(mask, colour, Region::Skintone)),
            order::kSkinTone + tone - 2);
        auto& layer = layerObject.AddComponent<game::ChangingSkintoneColors>();
        layer._brushSize = 40;
        layer._productID = game::ProductID::Skintone;
        layer._movingObject = b.brush;
        layer._skintoneNumber = &entry;
    }
    auto& pick =
        scene.CreateObject("SkintonePickButtons", &panel).AddComponent<game::SkintonePickButtons>();
    pick._skintone1Button = palette._skintone1Button;
    pick._skintone2Button = palette._skintone2Button;
    pick._skintone3Button = palette._skintone3Button;
    pick._movingBrush = b.brush;

    // The skin items: the girl's own skin and two more pictures of it.
    const std::string& ownSkin = b.art.File("girl-skin.svg");
    const SvgBox skinBox = ViewBoxOf(ownSkin);
    for (int n = 1; n <= kSkinItems; ++n) {
        const UiBox box = PickSlot(3 + n - 1, kSlots, 1);
        std::shared_ptr<engine::Sprite> picture = b.defaultSkin;
        if (n > 1) {
            picture = b.art.Sprite(SkinItemSvg(ownSkin, n), GirlPixels(skinBox.w),
                                   GirlPixels(skinBox.h), "Skin" + std::to_string(n));
        }
        engine::Button& button =
            ItemButton(b, "Skin" + std::to_string(n) + "Button", &panel, box, picture);
        const PickMarks marks = AddPickMarks(b, button.gameObject(), box, false, false);
        b.salon->_shadeObject.push_back(marks.shade);
        auto& change = button.gameObject().AddComponent<game::SkintoneChange>();
        change._changingSkintone = b.skintone;
        change._skintoneSpriteNumber = picture;
        change._leftParticleSystem = b.left[0];
        change._rightParticleSystem = b.right[0];
        change._makeupSalonManager = b.salon;
        change._soundManager = b.sound;
        change._shade = marks.shade;
        button.AddListener([&change] { change.ChangeSkintone(); });
    }
    b.remove->_skintone = b.skintone;
    b.remove->_defaultSkintoneSprite = b.defaultSkin;
}

void BuildSparkles(GameSceneBuild& b) {
    engine::Scene& scene = b.scene;
    using P = engine::AnimatedProperty;
    engine::GameObject& panel = PickPanel(b, "StonesPickButtons");
    b.salon->_stonesPickButtons = &panel;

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

    for (int n = 1; n <= kStoneItems; ++n) {
        const auto stone =
            b.art.Sprite(b.art.File(StoneFile(n)), 84, 84, "Stones" + std::to_string(n));
        engine::GameObject& spawned = scene.CreateTemplate("SpawnSparkle");
        spawned.AddComponent<engine::SpriteRenderer>().SetSprite(stone);
        spawned.GetComponent<engine::SpriteRenderer>()->SetSortingOrder(order::kSparkle);
        spawned.AddComponent<engine::PointerArea>().SetSize({0.84f, 0.84f});
        spawned.AddComponent<game::MovingStones>()._distance = 11;

        const UiBox box = PickSlot(n - 1, kStoneItems, 1);
        engine::Button& button =
            ItemButton(b, "Stones" + std::to_string(n) + "Button", &panel, box, stone);
        const bool locked = Locked(n, 5);
        const PickMarks marks = AddPickMarks(b, button.gameObject(), box, false, locked);
        auto& c = button.gameObject().AddComponent<game::SparklesController>();
        c._spawnSparkle = &spawned;
        c._handAnimation = &tutorial;
        c._spawnPosition = spawn;
        c._makeupSalonManager = b.salon;
        c._soundManager = b.sound;
        c._shade = marks.shade;
        c._particleSystem = &burst;
        c.SetVideoLocked(locked);
        c._statusItem = marks.badge;
        c._type = locked ? game::TypeItemUnlocked::Video : game::TypeItemUnlocked::None;
        b.salon->_shadeObject.push_back(marks.shade);
        button.AddListener([&c] { c.SpawnSparkle(); });
    }
}

}  // namespace content
