#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
    // page's left), the label, and the file-name part of its art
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
    return std::array<CategoryRow, kCategoryCount>{{
        // category            changing flag          button field        panel field              region field          used field        palette field                  raises              lowers              page   clip   regions           region        ctrls  gloss  remove             tag          place label       art
        {C::Skintone,        "IsChangingSkintone",  "_skintoneButton",  "_skintonesPickButtons", "",                   "",               "",                            B::None,            B::None,            false, false, R::AllOff,        C::Skintone,  false, false, X::DefaultPicture, "",          0,  "Skin",     "skintone"},
        {C::Eyebrows,        "IsChangingEyebrows",  "_eyebrowsButton",  "_eyebrowsPickButtons",  "",                   "",               "",                            B::None,            B::Skintone,        true,  true,  R::LeftAsTheyAre, C::Eyebrows,  true,  false, X::DefaultPicture, "",          1,  "Brows",    "eyebrows"},
        {C::Blush,           "IsChangingBlush",     "_blushButton",     "_blushPickButtons",     "_blushCollider",     "_usedBlushes",   "_blushContrroller",           B::Blush,           B::None,            true,  true,  R::OnlyOwn,       C::Blush,     true,  false, X::Paint,          "Blush",     2,  "Blush",    "blush"},
        {C::Iris,            "IsChangingIris",      "_irisButton",      "_irisPickButtons",      "",                   "",               "",                            B::None,            B::Blush,           true,  true,  R::AllOff,        C::Iris,      true,  false, X::DefaultPicture, "",          3,  "Eyes",     "iris"},
        {C::Eyelashes,       "IsChangingEyelashes", "_eyelashesButton", "_eyelashesPickButtons", "_eyelashesCollider", "_usedEyelashes", "_eyelashesController",        B::Eyelashes,       B::Eyeshadow,       true,  true,  R::OnlyOwn,       C::Eyelashes, true,  false, X::Paint,          "Eyelashes", 4,  "Lashes",   "eyelashes"},
        {C::Lipstick,        "IsChangingLipstick",  "_lipstickButton",  "_lipstickPickButtons",  "_lipstickCollider",  "_usedLipstick",  "_lipstickController",         B::Lipstick,        B::Gloss,           true,  true,  R::OnlyOwn,       C::Lipstick,  true,  false, X::Paint,          "Lipstick",  8,  "Lipstick", "lipstick"},
        {C::Eyeliner,        "IsChangingEyeliner",  "_eyelinerButton",  "_eyelinerPickButtons",  "_eyelinerCollider",  "_usedEyeliners", "_eyelinersController",        B::Eyeliner,        B::GlitterEyeliner, true,  true,  R::OnlyOwn,       C::Eyeliner,  true,  false, X::Paint,          "Eyeliner",  6,  "Liner",    "eyeliner"},
        {C::Eyeshadow,       "IsChangingFard",      "_fardButton",      "_fardsPickButtons",     "_fardsCollider",     "_usedFards",     "_fardsController",            B::Eyeshadow,       B::Eyelashes,       true,  true,  R::OnlyOwn,       C::Eyeshadow, true,  false, X::Paint,          "Fard",      5,  "Shadow",   "eyeshadow"},
        {C::GlitterEyeliner, "IsChangingGlitter",   "_glitterButton",   "_glitterPickButtons",   "",                   "_usedGlitter",   "_eyelinersGlitterController", B::GlitterEyeliner, B::Eyeliner,        true,  false, R::OnlyOwn,       C::Eyeliner,  true,  false, X::Paint,          "",          7,  "Glitter",  "glitter"},
        {C::Gloss,           "IsChangingGloss",     "_glossButton",     "",                      "_glossCollider",     "",               "",                            B::Gloss,           B::Lipstick,        true,  false, R::OnlyOwn,       C::Gloss,     true,  true,  X::Paint,          "Gloss",     9,  "Gloss",    "gloss"},
        {C::Hair,            "IsChangingHair",      "_hairButton",      "_hairPickButtons",      "",                   "",               "",                            B::None,            B::None,            true,  true,  R::AllOff,        C::Hair,      true,  false, X::DefaultPicture, "",          10, "Hair",     "hair"},
        {C::Stickers,        "IsChangingStickers",  "_stikersButton",   "_stickersPickButtons",  "",                   "",               "",                            B::None,            B::None,            true,  true,  R::AllOff,        C::Stickers,  true,  false, X::NoPicture,      "",          13, "Stickers", "stickers"},
        {C::Stones,          "IsChangingStones",    "_stonesButton",    "_stonesPickButtons",    "",                   "",               "",                            B::None,            B::None,            true,  false, R::AllOff,        C::Stones,    true,  false, X::Sparkles,       "",          14, "Gems",     "stones"},
        {C::Earrings,        "IsChangingEarrings",  "_earringsButton",  "_earringsPickButtons",  "",                   "",               "",                            B::None,            B::None,            true,  true,  R::AllOff,        C::Earrings,  true,  false, X::NoPicture,      "",          12, "Earrings", "earrings"},
        {C::Crowns,          "IsChangingCrown",     "_crownsButton",    "_crownsPickButtons",    "",                   "",               "",                            B::None,            B::None,            true,  true,  R::AllOff,        C::Crowns,    true,  false, X::NoPicture,      "",          11, "Crowns",   "crowns"},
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

// The name of the object a field points at: the field without its leading
// underscore and with a capital first letter ("_blushButton" gives
// "BlushButton").
std::string ObjectNameOf(std::string_view field);

}  // namespace game
