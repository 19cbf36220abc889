#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Translations.h"
#include "salon/PaletteColours.h"

// The fifteen categories of the salon table, as one table of rows. Every part
// of the game that treats the categories alike (the table's tap, the salon
// state, removal, the scene assembly, its checks and the state dump) reads
// its row here instead of naming the category in code.
//
// The texts of a row (field and object names, dump keys, clip names) are the
// game's own names as scripts, dumps and the scene know them; they stay
// exactly as they are even where they are spelt oddly ("StikersButton").
//
// Adding a category: one enumerator, its rows below (the category row and
// those of the column blocks it belongs to), and its art.

namespace game {

// In the order the salon state lists its is-changing flags (and the dump
// writes them).
enum class Category : std::uint8_t {
    Skintone,
    Eyebrows,
    Blush,
    Iris,
    Eyelashes,
    Lipstick,
    Eyeliner,
    Eyeshadow,
    GlitterEyeliner,
    Gloss,
    Hair,
    Stickers,
    Stones,
    Earrings,
    Crowns,
#ifdef SALON_EXTRA_CATEGORIES
#define SALON_CATEGORY_ENUMERATORS
#include SALON_EXTRA_CATEGORIES
#undef SALON_CATEGORY_ENUMERATORS
#endif
    Count,  // how many there are; no category
};

constexpr std::size_t IndexOf(Category category) {
    return static_cast<std::size_t>(category);
}
inline constexpr std::size_t kCategoryCount = IndexOf(Category::Count);

// One value per category, indexed by IndexOf().
template <class T>
struct PerCategory : std::array<T, kCategoryCount> {
    T& operator[](Category c) { return std::array<T, kCategoryCount>::operator[](IndexOf(c)); }
    const T& operator[](Category c) const {
        return std::array<T, kCategoryCount>::operator[](IndexOf(c));
    }
    using std::array<T, kCategoryCount>::operator[];
};

// The brushes that stand on category buttons and rise while their category
// is picked, in the order the table's dump lists their raised flags.
enum class Brush : std::uint8_t {
    Skintone,
    Blush,
    Eyelashes,
    Eyeshadow,
    Eyeliner,
    GlitterEyeliner,
    Lipstick,
    Gloss,
    Count,         // how many there are; no brush
    None = Count,  // a category without one
};
inline constexpr std::size_t kBrushCount = static_cast<std::size_t>(Brush::Count);

struct BrushRow {
    Category button;               // the category button whose object plays the clips
    std::string_view upClip = {};  // none for the skin tone's, which the table never raises
    std::string_view downClip;     // lowers it
    std::string_view flagName;     // the raised flag's name in the dump
    bool stick = false;            // the button shows a lipstick instead of a brush
};

// What a tap on a category button does to the face regions' colliders.
enum class RegionRule : std::uint8_t {
    LeftAsTheyAre,  // whatever the previous tap set stays
    AllOff,
    OnlyOwn,  // all off, then the category's own region on
};

// What the remove button takes off while the category is picked.
enum class RemoveRule : std::uint8_t {
    Paint,           // hides its paint layers, marks its colours not used
    DefaultPicture,  // puts the default picture back on its sprite object
    NoPicture,       // empties its sprite object
    Sparkles,        // destroys every sparkle on the face
    Nothing,
};

struct CategoryRow {
    Category category;

    // Names seen outside the code.
    std::string_view changingFlag;       // the salon's is-changing property ("IsChangingBlush")
    std::string_view buttonField;        // the table's button field; the object drops the '_'
    std::string_view panelField = {};    // the salon's pick-list field, "" for none
    std::string_view regionField = {};   // the salon's face-region field, "" for none
    std::string_view usedField = {};     // the salon's used-entry list, "" for none
    std::string_view paletteField = {};  // the table's colour-palette field, "" for none

    // The tap on the category button (besides what every tap does: "Select",
    // every other category stops, the other panels hide, the palettes and
    // the gloss are deselected and disarmed).
    Brush raises = Brush::None;  // its own brush, if it has one
    Brush lowers = Brush::None;  // the partner's on the same table page
    bool resetsPickListPage = true;
    bool playsPanelClip = true;  // the panel's default clip slides it in
    RegionRule regions = RegionRule::AllOff;
    // Whose face region its paint lies on (the glitter lies on the liner's);
    // Count for its own.
    Category regionOwner = Category::Count;
    bool playsPickControls = true;  // the pick list's paging controls play; else they stay stopped
    bool armsGloss = false;         // no pick list: the gloss brush is armed at once

    RemoveRule remove;
    // The tag its own face region carries, which its paint layers paint and
    // erase on; "" for none.
    std::string_view regionTag = {};

    // Its button on the salon table: the place (two a page, from the first
    // page's left), the label (in English, translated where it is shown), and
    // the file-name part of its art ("icons/category-<art>.svg",
    // "regions/<art>.svg", "items/<art>-<n>.svg").
    int tablePlace;
    std::string_view label;
    std::string_view art;
    // The order its pictures or paint layers are drawn in over the girl
    // (higher in front).
    int drawingOrder;
};

// ---- The colour columns: the six categories painted in a colour picked
// from a palette ------------------------------------------------------------

// Which particle effect a palette hands to its drag tool once a colour is
// picked (`index` is the tapped button's, 0 for the first).
enum class PaletteEffect : std::uint8_t {
    None,         // the tool keeps its effect
    EveryFourth,  // element index mod 4 of the list, when that element is set
    Single,       // the palette's one effect
    PerButton,    // element index of the list
};

// What a reward-completion sequence writes when it unlocks: `first` + the
// wait + `second`, or `first` alone (a fixed line).
struct RewardLine {
    std::string_view first;
    std::string_view second;
    bool withWait = true;
};

enum class PaletteTool : std::uint8_t { Brush, Lipstick };

struct ColourRow {
    Category category;
    // Names seen outside the code: the classes as the dump and the scene
    // checks show them, the entry's two flags in the dump, the palette's
    // object, the prefix of its colour buttons ("Blush" + "5Button") and the
    // name the scene checks give its list of entries.
    std::string_view entryClass;
    std::string_view changingThisFlag;
    std::string_view usedThisFlag;
    std::string_view paletteClass;
    std::string_view paletteObject;
    std::string_view buttonPrefix;
    std::string_view entriesField;  // the palette's list of its entries
    // A tap on a colour.
    PaletteTool tool = PaletteTool::Brush;
    std::string_view selectClip;           // played on the tool's object
    bool selectClipOnlyWhenArmed = false;  // only if the tool was armed before the tap
    PaletteEffect effect;
    std::string_view videoLine;         // written on a tap on a locked colour
    RewardLine rewardLine;              // written when the reward unlocks it
    bool rewardUnlocksSwapper = false;  // the look's swapper on the same object too
    int lockedFrom;                     // the first colour (from 1) locked behind a video
    // The category table resets this list's page when another category is
    // picked, and its paging controls are the table's.
    bool tablePager = false;
    // Its pick list: the colours (0xRRGGBB, in button order) in `columns`
    // columns, paged when there are more than a page holds.
    std::span<const std::uint32_t> colours;
    int columns = 1;
    int perPage;
    std::string_view tip = {};  // the brush tip its select clip shows, "" for the lipstick
};

// ---- The accessory columns: the twelve categories whose item buttons put a
// finished picture on the girl ----------------------------------------------

// What follows a tap on a locked item, besides asking for the video.
enum class UnlockRule : std::uint8_t {
    AtOnce,         // the lock goes right after the request, video or not
    AfterReward,    // a reward-completion sequence unlocks it if the reward came
    ByColourEntry,  // the colour entry on the same object unlocks it
};

struct SwapperRow {
    Category category;
    // Names seen outside the code: the class as the dump and the scene
    // checks show it, and its character and picture fields as they name them.
    std::string_view swapperClass;
    std::string_view characterField;
    std::string_view pictureField;
    std::string_view lockedLine;  // written on a tap while locked
    UnlockRule unlock;
    RewardLine rewardLine = {};  // with AfterReward
    // Only the glitter eyeliner leaves the picture as it is when it has none.
    bool keepsPictureWhenNone = false;
    // Every effect must be set (the hair's list); the others may leave some out.
    bool everyEffectSet = false;
    // The first item (from 1) locked behind a video; the palettes' looks
    // follow their colour rows instead (0).
    int lockedFrom = 0;
};

// ---- The paint columns: the eight categories painted as layers over a face
// region ---------------------------------------------------------------------

// When a paint layer runs.
enum class PaintGate : std::uint8_t {
    ColourEntry,  // its category is being changed and its entry is being painted or was used
    Category,     // its category is being changed (the gloss, which has no colours)
    SkinTone,     // always, in the late step: paints while its tone is picked, else erases
};

struct PaintRow {
    Category category;
    std::string_view layerClass;         // the class as the dump and the scene checks show it
    std::string_view removalField = {};  // the remove button's list of these layers, by its name
    PaintGate gate = PaintGate::ColourEntry;
    PaletteTool tool = PaletteTool::Brush;
    // The point painting takes: the tool's world position, else its local
    // one (erasing always takes the local one).
    bool paintsAtWorldPosition = true;
    int brushSize;  // the brush's radius, in texture pixels
    // The brush's soft rim: how many of its outer texels its coverage fades
    // out over, so that strokes blend with the skin and with each other.
    int fadeWidth;
    std::string_view layerPrefix = {};  // its layers' objects: prefix + colour + "Layer"
    // How its pre-coloured layers are made from the mask of its region art:
    // the mask's coverage times this opacity, and glitter sparkles or not.
    float maskOpacity = 1;
    bool sparkles = false;
    std::uint32_t colour = 0;  // painted without a palette: its one layer's colour (0xRRGGBB)
};

// ---- The rows ---------------------------------------------------------------

// A build may add categories of its own, as the test of adding one does:
// SALON_EXTRA_CATEGORIES names a header included twice, once inside the
// enumeration with SALON_CATEGORY_ENUMERATORS defined (its enumerators, each
// followed by a comma), and once here for its rows, which follow the game's
// own in each table (kExtraCategories, kExtraColours, kExtraSwappers and
// kExtraPaintLayers, any of them empty).
#ifdef SALON_EXTRA_CATEGORIES
#include SALON_EXTRA_CATEGORIES
#else
inline constexpr std::array<CategoryRow, 0> kExtraCategories{};
inline constexpr std::array<ColourRow, 0> kExtraColours{};
inline constexpr std::array<SwapperRow, 0> kExtraSwappers{};
inline constexpr std::array<PaintRow, 0> kExtraPaintLayers{};
#endif

// One table of a block's rows after another's.
template <class Row, std::size_t N, std::size_t M>
constexpr std::array<Row, N + M> Joined(const std::array<Row, N>& first,
                                        const std::array<Row, M>& then) {
    std::array<Row, N + M> rows{};
    for (std::size_t i = 0; i < N; ++i) {
        rows[i] = first[i];
    }
    for (std::size_t i = 0; i < M; ++i) {
        rows[N + i] = then[i];
    }
    return rows;
}

// The brush rows, in the order of their enumeration.
inline constexpr auto kBrushes = [] {
    using C = Category;
    return std::to_array<BrushRow>({
        {.button = C::Skintone,
         .downClip = "SkintoneBrushDownAnimation",
         .flagName = "_skintoneBrushUp"},
        {.button = C::Blush,
         .upClip = "BlushBrushUpAnimation",
         .downClip = "BlushBrushDownAnimation",
         .flagName = "_blushBrushUp"},
        {.button = C::Eyelashes,
         .upClip = "EyelashesBrushUpAnimation",
         .downClip = "EyelashesBrushDownAnimation",
         .flagName = "_eyelashesBrushUp"},
        {.button = C::Eyeshadow,
         .upClip = "FardsBrushUpAnimation",
         .downClip = "FardsBrushDownAnimation",
         .flagName = "_fardsBrushUp"},
        {.button = C::Eyeliner,
         .upClip = "EyelinersBrushUpAnimation",
         .downClip = "EyelinersBrushDownAnimation",
         .flagName = "_eyelinersBrushUp"},
        {.button = C::GlitterEyeliner,
         .upClip = "GlitterBrushUpAnimation",
         .downClip = "GlitterBrushDownAnimation",
         .flagName = "_eyelinerGlossBrushUp"},
        {.button = C::Lipstick,
         .upClip = "LipstickUpAnimation",
         .downClip = "LipstickDownAnimation",
         .flagName = "_lipstickUp",
         .stick = true},
        {.button = C::Gloss,
         .upClip = "LipGlossUpAnimation",
         .downClip = "LipGlossDownAnimation",
         .flagName = "_LipGlossUp",
         .stick = true},
    });
}();
static_assert(kBrushes.size() == kBrushCount, "one brush row a brush");

constexpr const BrushRow& BrushOf(Brush brush) {
    return kBrushes[static_cast<std::size_t>(brush)];
}

// The brush standing on a category's button, or null.
constexpr const BrushRow* BrushOn(Category category) {
    for (const BrushRow& brush : kBrushes) {
        if (brush.button == category) {
            return &brush;
        }
    }
    return nullptr;
}

// The rows, in the order of the enumeration. A column without a default
// must be given in every row (the build warns of one left out).
inline constexpr auto kCategories = [] {
    using C = Category;
    using B = Brush;
    using R = RegionRule;
    using X = RemoveRule;
    using engine::Translatable;
    return Joined(std::to_array<CategoryRow>({
                      {.category = C::Skintone,
                       .changingFlag = "IsChangingSkintone",
                       .buttonField = "_skintoneButton",
                       .panelField = "_skintonesPickButtons",
                       .resetsPickListPage = false,
                       .playsPanelClip = false,
                       .playsPickControls = false,
                       .remove = X::DefaultPicture,
                       .regionTag = "Skintone",  // the whole face, which the table never switches
                       .tablePlace = 0,
                       .label = Translatable("Skin"),
                       .art = "skintone",
                       .drawingOrder = 6},
                      {.category = C::Eyebrows,
                       .changingFlag = "IsChangingEyebrows",
                       .buttonField = "_eyebrowsButton",
                       .panelField = "_eyebrowsPickButtons",
                       .lowers = B::Skintone,
                       .regions = R::LeftAsTheyAre,
                       .remove = X::DefaultPicture,
                       .tablePlace = 1,
                       .label = Translatable("Brows"),
                       .art = "eyebrows",
                       .drawingOrder = 18},
                      {.category = C::Blush,
                       .changingFlag = "IsChangingBlush",
                       .buttonField = "_blushButton",
                       .panelField = "_blushPickButtons",
                       .regionField = "_blushCollider",
                       .usedField = "_usedBlushes",
                       .paletteField = "_blushContrroller",
                       .raises = B::Blush,
                       .regions = R::OnlyOwn,
                       .remove = X::Paint,
                       .regionTag = "Blush",
                       .tablePlace = 2,
                       .label = Translatable("Blush"),
                       .art = "blush",
                       .drawingOrder = 8},
                      {.category = C::Iris,
                       .changingFlag = "IsChangingIris",
                       .buttonField = "_irisButton",
                       .panelField = "_irisPickButtons",
                       .lowers = B::Blush,
                       .remove = X::DefaultPicture,
                       .tablePlace = 3,
                       .label = Translatable("Eyes"),
                       .art = "iris",
                       .drawingOrder = 12},
                      {.category = C::Eyelashes,
                       .changingFlag = "IsChangingEyelashes",
                       .buttonField = "_eyelashesButton",
                       .panelField = "_eyelashesPickButtons",
                       .regionField = "_eyelashesCollider",
                       .usedField = "_usedEyelashes",
                       .paletteField = "_eyelashesController",
                       .raises = B::Eyelashes,
                       .lowers = B::Eyeshadow,
                       .regions = R::OnlyOwn,
                       .remove = X::Paint,
                       .regionTag = "Eyelashes",
                       .tablePlace = 4,
                       .label = Translatable("Lashes"),
                       .art = "eyelashes",
                       .drawingOrder = 17},
                      {.category = C::Lipstick,
                       .changingFlag = "IsChangingLipstick",
                       .buttonField = "_lipstickButton",
                       .panelField = "_lipstickPickButtons",
                       .regionField = "_lipstickCollider",
                       .usedField = "_usedLipstick",
                       .paletteField = "_lipstickController",
                       .raises = B::Lipstick,
                       .lowers = B::Gloss,
                       .regions = R::OnlyOwn,
                       .remove = X::Paint,
                       .regionTag = "Lipstick",
                       .tablePlace = 8,
                       .label = Translatable("Lipstick"),
                       .art = "lipstick",
                       .drawingOrder = 19},
                      {.category = C::Eyeliner,
                       .changingFlag = "IsChangingEyeliner",
                       .buttonField = "_eyelinerButton",
                       .panelField = "_eyelinerPickButtons",
                       .regionField = "_eyelinerCollider",
                       .usedField = "_usedEyeliners",
                       .paletteField = "_eyelinersController",
                       .raises = B::Eyeliner,
                       .lowers = B::GlitterEyeliner,
                       .regions = R::OnlyOwn,
                       .remove = X::Paint,
                       .regionTag = "Eyeliner",
                       .tablePlace = 6,
                       .label = Translatable("Liner"),
                       .art = "eyeliner",
                       .drawingOrder = 15},
                      {.category = C::Eyeshadow,
                       .changingFlag = "IsChangingFard",
                       .buttonField = "_fardButton",
                       .panelField = "_fardsPickButtons",
                       .regionField = "_fardsCollider",
                       .usedField = "_usedFards",
                       .paletteField = "_fardsController",
                       .raises = B::Eyeshadow,
                       .lowers = B::Eyelashes,
                       .regions = R::OnlyOwn,
                       .remove = X::Paint,
                       .regionTag = "Fard",
                       .tablePlace = 5,
                       .label = Translatable("Shadow"),
                       .art = "eyeshadow",
                       .drawingOrder = 14},
                      {.category = C::GlitterEyeliner,
                       .changingFlag = "IsChangingGlitter",
                       .buttonField = "_glitterButton",
                       .panelField = "_glitterPickButtons",
                       .usedField = "_usedGlitter",
                       .paletteField = "_eyelinersGlitterController",
                       .raises = B::GlitterEyeliner,
                       .lowers = B::Eyeliner,
                       .playsPanelClip = false,
                       .regions = R::OnlyOwn,
                       .regionOwner = C::Eyeliner,
                       .remove = X::Paint,
                       .tablePlace = 7,
                       .label = Translatable("Glitter"),
                       .art = "glitter",
                       .drawingOrder = 16},
                      {.category = C::Gloss,
                       .changingFlag = "IsChangingGloss",
                       .buttonField = "_glossButton",
                       .regionField = "_glossCollider",
                       .raises = B::Gloss,
                       .lowers = B::Lipstick,
                       .playsPanelClip = false,
                       .regions = R::OnlyOwn,
                       .armsGloss = true,
                       .remove = X::Paint,
                       .regionTag = "Gloss",
                       .tablePlace = 9,
                       .label = Translatable("Gloss"),
                       .art = "gloss",
                       .drawingOrder = 20},
                      {.category = C::Hair,
                       .changingFlag = "IsChangingHair",
                       .buttonField = "_hairButton",
                       .panelField = "_hairPickButtons",
                       .remove = X::DefaultPicture,
                       .tablePlace = 10,
                       .label = Translatable("Hair"),
                       .art = "hair",
                       .drawingOrder = 25},
                      {.category = C::Stickers,
                       .changingFlag = "IsChangingStickers",
                       .buttonField = "_stikersButton",
                       .panelField = "_stickersPickButtons",
                       .remove = X::NoPicture,
                       .tablePlace = 13,
                       .label = Translatable("Stickers"),
                       .art = "stickers",
                       .drawingOrder = 9},
                      {.category = C::Stones,
                       .changingFlag = "IsChangingStones",
                       .buttonField = "_stonesButton",
                       .panelField = "_stonesPickButtons",
                       .playsPanelClip = false,
                       .remove = X::Sparkles,
                       .tablePlace = 14,
                       .label = Translatable("Gems"),
                       .art = "stones",
                       .drawingOrder = 30},
                      {.category = C::Earrings,
                       .changingFlag = "IsChangingEarrings",
                       .buttonField = "_earringsButton",
                       .panelField = "_earringsPickButtons",
                       .remove = X::NoPicture,
                       .tablePlace = 12,
                       .label = Translatable("Earrings"),
                       .art = "earrings",
                       .drawingOrder = 26},
                      {.category = C::Crowns,
                       .changingFlag = "IsChangingCrown",
                       .buttonField = "_crownsButton",
                       .panelField = "_crownsPickButtons",
                       .remove = X::NoPicture,
                       .tablePlace = 11,
                       .label = Translatable("Crowns"),
                       .art = "crowns",
                       .drawingOrder = 27},
                  }),
                  kExtraCategories);
}();
static_assert(kCategories.size() == kCategoryCount, "one row a category");

constexpr bool RowsInOrder() {
    for (std::size_t i = 0; i < kCategoryCount; ++i) {
        if (IndexOf(kCategories[i].category) != i) {
            return false;
        }
    }
    return true;
}
static_assert(RowsInOrder(), "the category rows follow the enumeration");

constexpr const CategoryRow& RowOf(Category category) {
    return kCategories[IndexOf(category)];
}

// Whose face region the category's paint lies on.
constexpr Category RegionOwnerOf(Category category) {
    const Category owner = RowOf(category).regionOwner;
    return owner == Category::Count ? category : owner;
}

// The tag of the face region the category's paint lies on ("" for none).
constexpr std::string_view RegionTagOf(Category category) {
    return RowOf(RegionOwnerOf(category)).regionTag;
}

// The row of a category in one of the column blocks below, or null when the
// block has none for it.
template <class Row, std::size_t N>
constexpr const Row* FindRow(const std::array<Row, N>& rows, Category category) {
    for (const Row& row : rows) {
        if (row.category == category) {
            return &row;
        }
    }
    return nullptr;
}

// The colour rows: one a palette.
// clang-format off
inline constexpr auto kColours = [] {
    using C = Category;
    using E = PaletteEffect;
    return Joined(std::to_array<ColourRow>({
        {.category = C::Blush, .entryClass = "BlushNumber",
         .changingThisFlag = "IsChangingThisBlush", .usedThisFlag = "UsedThisBlush",
         .paletteClass = "BlushController", .paletteObject = "BlushContrroller",
         .buttonPrefix = "Blush", .entriesField = "_blushes",
         .selectClip = "SelectBlushAnimation", .effect = E::None,
         .videoLine = "Video here BlushesNumber",
         .rewardLine = {"Am asteptat", " sec pt BlushNumber"},
         .lockedFrom = 12, .tablePager = true,
         .colours = kBlushColours, .perPage = 5, .tip = "BlushTip"},
        {.category = C::Eyelashes, .entryClass = "EyelashesNumber",
         .changingThisFlag = "IsChangingThisEyelashes", .usedThisFlag = "UsedThisEyelashes",
         .paletteClass = "EyelashesController", .paletteObject = "EyelashesController",
         .buttonPrefix = "Eyelashes", .entriesField = "_eyelashes",
         .selectClip = "SelectEyelashesAnimation", .selectClipOnlyWhenArmed = true,
         .effect = E::EveryFourth, .videoLine = "Video here Eyelashes",
         .rewardLine = {"Am asteptat", " sec pt Eyelashes"},
         .rewardUnlocksSwapper = true, .lockedFrom = 21,
         .colours = kEyelashColours, .columns = 2, .perPage = 12, .tip = "EyelashesTip"},
        {.category = C::Eyeliner, .entryClass = "EyelinersNumber",
         .changingThisFlag = "IsChangingThisEyeline", .usedThisFlag = "UsedThisEyeline",
         .paletteClass = "EyelinersController", .paletteObject = "EyelinersController",
         .buttonPrefix = "Eyeliner", .entriesField = "_eyeliners",
         .selectClip = "SelectEyelinersAnimation", .effect = E::EveryFourth,
         .videoLine = "Video here Eyeliners",
         .rewardLine = {"Am asteptat", " sec pt Eyeliner"},
         .rewardUnlocksSwapper = true, .lockedFrom = 16,
         .colours = kEyelinerColours, .columns = 2, .perPage = 12, .tip = "EyelinerTip"},
        {.category = C::GlitterEyeliner, .entryClass = "EyelinersGlitterNumber",
         .changingThisFlag = "IsChangingThisEyeline", .usedThisFlag = "UsedThisEyeline",
         .paletteClass = "EyelinersGlitterController",
         .paletteObject = "EyelinersGlitterController",
         .buttonPrefix = "Eyeliner", .entriesField = "_eyeliners",
         .selectClip = "SelectGlitterAnimation", .effect = E::Single,
         .videoLine = "Video here Glitter",
         .rewardLine = {"Am asteptat ", "  sec pt Glitter"},
         .rewardUnlocksSwapper = true, .lockedFrom = 5,
         .colours = kGlitterColours, .perPage = 6, .tip = "GlitterTip"},
        {.category = C::Eyeshadow, .entryClass = "FardNumber",
         .changingThisFlag = "IsChangingThisFard", .usedThisFlag = "UsedThisFard",
         .paletteClass = "FardsController", .paletteObject = "FardsController",
         .buttonPrefix = "Fards", .entriesField = "_fards",
         .selectClip = "SelectFardAnimation", .effect = E::PerButton,
         .videoLine = "Video here FardsNumber",
         .rewardLine = {"Am asteptat", " sec pt fards"},
         .rewardUnlocksSwapper = true, .lockedFrom = 21,
         .colours = kFardColours, .columns = 2, .perPage = 12, .tip = "FardTip"},
        {.category = C::Lipstick, .entryClass = "LipstickNumber",
         .changingThisFlag = "IsChangingThisLipstick", .usedThisFlag = "UsedThisLipstick",
         .paletteClass = "LipstickController", .paletteObject = "LipstickController",
         .buttonPrefix = "Lipstick", .entriesField = "_lipstick",
         .tool = PaletteTool::Lipstick, .selectClip = "SelectLipstickAnimation",
         .effect = E::PerButton, .videoLine = "Video here LipstickNumber",
         .rewardLine = {"Am asteptat ", " sec pt LipstickNumber"},
         .lockedFrom = 20,
         .colours = kLipstickColours, .columns = 2, .perPage = 12},
    }), kExtraColours);
}();
// clang-format on

// The colour columns of a category, or null when it has no palette.
constexpr const ColourRow* ColoursOf(Category category) {
    return FindRow(kColours, category);
}

// The accessory rows: one an item swapper.
// clang-format off
inline constexpr auto kSwappers = [] {
    using C = Category;
    using U = UnlockRule;
    return Joined(std::to_array<SwapperRow>({
        {.category = C::Blush, .swapperClass = "BlushingController",
         .characterField = "_changingBlushing", .pictureField = "_blushingSpriteNumber",
         .lockedLine = "Video here Blushing", .unlock = U::AtOnce},
        {.category = C::Lipstick, .swapperClass = "LipstickingController",
         .characterField = "_changingLipsticking", .pictureField = "_lipstickingSpriteNumber",
         .lockedLine = "Video here Lipstick", .unlock = U::AtOnce},
        {.category = C::Eyelashes, .swapperClass = "EyelasheController",
         .characterField = "_changingEyelashe", .pictureField = "_eyelasheSpriteNumber",
         .lockedLine = "Video here Eyelashe", .unlock = U::AtOnce},
        {.category = C::Eyeliner, .swapperClass = "EyelinerController",
         .characterField = "_changingEyeliner", .pictureField = "_eyelinerSpriteNumber",
         .lockedLine = "Video here Eyeliner", .unlock = U::ByColourEntry},
        {.category = C::GlitterEyeliner, .swapperClass = "EyelinerGlitterController",
         .characterField = "_changingEyelinerGlitter",
         .pictureField = "_eyelinerGlitterSpriteNumber",
         .lockedLine = "Video here EyelinerGlitter", .unlock = U::ByColourEntry,
         .keepsPictureWhenNone = true},
        {.category = C::Eyeshadow, .swapperClass = "FardController",
         .characterField = "_changingFard", .pictureField = "_fardSpriteNumber",
         .lockedLine = "Video here Fard", .unlock = U::ByColourEntry},
        {.category = C::Iris, .swapperClass = "IrisController",
         .characterField = "_changingIris", .pictureField = "_irisSpriteNumber",
         .lockedLine = "Video here Iris", .unlock = U::AfterReward,
         .rewardLine = {"Am asteptat 5 sec pt IrisController", "", false}, .lockedFrom = 5},
        {.category = C::Eyebrows, .swapperClass = "EyeBrowsController",
         .characterField = "_changingEyeBrow", .pictureField = "_eyeBrowsSpriteNumber",
         .lockedLine = "Video section EyeBrown", .unlock = U::AfterReward,
         .rewardLine = {"Am asteptat 5 sec pt EyeBrowsController", "", false}, .lockedFrom = 6},
        {.category = C::Earrings, .swapperClass = "EarringsController",
         .characterField = "_changingEarrings", .pictureField = "_earringsSpriteNumber",
         .lockedLine = "Video here Earrings", .unlock = U::AfterReward,
         .rewardLine = {"Am asteptat 5 sec pt EarringsController", "", false}, .lockedFrom = 5},
        {.category = C::Crowns, .swapperClass = "CrownsController",
         .characterField = "_changingCrowns", .pictureField = "_crownsSpriteNumber",
         .lockedLine = "Video here Crowns", .unlock = U::AfterReward,
         .rewardLine = {"Am asteptat 5 sec pt CrownsController", "", false}, .lockedFrom = 5},
        {.category = C::Hair, .swapperClass = "HairController",
         .characterField = "_changingHair", .pictureField = "_hairSpriteNumber",
         .lockedLine = "Video here Hair", .unlock = U::AfterReward,
         .rewardLine = {"Am asteptat", " sec pt HairController"}, .everyEffectSet = true,
         .lockedFrom = 5},
        {.category = C::Stickers, .swapperClass = "StickersController",
         .characterField = "_changingSticker", .pictureField = "_stickerSpriteNumber",
         .lockedLine = "Video here Sticker", .unlock = U::AfterReward,
         .rewardLine = {"Am asteptat", " sec pt StickersController"}, .lockedFrom = 6},
    }), kExtraSwappers);
}();
// clang-format on

// The accessory columns of a category, or null when it has no item swapper.
constexpr const SwapperRow* SwapperOf(Category category) {
    return FindRow(kSwappers, category);
}

// In the order the face regions (and then the palettes) are built: the
// point query takes the first region collider, so the whole face comes last.
// clang-format off
inline constexpr auto kPaintLayers = [] {
    using C = Category;
    using G = PaintGate;
    return Joined(std::to_array<PaintRow>({
        {.category = C::Blush, .layerClass = "ChangingBlushColors", .removalField = "_blushes",
         .paintsAtWorldPosition = false, .brushSize = 54, .fadeWidth = 16,
         .layerPrefix = "Blush", .maskOpacity = 0.8f},
        {.category = C::Eyelashes, .layerClass = "ChangingEyelashesColors",
         .removalField = "_eyelashes", .brushSize = 18, .fadeWidth = 5,
         .layerPrefix = "Eyelashes"},
        {.category = C::Eyeshadow, .layerClass = "ChangingFardColors", .removalField = "_fards",
         .brushSize = 24, .fadeWidth = 8, .layerPrefix = "Fards", .maskOpacity = 0.85f},
        {.category = C::Eyeliner, .layerClass = "ChangingEyelinersColors",
         .removalField = "_eyeliners", .brushSize = 10, .fadeWidth = 3,
         .layerPrefix = "Eyeliner"},
        {.category = C::GlitterEyeliner, .layerClass = "ChangingEyelinersGlitter",
         .removalField = "_eyelinersGlitter", .brushSize = 12, .fadeWidth = 3,
         .layerPrefix = "Glitter", .sparkles = true},
        {.category = C::Lipstick, .layerClass = "ChangingLipstickColors",
         .removalField = "_lipsticks", .tool = PaletteTool::Lipstick, .brushSize = 26,
         .fadeWidth = 4, .layerPrefix = "Lipstick", .maskOpacity = 0.92f},
        {.category = C::Gloss, .layerClass = "ChangingGloss", .removalField = "_gloss",
         .gate = G::Category, .brushSize = 20, .fadeWidth = 6, .colour = 0xfff0f6},
        {.category = C::Skintone, .layerClass = "ChangingSkintoneColors",
         .gate = G::SkinTone, .paintsAtWorldPosition = false, .brushSize = 96,
         .fadeWidth = 48, .layerPrefix = "Skintone",
         .maskOpacity = 0.9f},  // a tint: her own shading still shows through
    }), kExtraPaintLayers);
}();
// clang-format on

// The paint columns of a category, or null when it has no paint layers.
constexpr const PaintRow* PaintOf(Category category) {
    return FindRow(kPaintLayers, category);
}

// A behaviour that one class serves for several categories: the class name
// its row gives it, which the state dump and the scene checks show.
class NamedByRow {
  public:
    virtual std::string_view ClassName() const = 0;

  protected:
    ~NamedByRow() = default;
};

// The part of such a behaviour that follows from its category: the row it
// reads in one column block (found by `Find`) and the column naming it.
template <class RowT, const RowT* (*Find)(Category), std::string_view RowT::*NameColumn>
class DrivenByRow : public NamedByRow {
  public:
    Category category() const { return category_; }
    // The category must have a row in the block.
    const RowT& Row() const { return *Find(category_); }
    std::string_view ClassName() const override { return Row().*NameColumn; }

  protected:
    explicit DrivenByRow(Category category) : category_(category) {}

  private:
    Category category_;
};

// The name of the object a field points at: the field without its leading
// underscore and with a capital first letter ("_blushButton" gives
// "BlushButton").
std::string ObjectNameOf(std::string_view field);

}  // namespace game
