#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Translations.h"
#include "salon/ProductID.h"

// The fifteen categories of the salon table, as one table of rows. Every part
// of the game that treats the categories alike (the table's tap, the salon
// state, removal, the scene assembly, its checks and the state dump) reads
// its row here instead of naming the category in code.
//
// The texts of a row (field and object names, dump keys, clip names) are the
// game's own names as scripts, dumps and the scene know them; they stay
// exactly as they are even where they are spelt oddly ("StikersButton").
//
// Adding a category: one enumerator, one row below, and its art.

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
};
inline constexpr std::size_t kCategoryCount = 15;

constexpr std::size_t IndexOf(Category category) {
    return static_cast<std::size_t>(category);
}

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
    None,
};
inline constexpr std::size_t kBrushCount = 8;

struct BrushRow {
    Category button;            // the category button whose object plays the clips
    std::string_view upClip;    // "" for the skin tone's, which the table never raises
    std::string_view downClip;  // lowers it
    std::string_view flagName;  // the raised flag's name in the dump
};

inline constexpr std::array<BrushRow, kBrushCount> kBrushes{{
    {Category::Skintone, "", "SkintoneBrushDownAnimation", "_skintoneBrushUp"},
    {Category::Blush, "BlushBrushUpAnimation", "BlushBrushDownAnimation", "_blushBrushUp"},
    {Category::Eyelashes, "EyelashesBrushUpAnimation", "EyelashesBrushDownAnimation",
     "_eyelashesBrushUp"},
    {Category::Eyeshadow, "FardsBrushUpAnimation", "FardsBrushDownAnimation", "_fardsBrushUp"},
    {Category::Eyeliner, "EyelinersBrushUpAnimation", "EyelinersBrushDownAnimation",
     "_eyelinersBrushUp"},
    {Category::GlitterEyeliner, "GlitterBrushUpAnimation", "GlitterBrushDownAnimation",
     "_eyelinerGlossBrushUp"},
    {Category::Lipstick, "LipstickUpAnimation", "LipstickDownAnimation", "_lipstickUp"},
    {Category::Gloss, "LipGlossUpAnimation", "LipGlossDownAnimation", "_LipGlossUp"},
}};

constexpr const BrushRow& BrushOf(Brush brush) {
    return kBrushes[static_cast<std::size_t>(brush)];
}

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
    std::string_view changingFlag;  // the salon's is-changing property ("IsChangingBlush")
    std::string_view buttonField;   // the table's button field; the object drops the '_'
    std::string_view panelField;    // the salon's pick-list field, "" for none
    std::string_view regionField;   // the salon's face-region field, "" for none
    std::string_view usedField;     // the salon's used-entry list, "" for none
    std::string_view paletteField;  // the table's colour-palette field, "" for none

    // The tap on the category button (besides what every tap does: "Select",
    // every other category stops, the other panels hide, the palettes and
    // the gloss are deselected and disarmed).
    Brush raises;  // its own brush, if it has one
    Brush lowers;  // the partner's on the same table page
    bool resetsPickListPage;
    bool playsPanelClip;  // the panel's default clip slides it in
    RegionRule regions;
    Category region;         // with OnlyOwn: whose face region (the glitter lies on the liner)
    bool playsPickControls;  // the pick list's paging controls play; else they stay stopped
    bool armsGloss;          // no pick list: the gloss brush is armed at once

    RemoveRule remove;
    std::string_view regionTag;  // the tag its own face region carries, "" for none

    // Its button on the salon table: the place (two a page, from the first
    // page's left), the label (in English, translated where it is shown), and
    // the file-name part of its art
    // ("icons/category-<art>.svg").
    int tablePlace;
    std::string_view label;
    std::string_view art;
};

// The rows, in the order of the enumeration. Columns as in CategoryRow;
// "page": resets the pick list's page, "clip": plays the panel's default
// clip, "ctrls": plays the paging controls, "gloss": arms the gloss.
// clang-format off
inline constexpr std::array<CategoryRow, kCategoryCount> kCategories = [] {
    using C = Category;
    using B = Brush;
    using R = RegionRule;
    using X = RemoveRule;
    using engine::Translatable;
    return std::array<CategoryRow, kCategoryCount>{{
        // category            changing flag          button field        panel field              region field          used field        palette field                  raises              lowers              page   clip   regions           region        ctrls  gloss  remove             tag          place label       art
        {C::Skintone,        "IsChangingSkintone",  "_skintoneButton",  "_skintonesPickButtons", "",                   "",               "",                            B::None,            B::None,            false, false, R::AllOff,        C::Skintone,  false, false, X::DefaultPicture, "",          0,  Translatable("Skin"),     "skintone"},
        {C::Eyebrows,        "IsChangingEyebrows",  "_eyebrowsButton",  "_eyebrowsPickButtons",  "",                   "",               "",                            B::None,            B::Skintone,        true,  true,  R::LeftAsTheyAre, C::Eyebrows,  true,  false, X::DefaultPicture, "",          1,  Translatable("Brows"),    "eyebrows"},
        {C::Blush,           "IsChangingBlush",     "_blushButton",     "_blushPickButtons",     "_blushCollider",     "_usedBlushes",   "_blushContrroller",           B::Blush,           B::None,            true,  true,  R::OnlyOwn,       C::Blush,     true,  false, X::Paint,          "Blush",     2,  Translatable("Blush"),    "blush"},
        {C::Iris,            "IsChangingIris",      "_irisButton",      "_irisPickButtons",      "",                   "",               "",                            B::None,            B::Blush,           true,  true,  R::AllOff,        C::Iris,      true,  false, X::DefaultPicture, "",          3,  Translatable("Eyes"),     "iris"},
        {C::Eyelashes,       "IsChangingEyelashes", "_eyelashesButton", "_eyelashesPickButtons", "_eyelashesCollider", "_usedEyelashes", "_eyelashesController",        B::Eyelashes,       B::Eyeshadow,       true,  true,  R::OnlyOwn,       C::Eyelashes, true,  false, X::Paint,          "Eyelashes", 4,  Translatable("Lashes"),   "eyelashes"},
        {C::Lipstick,        "IsChangingLipstick",  "_lipstickButton",  "_lipstickPickButtons",  "_lipstickCollider",  "_usedLipstick",  "_lipstickController",         B::Lipstick,        B::Gloss,           true,  true,  R::OnlyOwn,       C::Lipstick,  true,  false, X::Paint,          "Lipstick",  8,  Translatable("Lipstick"), "lipstick"},
        {C::Eyeliner,        "IsChangingEyeliner",  "_eyelinerButton",  "_eyelinerPickButtons",  "_eyelinerCollider",  "_usedEyeliners", "_eyelinersController",        B::Eyeliner,        B::GlitterEyeliner, true,  true,  R::OnlyOwn,       C::Eyeliner,  true,  false, X::Paint,          "Eyeliner",  6,  Translatable("Liner"),    "eyeliner"},
        {C::Eyeshadow,       "IsChangingFard",      "_fardButton",      "_fardsPickButtons",     "_fardsCollider",     "_usedFards",     "_fardsController",            B::Eyeshadow,       B::Eyelashes,       true,  true,  R::OnlyOwn,       C::Eyeshadow, true,  false, X::Paint,          "Fard",      5,  Translatable("Shadow"),   "eyeshadow"},
        {C::GlitterEyeliner, "IsChangingGlitter",   "_glitterButton",   "_glitterPickButtons",   "",                   "_usedGlitter",   "_eyelinersGlitterController", B::GlitterEyeliner, B::Eyeliner,        true,  false, R::OnlyOwn,       C::Eyeliner,  true,  false, X::Paint,          "",          7,  Translatable("Glitter"),  "glitter"},
        {C::Gloss,           "IsChangingGloss",     "_glossButton",     "",                      "_glossCollider",     "",               "",                            B::Gloss,           B::Lipstick,        true,  false, R::OnlyOwn,       C::Gloss,     true,  true,  X::Paint,          "Gloss",     9,  Translatable("Gloss"),    "gloss"},
        {C::Hair,            "IsChangingHair",      "_hairButton",      "_hairPickButtons",      "",                   "",               "",                            B::None,            B::None,            true,  true,  R::AllOff,        C::Hair,      true,  false, X::DefaultPicture, "",          10, Translatable("Hair"),     "hair"},
        {C::Stickers,        "IsChangingStickers",  "_stikersButton",   "_stickersPickButtons",  "",                   "",               "",                            B::None,            B::None,            true,  true,  R::AllOff,        C::Stickers,  true,  false, X::NoPicture,      "",          13, Translatable("Stickers"), "stickers"},
        {C::Stones,          "IsChangingStones",    "_stonesButton",    "_stonesPickButtons",    "",                   "",               "",                            B::None,            B::None,            true,  false, R::AllOff,        C::Stones,    true,  false, X::Sparkles,       "",          14, Translatable("Gems"),     "stones"},
        {C::Earrings,        "IsChangingEarrings",  "_earringsButton",  "_earringsPickButtons",  "",                   "",               "",                            B::None,            B::None,            true,  true,  R::AllOff,        C::Earrings,  true,  false, X::NoPicture,      "",          12, Translatable("Earrings"), "earrings"},
        {C::Crowns,          "IsChangingCrown",     "_crownsButton",    "_crownsPickButtons",    "",                   "",               "",                            B::None,            B::None,            true,  true,  R::AllOff,        C::Crowns,    true,  false, X::NoPicture,      "",          11, Translatable("Crowns"),   "crowns"},
    }};
}();
// clang-format on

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
    PaletteTool tool;
    std::string_view selectClip;   // played on the tool's object
    bool selectClipOnlyWhenArmed;  // only if the tool was armed before the tap
    PaletteEffect effect;
    std::string_view videoLine;  // written on a tap on a locked colour
    RewardLine rewardLine;       // written when the reward unlocks it
    bool rewardUnlocksSwapper;   // the look's swapper on the same object too
    int lockedFrom;              // the first colour (from 1) locked behind a video
};

// clang-format off
inline constexpr std::array<ColourRow, 6> kColours = [] {
    using C = Category;
    using T = PaletteTool;
    using E = PaletteEffect;
    return std::array<ColourRow, 6>{{
        // category         entry class               changing-this flag         used-this flag         palette class                 palette object                button     entries      tool         select clip                 armed  effect          video line                   reward line                             swapper  locked
        {C::Blush,           "BlushNumber",            "IsChangingThisBlush",     "UsedThisBlush",       "BlushController",            "BlushContrroller",           "Blush",     "_blushes",  T::Brush,    "SelectBlushAnimation",     false, E::None,        "Video here BlushesNumber",  {"Am asteptat", " sec pt BlushNumber"},     false, 12},
        {C::Eyelashes,       "EyelashesNumber",        "IsChangingThisEyelashes", "UsedThisEyelashes",   "EyelashesController",        "EyelashesController",        "Eyelashes", "_eyelashes", T::Brush,    "SelectEyelashesAnimation", true,  E::EveryFourth, "Video here Eyelashes",      {"Am asteptat", " sec pt Eyelashes"},       true, 21},
        {C::Eyeliner,        "EyelinersNumber",        "IsChangingThisEyeline",   "UsedThisEyeline",     "EyelinersController",        "EyelinersController",        "Eyeliner",  "_eyeliners", T::Brush,    "SelectEyelinersAnimation", false, E::EveryFourth, "Video here Eyeliners",      {"Am asteptat", " sec pt Eyeliner"},        true, 16},
        {C::GlitterEyeliner, "EyelinersGlitterNumber", "IsChangingThisEyeline",   "UsedThisEyeline",     "EyelinersGlitterController", "EyelinersGlitterController", "Eyeliner",  "_eyeliners", T::Brush,    "SelectGlitterAnimation",   false, E::Single,      "Video here Glitter",        {"Am asteptat ", "  sec pt Glitter"},       true,  5},
        {C::Eyeshadow,       "FardNumber",             "IsChangingThisFard",      "UsedThisFard",        "FardsController",            "FardsController",            "Fards",     "_fards",    T::Brush,    "SelectFardAnimation",      false, E::PerButton,   "Video here FardsNumber",    {"Am asteptat", " sec pt fards"},           true, 21},
        {C::Lipstick,        "LipstickNumber",         "IsChangingThisLipstick",  "UsedThisLipstick",    "LipstickController",         "LipstickController",         "Lipstick",  "_lipstick", T::Lipstick, "SelectLipstickAnimation",  false, E::PerButton,   "Video here LipstickNumber", {"Am asteptat ", " sec pt LipstickNumber"}, false, 20},
    }};
}();
// clang-format on

// The colour columns of a category, or null when it has no palette.
constexpr const ColourRow* ColoursOf(Category category) {
    return FindRow(kColours, category);
}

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
    RewardLine rewardLine;  // with AfterReward
    // Only the glitter eyeliner leaves the picture as it is when it has none.
    bool keepsPictureWhenNone;
    // Every effect must be set (the hair's list); the others may leave some out.
    bool everyEffectSet;
    // The first item (from 1) locked behind a video; the palettes' looks
    // follow their colour rows instead (0).
    int lockedFrom;
};

// clang-format off
inline constexpr std::array<SwapperRow, 12> kSwappers = [] {
    using C = Category;
    using U = UnlockRule;
    return std::array<SwapperRow, 12>{{
        // category         swapper class                character field             picture field                  locked line                   unlock            reward line                                      keeps  every  locked
        {C::Blush,           "BlushingController",        "_changingBlushing",        "_blushingSpriteNumber",        "Video here Blushing",        U::AtOnce,        {},                                              false, false, 0},
        {C::Lipstick,        "LipstickingController",     "_changingLipsticking",     "_lipstickingSpriteNumber",     "Video here Lipstick",        U::AtOnce,        {},                                              false, false, 0},
        {C::Eyelashes,       "EyelasheController",        "_changingEyelashe",        "_eyelasheSpriteNumber",        "Video here Eyelashe",        U::AtOnce,        {},                                              false, false, 0},
        {C::Eyeliner,        "EyelinerController",        "_changingEyeliner",        "_eyelinerSpriteNumber",        "Video here Eyeliner",        U::ByColourEntry, {},                                              false, false, 0},
        {C::GlitterEyeliner, "EyelinerGlitterController", "_changingEyelinerGlitter", "_eyelinerGlitterSpriteNumber", "Video here EyelinerGlitter", U::ByColourEntry, {},                                              true,  false, 0},
        {C::Eyeshadow,       "FardController",            "_changingFard",            "_fardSpriteNumber",            "Video here Fard",            U::ByColourEntry, {},                                              false, false, 0},
        {C::Iris,            "IrisController",            "_changingIris",            "_irisSpriteNumber",            "Video here Iris",            U::AfterReward,   {"Am asteptat 5 sec pt IrisController", "", false},     false, false, 5},
        {C::Eyebrows,        "EyeBrowsController",        "_changingEyeBrow",         "_eyeBrowsSpriteNumber",        "Video section EyeBrown",     U::AfterReward,   {"Am asteptat 5 sec pt EyeBrowsController", "", false}, false, false, 6},
        {C::Earrings,        "EarringsController",        "_changingEarrings",        "_earringsSpriteNumber",        "Video here Earrings",        U::AfterReward,   {"Am asteptat 5 sec pt EarringsController", "", false}, false, false, 5},
        {C::Crowns,          "CrownsController",          "_changingCrowns",          "_crownsSpriteNumber",          "Video here Crowns",          U::AfterReward,   {"Am asteptat 5 sec pt CrownsController", "", false},   false, false, 5},
        {C::Hair,            "HairController",            "_changingHair",            "_hairSpriteNumber",            "Video here Hair",            U::AfterReward,   {"Am asteptat", " sec pt HairController"},      false, true, 5},
        {C::Stickers,        "StickersController",        "_changingSticker",         "_stickerSpriteNumber",         "Video here Sticker",         U::AfterReward,   {"Am asteptat", " sec pt StickersController"},  false, false, 6},
    }};
}();
// clang-format on

// The accessory columns of a category, or null when it has no item swapper.
constexpr const SwapperRow* SwapperOf(Category category) {
    return FindRow(kSwappers, category);
}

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
    std::string_view layerClass;    // the class as the dump and the scene checks show it
    std::string_view removalField;  // the remove button's list of these layers, by its name
    PaintGate gate;
    PaletteTool tool;
    // The point painting takes: the tool's world position, else its local
    // one (erasing always takes the local one).
    bool paintsAtWorldPosition;
    // The region tag painting looks for; "" for the layer's product name
    // (erasing always looks for that).
    std::string_view regionTag;
    ProductID product;  // the layer's product: its name tags what it erases on
    int brushSize;      // the brush's radius, in texture pixels
    // The brush's soft rim: how many of its outer texels its coverage fades
    // out over, so that strokes blend with the skin and with each other.
    int fadeWidth;
    std::string_view layerPrefix;  // its layers' objects: prefix + colour + "Layer"
};

// clang-format off
inline constexpr std::array<PaintRow, 8> kPaintLayers = [] {
    using C = Category;
    using G = PaintGate;
    using T = PaletteTool;
    using P = ProductID;
    return std::array<PaintRow, 8>{{
        // category         layer class                 removal field        gate            tool         world  region tag  product       size fade layers
        {C::Blush,           "ChangingBlushColors",      "_blushes",          G::ColourEntry, T::Brush,    false, "", P::Blush,     54, 16, "Blush"},
        {C::Eyelashes,       "ChangingEyelashesColors",  "_eyelashes",        G::ColourEntry, T::Brush,    true,  "Eyelashes", P::Eyelashes, 18, 5,  "Eyelashes"},
        {C::Eyeliner,        "ChangingEyelinersColors",  "_eyeliners",        G::ColourEntry, T::Brush,    true,  "Eyeliner", P::Eyeliner,  10, 3,  "Eyeliner"},
        {C::GlitterEyeliner, "ChangingEyelinersGlitter", "_eyelinersGlitter", G::ColourEntry, T::Brush,    true,  "Eyeliner", P::Eyeliner,  12, 3,  "Glitter"},
        {C::Eyeshadow,       "ChangingFardColors",       "_fards",            G::ColourEntry, T::Brush,    true,  "Fard", P::Fard,      24, 8,  "Fards"},
        {C::Gloss,           "ChangingGloss",            "_gloss",            G::Category,    T::Brush,    true,  "Gloss", P::Gloss,     20, 6,  ""},
        {C::Lipstick,        "ChangingLipstickColors",   "_lipsticks",        G::ColourEntry, T::Lipstick, true,  "Lipstick", P::Lipstick,  26, 4,  "Lipstick"},
        {C::Skintone,        "ChangingSkintoneColors",   "",                  G::SkinTone,    T::Brush,    false, "", P::Skintone,  96, 48, "Skintone"},
    }};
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
