#pragma once

// What the builders of the game scene share while they assemble it: the
// scene, the art, the clips and the objects one part hands to another. Each
// GameScene<Area>.cpp builds one area; GameScene.cpp runs them in order.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "art/Art.h"
#include "art/ArtGirl.h"
#include "art/ArtUi.h"
#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Translations.h"
#include "platform/ui/Animation.h"
#include "platform/world/Sprite.h"
#include "salon/Categories.h"
#include "salon/Edition.h"
#include "salon/LockableItem.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class Button;
class Image;
class ParticleSystem;
class Text;
class UIRect;
}  // namespace engine

namespace game {
class AdsManager;
class ColourPalette;
class GlossController;
class MakeupSalonManager;
class MovingBrush;
class MovingLipstick;
class PickListButtonsScroll;
class RemoveMakeup;
class SoundManager;
class TableButtonsManager;
class BackButton;
class FramesChanging;
class MenuButtons;
class SwipeTableElements;
}  // namespace game

namespace content {

// The girl object's world position in the salon and on the start and finish
// screens (she steps left to make room for the pick lists).
constexpr float kGirlSalonX = -0.45f, kGirlCentreX = 0.0f, kGirlY = 2.13f;

// A UI rectangle: centre and size in canvas pixels (origin bottom-left).
struct UiBox {
    float x = 0, y = 0, w = 0, h = 0;
};

// The three particle pictures, rasterised once for a scene.
struct ParticleShapes {
    std::shared_ptr<engine::Sprite> star, twinkle, heart;
};

// The scene's objects that more than one area needs.
struct GameSceneBuild {
    GameSceneBuild(engine::Scene& s, Art& a, std::filesystem::path folder)
        : scene(s),
          art(a),
          assets(std::move(folder)),
          tr(engine::Translations::Of(s.engine().services())) {}

    engine::Scene& scene;
    Art& art;
    std::filesystem::path assets;
    const engine::Translations& tr;  // the player's language
    std::string version;             // the game's, for the grown-ups' info

    game::MakeupSalonManager* salon = nullptr;
    game::SoundManager* sound = nullptr;
#if SALON_ADS
    game::AdsManager* ads = nullptr;
#endif
    game::TableButtonsManager* table = nullptr;
    game::RemoveMakeup* remove = nullptr;
    game::PickListButtonsScroll* pickScroll = nullptr;

    // The salon section (hidden on the start screen) and its containers.
    engine::GameObject* gameSection = nullptr;
    engine::GameObject* sideCategoryButtons = nullptr;  // the pick-list column

    // The girl.
    engine::GameObject* girl = nullptr;  // "GirlPosition"
    engine::Animation* eyes = nullptr;
    // The sprite objects the categories put pictures on (her skin, the
    // items she wears), and the picture each shows to begin with (none for
    // the earrings, the crown and the sticker).
    game::PerCategory<engine::GameObject*> pictures{};
    game::PerCategory<std::shared_ptr<engine::Sprite>> defaultPictures{};
    // The accessory effects around the face.
    engine::ParticleSystem* left[3] = {};
    engine::ParticleSystem* right[3] = {};
    engine::ParticleSystem* around[3] = {};  // ParticleSystem1..3

    // The face regions, tagged, by the category that owns them (their paint
    // layers are their children), and the mask each painted category's
    // pre-coloured layers are made from.
    game::PerCategory<engine::GameObject*> regions{};
    game::PerCategory<std::shared_ptr<engine::Texture>> regionMask{};

    // The drag tools.
    game::MovingBrush* brush = nullptr;
    game::MovingLipstick* lipstick = nullptr;

    // The palettes.
    game::PerCategory<game::ColourPalette*> palettes{};
    game::GlossController* gloss = nullptr;

    // Shared pictures of the pick lists.
    std::shared_ptr<engine::Sprite> swatch, ring, tileShade, badge, itemTile, sidePanel, widePanel;
    ParticleShapes particles;

    // The table, its pages (TablebuttonPage1..8), their slider and the page
    // buttons at its sides.
    engine::GameObject* tableImage = nullptr;
    std::vector<engine::GameObject*> tablePages;
    std::vector<engine::GameObject*> pageButtons;
    engine::Animation* swipeAnimator = nullptr;
    game::SwipeTableElements* navigator = nullptr;

    // The menu group and the controls around the girl.
    game::MenuButtons* menuButtons = nullptr;
    engine::GameObject* menuAnimation = nullptr;  // the whole menu group
    engine::Button* menuButton = nullptr;
    engine::Button* homeButton = nullptr;
    engine::Animation* backMenuButtons = nullptr;
    engine::Button* fotoButton = nullptr;
    engine::Button* replayButton = nullptr;
    engine::Animation* starSpinning = nullptr;

    // The finish page.
    engine::Animation* finishAnimator = nullptr;
    engine::GameObject* photoFlash = nullptr;
    engine::GameObject* photoThumbnail = nullptr;
    engine::GameObject* frames = nullptr;
    std::vector<engine::GameObject*> frameList;
    game::FramesChanging* framesChanging = nullptr;
    game::BackButton* backButton = nullptr;
    engine::ParticleSystem* congratsStars = nullptr;

    // The start screen.
    engine::GameObject* startPanel = nullptr;
    engine::GameObject* startBackground = nullptr;
    engine::GameObject* adsPanel = nullptr;
};

// Drawing order of the world's sprites (higher in front); the categories'
// pictures and layers are drawn in their rows' order among these.
namespace order {
constexpr int kBackground = -20, kStartBackground = -10, kSkin = 4, kBody = 5, kFace = 10,
              kEyes = 11, kLids = 13, kTools = 40, kHand = 45;
}  // namespace order

// ---- helpers shared by the builders (GameSceneKit.cpp) ----

// A world sprite object.
engine::GameObject& WorldSprite(engine::Scene& scene, std::string name, engine::GameObject* parent,
                                engine::Vec3 local, std::shared_ptr<engine::Sprite> sprite,
                                int sortingOrder);
// A UI element: its rectangle centred at (box.x, box.y) relative to the parent.
engine::GameObject& UiElement(engine::Scene& scene, std::string name, engine::GameObject* parent,
                              UiBox box);
// A UI image element.
engine::Image& UiImage(engine::Scene& scene, std::string name, engine::GameObject* parent,
                       UiBox box, std::shared_ptr<engine::Sprite> sprite,
                       engine::Color color = {1, 1, 1, 1});
// The least a finger needs to hit: 48 px on a 390 px wide phone is 133 of
// the canvas's 1080.
inline constexpr float kTouchTarget = 133;
// A button with a picture; `raycast` images take the pointer. A button drawn
// smaller than kTouchTarget takes the pointer over that much around its
// centre (a see-through "TouchArea" inside it).
engine::Button& UiButton(engine::Scene& scene, std::string name, engine::GameObject* parent,
                         UiBox box, std::shared_ptr<engine::Sprite> sprite,
                         engine::Color color = {1, 1, 1, 1});
// Makes the button take the pointer over `size` around its centre (at
// least its own rectangle), whatever its picture's size.
void SetTouchArea(engine::Button& button, engine::Vec2 size);
// A round button with its icon's picture (the art file of `icon`).
engine::Button& IconButton(GameSceneBuild& b, std::string name, engine::GameObject* parent,
                           UiBox box, Icon icon);
// How a label reads; the defaults are the salon's usual label (the table's).
struct LabelDef {
    std::string text = {};
    int fontSize = 44;
    engine::Color color = Rgb(0x7a2c6e);
    bool bold = true;
};
// A label inside an element (not a pointer target).
engine::Text& UiLabel(engine::Scene& scene, std::string name, engine::GameObject* parent, UiBox box,
                      LabelDef def);
// A plain container (no drawing) at a local position.
engine::GameObject& Group(engine::Scene& scene, std::string name, engine::GameObject* parent,
                          engine::Vec3 local = {});

// Clips. Times in seconds; values as the property's (canvas pixels for UI
// positions, world units for world objects, 0/1 for Active).
struct Track {
    std::string path;  // "" the animated object itself
    engine::AnimatedProperty property;
    std::vector<engine::Keyframe> keys;
};
std::shared_ptr<engine::AnimationClip> MakeClip(std::string name, float length,
                                                std::vector<Track> tracks, bool loop = false);
// An eased move of one property from a to b over `length` seconds (a few
// keys that start fast and settle).
std::vector<engine::Keyframe> Ease(float a, float b, float length, float delay = 0);
// Shown (1) or hidden (0) from time t on, holding before it.
std::vector<engine::Keyframe> Step(float before, float after, float t, float length);
engine::Animation& AddAnimation(engine::GameObject& object,
                                std::vector<std::shared_ptr<engine::AnimationClip>> clips,
                                std::string defaultClip = "", bool playAutomatically = false);

// How a sparkle effect moves once played: the kinds the scenes use, each
// named once.
struct SparkleMotion {
    float ratePerSecond = 0;  // besides the burst, while it plays
    float lifetime = 0.8f;    // seconds
    float speed = 1.6f;       // world units per second
    float startSize = 0.28f;  // world units
    float endSize = 0.04f;
    float duration = 0.6f;  // emission time; 0: until stopped
    bool decorative = false;
};
namespace sparkle {
// A burst where something is put on or tapped.
inline constexpr SparkleMotion kPop{};
// The start screen's twinkles: pops that rest with the game.
inline constexpr SparkleMotion kRestingPop{.decorative = true};
// Flowing behind a tool while it is dragged.
inline constexpr SparkleMotion kToolTrail{.ratePerSecond = 26,
                                          .lifetime = 0.6f,
                                          .speed = 0.7f,
                                          .startSize = 0.2f,
                                          .endSize = 0.02f,
                                          .duration = 0};
// Flowing behind a palette's tool, a little sparser.
inline constexpr SparkleMotion kPaletteTrail{.ratePerSecond = 24,
                                             .lifetime = 0.6f,
                                             .speed = 0.7f,
                                             .startSize = 0.2f,
                                             .endSize = 0.02f,
                                             .duration = 0};
// The finish page's stars: bigger, faster and longer-lived.
inline constexpr SparkleMotion kCongrats{.lifetime = 1.4f, .speed = 4, .startSize = 0.45f};
// The intro's shower, flowing until the scene ends.
inline constexpr SparkleMotion kIntroShower{
    .ratePerSecond = 12, .lifetime = 1.5f, .speed = 4, .startSize = 0.4f, .duration = 0};
}  // namespace sparkle

// A particle effect object (world) with this colour, as a child at `local`:
// `burst` particles at each play, moving as `motion` says. `shape`: the
// particles' picture (null: soft dots).
engine::ParticleSystem& Sparkle(engine::Scene& scene, std::string name, engine::GameObject* parent,
                                engine::Vec3 local, engine::Color color, int burst = 14,
                                std::shared_ptr<engine::Sprite> shape = nullptr,
                                const SparkleMotion& motion = sparkle::kPop);
ParticleShapes MakeParticleShapes(Art& art);

// ---- the pick lists (GameScenePickLists.cpp) ----

// A pick-list panel in the side column: hidden until its category is
// picked; its default clip slides it in. A list of more than one column
// has a wider panel of its own behind it.
engine::GameObject& PickPanel(GameSceneBuild& b, std::string name, int columns = 1);
// A list's two paging controls on its panel (the blush list's, named as the
// design names them, bob with the table's pick-list controls), turning
// `pager`. `prefix` names the other lists' controls.
struct PagingArrows {
    engine::Animation* upper = nullptr;
    engine::Animation* down = nullptr;
};
PagingArrows BuildPaging(GameSceneBuild& b, engine::GameObject& panel,
                         game::PickListButtonsScroll& pager, const std::string& prefix,
                         int columns);
// The cell of slot `index` of `count` in the column, laid out in `columns`
// columns from the top: a paged list's cells lie between its paging
// controls. The cells of a list tile it without gaps.
UiBox PickCell(int index, int count, int columns, bool paged = false);
// The picture of that slot, centred in its cell.
UiBox PickSlot(int index, int count, int columns, bool paged = false);
// The selection shade (hidden) and, for a locked item, the video badge on
// a pick button. `round` buttons get a ring, tiles a highlight.
struct PickMarks {
    engine::GameObject* shade = nullptr;
    engine::Image* badge = nullptr;  // null when not locked
};
// Where a pick button's marks go: its picture's box and its cell, which the
// button takes the pointer over; the badge sits inside the picture.
struct PickMarksDef {
    UiBox box;
    UiBox cell;
    bool round = false;  // a swatch (ringed) rather than a tile
    bool locked = false;
};
PickMarks AddPickMarks(GameSceneBuild& b, engine::Button& button, const PickMarksDef& def);
// A pick item's swapper (or sparkle item) wired to the salon and the sound,
// with its shade, its lock and its badge.
template <class Item>
void WirePickItem(GameSceneBuild& b, Item& item, const PickMarks& marks, bool locked) {
    item._makeupSalonManager = b.salon;
    item._soundManager = b.sound;
    item._shade = marks.shade;
    item.SetVideoLocked(locked);
    item._statusItem = marks.badge;
    item._type = locked ? game::TypeItemUnlocked::Video : game::TypeItemUnlocked::None;
}
// An item button of a pick list: a tile with the item's picture fitted in.
engine::Button& ItemButton(GameSceneBuild& b, std::string name, engine::GameObject* parent,
                           UiBox box, const std::shared_ptr<engine::Sprite>& picture);

// The areas, in the order GameScene.cpp runs them.
void BuildCameraAndBackground(GameSceneBuild& b);
void BuildServices(GameSceneBuild& b);  // salon state, sound manager, ads manager
void BuildGirl(GameSceneBuild& b);
void BuildFaceRegions(GameSceneBuild& b);  // colliders; layers come with the palettes
void BuildTools(GameSceneBuild& b);
void BuildTable(GameSceneBuild& b);
void BuildSideColumn(GameSceneBuild& b);
void BuildPalettes(GameSceneBuild& b);
void BuildAccessories(GameSceneBuild& b);
void BuildSkintones(GameSceneBuild& b);
void BuildSparkles(GameSceneBuild& b);
void BuildMenu(GameSceneBuild& b);
void BuildFinishPage(GameSceneBuild& b);
void BuildStartScreen(GameSceneBuild& b);  // and the shell's panels
void WireTable(GameSceneBuild& b);
void WireNavigation(GameSceneBuild& b);  // the page navigator, photo, replay, back, home
// Marks the game's controls so that its photos leave them out.
void LeaveControlsOutOfPhotos(GameSceneBuild& b);

}  // namespace content
