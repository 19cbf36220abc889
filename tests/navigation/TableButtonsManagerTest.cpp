// The category table: the fifteen category buttons against their rows, the
// brushes on the buttons, the gloss painting at once, and the resets.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "navigation/PickListButtonsScroll.h"
#include "navigation/TableButtonsManager.h"
#include "painting/PaintLayer.h"
#include "palettes/SalonScene.h"
#include "platform/core/Fields.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/Texture.h"

using game::MakeupSalonManager;
using game::TableButtonsManager;
using salon_test::Built;
using salon_test::Clip;
using salon_test::SalonScene;

namespace {

using Table = TableButtonsManager;
using Salon = MakeupSalonManager;

// The categories in the salon's order; the buttons, the flags and the
// panels (the gloss has none) by index.
constexpr std::array<game::Category, 15> kButtons{
    game::Category::Skintone, game::Category::Eyebrows,  game::Category::Blush,
    game::Category::Iris,     game::Category::Eyelashes, game::Category::Lipstick,
    game::Category::Eyeliner, game::Category::Eyeshadow, game::Category::GlitterEyeliner,
    game::Category::Gloss,    game::Category::Hair,      game::Category::Stickers,
    game::Category::Stones,   game::Category::Earrings,  game::Category::Crowns};
// The flags are read and set in the same order as the buttons, so one index, Row::button, picks a
// button and its changing flag together.
constexpr std::array<game::Category, 15> kIsChanging = kButtons;
constexpr std::array<game::Category, 15> kSetIsChanging = kButtons;
// This order is kButtons with the gloss taken out, so the two agree up to index 8 and differ by
// one after it: hair is button 10 but panel 9, crowns button 14 but panel 13.
constexpr std::array<game::Category, 14> kPanels{
    game::Category::Skintone, game::Category::Eyebrows,  game::Category::Blush,
    game::Category::Iris,     game::Category::Eyelashes, game::Category::Lipstick,
    game::Category::Eyeliner, game::Category::Eyeshadow, game::Category::GlitterEyeliner,
    game::Category::Hair,     game::Category::Stickers,  game::Category::Stones,
    game::Category::Earrings, game::Category::Crowns};
// Glitter has no region of its own. Its row points at index 3, the eyeliner's, so both categories
// switch the same collider on.
constexpr std::array<game::Category, 6> kRegions{
    game::Category::Blush,    game::Category::Eyelashes, game::Category::Eyeshadow,
    game::Category::Eyeliner, game::Category::Lipstick,  game::Category::Gloss};
// Parallel to kRegions: the two must keep the same order and length, because one index picks the
// collider's category and its tag. The eyeshadow region is tagged "Fard".
constexpr std::array<const char*, 6> kRegionTags{"Blush",    "Eyelashes", "Fard",
                                                 "Eyeliner", "Lipstick",  "Gloss"};

// A brush on a category button: its flag, its button and its clips.
struct Brush {
    game::Brush up;
    game::Category button;
    // Null for a brush that no button raises, so check it before use.
    const char* upClip;
    const char* downClip;
};
// The skin-tone brush is only ever lowered, by the eyebrows row. The rows refer to these constants
// by address, so copies of a Brush would not compare equal to a row's raised or lowered brush.
const Brush kSkintone{game::Brush::Skintone, game::Category::Skintone, nullptr,
                      "SkintoneBrushDownAnimation"};
const Brush kBlush{game::Brush::Blush, game::Category::Blush, "BlushBrushUpAnimation",
                   "BlushBrushDownAnimation"};
const Brush kEyelashes{game::Brush::Eyelashes, game::Category::Eyelashes,
                       "EyelashesBrushUpAnimation", "EyelashesBrushDownAnimation"};
const Brush kFards{game::Brush::Eyeshadow, game::Category::Eyeshadow, "FardsBrushUpAnimation",
                   "FardsBrushDownAnimation"};
const Brush kEyeliners{game::Brush::Eyeliner, game::Category::Eyeliner, "EyelinersBrushUpAnimation",
                       "EyelinersBrushDownAnimation"};
const Brush kGlitter{game::Brush::GlitterEyeliner, game::Category::GlitterEyeliner,
                     "GlitterBrushUpAnimation", "GlitterBrushDownAnimation"};
const Brush kLipstick{game::Brush::Lipstick, game::Category::Lipstick, "LipstickUpAnimation",
                      "LipstickDownAnimation"};
const Brush kGloss{game::Brush::Gloss, game::Category::Gloss, "LipGlossUpAnimation",
                   "LipGlossDownAnimation"};
// Pointers rather than copies, so that a loop over this array can test each brush for identity
// with row.raised and row.lowered.
const std::array<const Brush*, 8> kBrushes{&kSkintone,  &kBlush,   &kEyelashes, &kFards,
                                           &kEyeliners, &kGlitter, &kLipstick,  &kGloss};

// The panels' default clips.
std::string PanelClip(std::size_t panel) {
    // The number is an index into kPanels, not kButtons: hair, button 10, gets "Panel9Animation".
    return "Panel" + std::to_string(panel) + "Animation";
}

// The salon table with everything it reaches: fifteen buttons with all brush
// clips, fourteen panels, six tagged regions, the six palettes (each with
// its own tool), the gloss with its brush, the pager and the two pick-list
// controls.
struct TableScene {
    // Must stay the first member: the palette members below are initialised by calling AddPalette
    // on it, and members are initialised in the order of their declaration.
    SalonScene s;
    Table* table = nullptr;
    game::GlossController* gloss = nullptr;
    game::PickListButtonsScroll* pager = nullptr;
    engine::Animation* pickUp = nullptr;
    engine::Animation* pickDown = nullptr;
    // The six palettes are built by these initialisers before the constructor body runs, so the
    // body can hand their pointers to the table.
    Built<salon_test::BlushPalette> blush = s.AddPalette<salon_test::BlushPalette>();
    Built<salon_test::EyelashesPalette> eyelashes = s.AddPalette<salon_test::EyelashesPalette>();
    Built<salon_test::EyelinersPalette> eyeliners = s.AddPalette<salon_test::EyelinersPalette>();
    Built<salon_test::GlitterPalette> glitter = s.AddPalette<salon_test::GlitterPalette>();
    Built<salon_test::EyeshadowPalette> fards = s.AddPalette<salon_test::EyeshadowPalette>();
    Built<salon_test::LipstickPalette> lipstick = s.AddPalette<salon_test::LipstickPalette>();

    // Wires the table, salon, gloss and pager to each other and only then steps a frame, so the
    // components start with their references in place.
    TableScene() {
        engine::Scene& scene = *s.scene;
        table = &scene.CreateObject("TableButtonsManager").AddComponent<Table>();
        engine::Wire(*table, &game::TableButtonsManager::_makeupSalonManager, s.salon);
        engine::Wire(*table, &game::TableButtonsManager::_soundManager, s.sound);
        for (std::size_t i = 0; i < kButtons.size(); ++i) {
            // The buttons stand 60 apart and are 50 wide, so they do not overlap and a tap on one
            // cannot land on its neighbour. The gloss, button 9, is at x = 640 and the last button
            // at x = 940.
            engine::GameObject& o = scene.CreateObject("Category" + std::to_string(i));
            // A UI element on the table, so that taps can reach it.
            o.transform().SetLocalPosition({100.0f + 60.0f * static_cast<float>(i), 200, 0});
            o.AddComponent<engine::UIRect>().SetSize({50, 50});
            o.AddComponent<engine::Image>();
            // Each button holds the clips of all eight brushes, not just its own, so a brush clip
            // played on another brush's button is there to be played and shows in that button's
            // history.
            auto& animation = o.AddComponent<engine::Animation>();
            for (const Brush* b : kBrushes) {
                // Keeps the skin-tone brush's null up clip out of Clip().
                if (b->upClip) {
                    animation.AddClip(Clip(b->upClip));
                }
                animation.AddClip(Clip(b->downClip));
            }
            table->_categoryButtons[kButtons[i]] = &o.AddComponent<engine::Button>();
        }
        for (std::size_t i = 0; i < kPanels.size(); ++i) {
            engine::GameObject& panel = scene.CreateObject("Panel" + std::to_string(i));
            auto& animation = panel.AddComponent<engine::Animation>();
            animation.AddClip(Clip(PanelClip(i)));
            // Each panel's clip carries the panel's own index, so the history of a panel shows
            // that its own default clip was played and not another's.
            animation.SetDefaultClip(PanelClip(i));
            s.salon->_pickButtons[kPanels[i]] = &panel;
        }
        for (std::size_t i = 0; i < kRegions.size(); ++i) {
            engine::GameObject& region = scene.CreateObject(std::string(kRegionTags[i]) + "Region");
            region.SetTag(kRegionTags[i]);
            // The colliders are stored by category, while the tag goes on the object that holds
            // the collider.
            s.salon->_regionColliders[kRegions[i]] = &region.AddComponent<engine::BoxCollider2D>();
        }
        // Only six categories have a palette here. The gloss is left out because it has no colour
        // to pick: its controller is wired separately below.
        table->_palettes[game::Category::Blush] = blush.palette;
        table->_palettes[game::Category::Eyelashes] = eyelashes.palette;
        table->_palettes[game::Category::Eyeliner] = eyeliners.palette;
        table->_palettes[game::Category::GlitterEyeliner] = glitter.palette;
        table->_palettes[game::Category::Eyeshadow] = fards.palette;
        table->_palettes[game::Category::Lipstick] = lipstick.palette;
        gloss = &scene.CreateObject("GlossController").AddComponent<game::GlossController>();
        // The gloss controller gets the scene's own brush, so the tests can tell whether the gloss
        // is armed by asking s.brush->ActivateBrush().
        engine::Wire(*gloss, &game::GlossController::_movingBrush, s.brush);
        engine::Wire(*table, &game::TableButtonsManager::_glossController, gloss);

        engine::GameObject& list = scene.CreateObject("PickListButtonsScroll");
        pager = &list.AddComponent<game::PickListButtonsScroll>();
        engine::Wire(*pager, &game::PickListButtonsScroll::_makeupSalonManager, s.salon);
        engine::Wire(*pager, &game::PickListButtonsScroll::_scrollButtonsAnimator,
                     &list.AddComponent<engine::Animation>());
        engine::Wire(*table, &game::TableButtonsManager::_pickListButtonsScroll, pager);
        pickUp = &Control("PickUp");
        pickDown = &Control("PickDown");
        engine::Wire(*table, &game::TableButtonsManager::_pickUpAnimation, pickUp);
        engine::Wire(*table, &game::TableButtonsManager::_pickDownAnimation, pickDown);
        // One frame, so that everything created above has started before a test clicks or changes
        // it.
        s.Step();
        s.network.FlushEvents();
    }
    // Makes a pick-list control with a single clip that is also its default, because the tests
    // call Play() on it without naming a clip.
    engine::Animation& Control(const std::string& name) {
        auto& animation = s.scene->CreateObject(name).AddComponent<engine::Animation>();
        animation.AddClip(Clip(name + "Animation"));
        animation.SetDefaultClip(name + "Animation");
        return animation;
    }
    engine::Button& button(const Brush& b) { return *table->_categoryButtons[b.button]; }
    // The clips played on this brush's button, in order, since the last ClearClips().
    const std::vector<std::string>& Clips(const Brush& b) {
        return button(b).gameObject().GetComponent<engine::Animation>()->history();
    }
    // Empties the histories of all fifteen buttons, so that what they hold afterwards comes from
    // the step under test.
    void ClearClips() {
        for (auto field : kButtons) {
            table->_categoryButtons[field]
                ->gameObject()
                .GetComponent<engine::Animation>()
                ->ClearHistory();
        }
    }
    // A count of 1 together with IsChanging() true for the tapped category proves that every other
    // flag was cleared.
    int ChangingCount() const {
        int n = 0;
        for (auto flag : kIsChanging) {
            n += s.salon->IsChanging(flag) ? 1 : 0;
        }
        return n;
    }
    // Every palette with colour 2 picked and its tool armed, and the gloss
    // armed: what the tap must drop.
    void PickAColourEverywhere() {
        // Colour 2 is the entry that ExpectDropped() looks at, so the two must name the same
        // number.
        blush.Tap(2);
        eyelashes.Tap(2);
        eyeliners.Tap(2);
        glitter.Tap(2);
        fards.Tap(2);
        lipstick.Tap(2);
        gloss->ActivateGlossBrush();
    }
    // Call it after PickAColourEverywhere(). It expects entry 2 to be no longer the changing
    // colour but still marked as used, no shades on show and the palette's tool disarmed. The used
    // mark is what separates dropping a pick from DeselectUsedBrushes(), which clears that mark
    // and keeps the changing colour.
    template <class P>
    void ExpectDropped(Built<P>& b, const char* what) {
        EXPECT_FALSE(b.entry(2).IsChangingThis()) << what;
        EXPECT_TRUE(b.entry(2).UsedThis()) << what << ": its paint stays";
        EXPECT_EQ(b.shadesShown(), 0) << what;
        EXPECT_FALSE(b.palette->Tool()->ActivateBrush()) << what;
    }
};

// What a click does to the six region colliders: nothing, all disabled, or all disabled but the
// one in Row::ownRegion. Only the eyebrows leave them alone.
enum class Regions { LeftAsTheyAre, AllOff, OnlyOwn };

// The category table, row by row as the game's design gives it.
struct Row {
    const char* name;
    // The rows are not in button order (eyeshadow, 7, comes before lipstick, 5), so the index is
    // written out in each one.
    std::size_t button;  // index into kButtons (and kIsChanging)
    // The brush that the click raises, and below it the one it puts down; null for none. Brushes
    // named by neither must keep both their flag and their empty history.
    const Brush* raised;
    const Brush* lowered;
    // True when the click takes the pager back from page 2, where the test puts it, to page 0.
    // Only skin tone leaves the page as it is.
    bool resetPage;
    int panel;  // index into kPanels, -1 for none
    // Showing a panel and playing its clip are separate: skin tone, glitter and stones show their
    // panel without playing it.
    bool panelClip;
    Regions regions;
    // -1 unless regions is OnlyOwn, which is the only case that reads it.
    int ownRegion;  // index into kRegions
    // False means more than not started: the test has both controls playing before the click, so a
    // false here expects them to be stopped.
    bool pickControlsPlayed;
};
// Reading the glitter row: button 8 raises the glitter brush, lowers the eyeliner brush, resets
// the page, shows panel 8 without its clip, leaves only region 3 (eyeliner) enabled and plays the
// pick controls.
const Row kRows[] = {
    {"skin tone", 0, nullptr, nullptr, false, 0, false, Regions::AllOff, -1, false},
    {"eyebrows", 1, nullptr, &kSkintone, true, 1, true, Regions::LeftAsTheyAre, -1, true},
    {"blush", 2, &kBlush, nullptr, true, 2, true, Regions::OnlyOwn, 0, true},
    {"iris", 3, nullptr, &kBlush, true, 3, true, Regions::AllOff, -1, true},
    {"eyelashes", 4, &kEyelashes, &kFards, true, 4, true, Regions::OnlyOwn, 1, true},
    {"eyeshadow", 7, &kFards, &kEyelashes, true, 7, true, Regions::OnlyOwn, 2, true},
    {"lipstick", 5, &kLipstick, &kGloss, true, 5, true, Regions::OnlyOwn, 4, true},
    {"eyeliner", 6, &kEyeliners, &kGlitter, true, 6, true, Regions::OnlyOwn, 3, true},
    {"earrings", 13, nullptr, nullptr, true, 12, true, Regions::AllOff, -1, true},
    {"crowns", 14, nullptr, nullptr, true, 13, true, Regions::AllOff, -1, true},
    {"glitter", 8, &kGlitter, &kEyeliners, true, 8, false, Regions::OnlyOwn, 3, true},
    {"gloss", 9, &kGloss, &kLipstick, true, -1, false, Regions::OnlyOwn, 5, true},
    {"hair", 10, nullptr, nullptr, true, 9, true, Regions::AllOff, -1, true},
    {"stickers", 11, nullptr, nullptr, true, 10, true, Regions::AllOff, -1, true},
    {"stones", 12, nullptr, nullptr, true, 11, false, Regions::AllOff, -1, true},
};

// Every row gets a new scene whose state is set against what the row expects, wherever a change is
// expected. A click that forgot one of its effects would leave that opposite value behind and
// fail.
TEST(TableButtonsManagerTest, EveryCategoryButtonDoesWhatItsRowSays) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        TableScene t;
        Salon& salon = *t.s.salon;
        // Everything the tap should change, set the other way.
        for (auto set : kSetIsChanging) {
            salon.SetIsChanging(set, true);
        }
        for (const Brush* b : kBrushes) {
            // Every brush starts up except the one to be raised. In the blush row the blush flag
            // is false and the other seven are true, so raising has something to do and a brush
            // lowered by mistake is noticed. With no brush to raise, all eight start up.
            t.table->BrushUp(b->up) = b != row.raised;
        }
        // Any page but 0 would do: it lets a reset be told from a page left alone.
        t.pager->SetPageNumber(2);
        for (auto panel : kPanels) {
            salon._pickButtons[panel]->SetActive(true);
        }
        for (auto field : kButtons) {
            // All buttons start disabled, so the fourteen others must be switched back on by the
            // click. Click() below still reaches the row's button because it does not go through
            // the input step.
            t.table->_categoryButtons[field]->SetEnabled(false);
        }
        // The colliders as a previous tap might have left them.
        for (std::size_t i = 0; i < kRegions.size(); ++i) {
            // Blush and gloss on, the other four off: a mixed start, so that leaving the regions
            // alone looks different from switching them all off or enabling just one.
            salon._regionColliders[kRegions[i]]->SetEnabled(i == 0 || i == 5);
        }
        // Both controls are set playing and their histories then emptied. Afterwards one entry
        // means the click played the control again, and a control that is no longer playing was
        // stopped by the click.
        t.pickUp->Play();
        t.pickDown->Play();
        t.pickUp->ClearHistory();
        t.pickDown->ClearHistory();
        t.PickAColourEverywhere();
        // Comes after the picks, so that the button histories start empty right before the click.
        t.ClearClips();
        // The setup must not have sounded "Select" itself, or the count of 1 below would not
        // belong to the click.
        ASSERT_EQ(t.s.Sounding("Select"), 0);

        t.table->_categoryButtons[kButtons[row.button]]->Click();

        EXPECT_EQ(t.s.Sounding("Select"), 1);
        EXPECT_TRUE(salon.IsChanging(kIsChanging[row.button]));
        EXPECT_EQ(t.ChangingCount(), 1);
        for (const Brush* b : kBrushes) {
            std::vector<std::string> clips;
            // The case for a brush the row does not name: it was set up before the click, so it
            // must still be up, with no clip played.
            bool up = true;
            if (b == row.raised) {
                // A row must not name the skin-tone brush as raised: its up clip is null and
                // cannot be made into a string.
                clips = {b->upClip};
            } else if (b == row.lowered) {
                clips = {b->downClip};
                up = false;
            }
            EXPECT_EQ(t.Clips(*b), clips) << "on " << b->downClip;
            EXPECT_EQ(t.table->BrushUp(b->up), up) << b->downClip;
        }
        EXPECT_EQ(t.pager->PageNumber(), row.resetPage ? 0 : 2);
        for (std::size_t i = 0; i < kPanels.size(); ++i) {
            engine::GameObject& panel = *salon._pickButtons[kPanels[i]];
            // The index is cast to int so that the gloss row's -1 matches no panel and all
            // fourteen are expected hidden.
            const bool own = static_cast<int>(i) == row.panel;
            EXPECT_EQ(panel.activeSelf(), own) << "panel " << i;
            const auto played = own && row.panelClip ? std::vector<std::string>{PanelClip(i)}
                                                     : std::vector<std::string>{};
            EXPECT_EQ(panel.GetComponent<engine::Animation>()->history(), played) << "panel " << i;
        }
        // The tapped button alone ends disabled, which is what stops a second tap on the category
        // already being changed.
        for (std::size_t i = 0; i < kButtons.size(); ++i) {
            EXPECT_EQ(t.table->_categoryButtons[kButtons[i]]->enabled(), i != row.button)
                << "button " << i;
        }
        for (std::size_t i = 0; i < kRegions.size(); ++i) {
            // For the blush row only index 0 stays on, and index 5, on before the click, must go
            // off. For the eyebrows row both 0 and 5 stay on.
            const bool on = row.regions == Regions::LeftAsTheyAre ? (i == 0 || i == 5)
                            : row.regions == Regions::OnlyOwn ? static_cast<int>(i) == row.ownRegion
                                                              : false;
            EXPECT_EQ(salon._regionColliders[kRegions[i]]->enabled(), on)
                << kRegionTags[i] << " region";
        }
        for (engine::Animation* control : {t.pickUp, t.pickDown}) {
            EXPECT_EQ(control->isPlaying(), row.pickControlsPlayed);
            EXPECT_EQ(control->history().size(), row.pickControlsPlayed ? 1u : 0u);
        }
        t.ExpectDropped(t.blush, "blush");
        t.ExpectDropped(t.eyelashes, "eyelashes");
        t.ExpectDropped(t.eyeliners, "eyeliner");
        t.ExpectDropped(t.glitter, "glitter");
        t.ExpectDropped(t.fards, "eyeshadow");
        t.ExpectDropped(t.lipstick, "lipstick");
        // PickAColourEverywhere() had armed this brush through the gloss, so the other rows must
        // disarm it, while the gloss row must leave it armed after the drop.
        EXPECT_EQ(t.s.brush->ActivateBrush(), row.button == 9) << "only the gloss arms its brush";
    }
}

// Clicks follow one another in a single scene here, so each starts from the flags and colliders
// that the one before left, unlike the row test with its prepared state.
TEST(TableButtonsManagerTest, PartnersOnATablePageTakeTurnsWithTheirBrushes) {
    TableScene t;
    Salon& salon = *t.s.salon;
    // The blush click enables the blush collider alone. The eyebrows click then clears the blush
    // flag but does not touch the collider.
    t.table->_categoryButtons[game::Category::Blush]->Click();
    t.table->_categoryButtons[game::Category::Eyebrows]->Click();
    EXPECT_TRUE(salon._regionColliders[game::Category::Blush]->enabled())
        << "the eyebrows leave the regions as they were";
    EXPECT_FALSE(salon.IsChanging(game::Category::Blush)) << "so no blush layer paints";

    // Eyelashes go up; eyeshadow puts them down and raises its own brush; the repeated click plays
    // nothing; eyelashes then lower the eyeshadow brush and rise again. That gives three clips for
    // the eyelashes and two for the eyeshadow.
    t.table->_categoryButtons[game::Category::Eyelashes]->Click();
    t.table->_categoryButtons[game::Category::Eyeshadow]->Click();
    t.table->_categoryButtons[game::Category::Eyeshadow]
        ->Click();  // a second tap (the input step would not let it through)
    t.table->_categoryButtons[game::Category::Eyelashes]->Click();
    EXPECT_EQ(t.Clips(kEyelashes),
              (std::vector<std::string>{"EyelashesBrushUpAnimation", "EyelashesBrushDownAnimation",
                                        "EyelashesBrushUpAnimation"}));
    EXPECT_EQ(t.Clips(kFards),
              (std::vector<std::string>{"FardsBrushUpAnimation", "FardsBrushDownAnimation"}))
        << "a raised brush is not raised again";
    // The flags must agree with the last clip played on each button.
    EXPECT_TRUE(t.table->BrushUp(game::Brush::Eyelashes));
    EXPECT_FALSE(t.table->BrushUp(game::Brush::Eyeshadow));
    EXPECT_TRUE(t.Clips(kSkintone).empty()) << "the skin-tone brush was down already";
}

TEST(TableButtonsManagerTest, DeselectUsedBrushesClearsOnlyTheUsedFlags) {
    TableScene t;
    t.PickAColourEverywhere();
    // The blush palette now has two used entries, 2 and 5, of which only 5 is the changing colour.
    // This shows that the reset clears used marks on entries picked earlier as well as on the
    // current one.
    t.blush.Tap(5);
    ASSERT_TRUE(t.blush.entry(2).UsedThis());
    t.table->DeselectUsedBrushes();
    // The entry being painted in each palette stays the changing colour.
    auto expect = [](auto& b, int changing, const char* what) {
        // Entries are numbered from 1, so the loop runs up to and including the size.
        for (int n = 1; n <= static_cast<int>(b.entries.size()); ++n) {
            EXPECT_FALSE(b.entry(n).UsedThis()) << what << " " << n;
            EXPECT_EQ(b.entry(n).IsChangingThis(), n == changing) << what << " " << n;
        }
    };
    expect(t.blush, 5, "blush");
    expect(t.eyelashes, 2, "eyelashes");
    expect(t.eyeliners, 2, "eyeliner");
    expect(t.glitter, 2, "glitter");
    expect(t.fards, 2, "eyeshadow");
    expect(t.lipstick, 2, "lipstick");
}

// A region image: opaque everywhere.
std::shared_ptr<engine::Texture> Opaque(int w, int h) {
    auto tex = engine::Texture::Create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Alpha 255 in every pixel, so a count of zero from Revealed() can only come from the
            // layer having hidden the image.
            tex->SetPixel32(x, y, {200, 100, 120, 255});
        }
    }
    return tex;
}

// Counts the pixels with any alpha at all in the texture the layer's sprite has now. The layer's
// object must have a SpriteRenderer with a sprite, as nothing here checks for null.
int Revealed(const engine::Component& layer) {
    const auto& tex =
        *layer.gameObject().GetComponent<engine::SpriteRenderer>()->sprite()->texture();
    int n = 0;
    for (int y = 0; y < tex.height(); ++y) {
        for (int x = 0; x < tex.width(); ++x) {
            n += tex.GetPixel32(x, y).a > 0 ? 1 : 0;
        }
    }
    return n;
}

// Uses real taps and a drag through the input, so it covers the whole way from the button over the
// armed brush to painted pixels. No palette colour is picked anywhere in it.
TEST(TableButtonsManagerTest, TheGlossPaintsAtOnceAndItsButtonCannotBeTappedAgain) {
    TableScene t;
    engine::Scene& scene = *t.s.scene;
    game::MovingBrush& brush = *t.s.brush;
    // The brush rests well outside the gloss region, which is 2 by 2 around the origin, so it has
    // to be dragged there before it can paint. The remembered original position is set to the same
    // spot.
    brush.transform().SetLocalPosition({3, -5, 0});
    brush._originalPosition = {3, -5, 0};
    Salon& salon = *t.s.salon;
    salon._regionColliders[game::Category::Gloss]->SetSize(
        {2, 2});  // at the world origin, the screen's centre
    engine::GameObject& layerObject = scene.CreateObject("GlossLayer");
    layerObject.AddComponent<engine::SpriteRenderer>().SetSprite(
        engine::Sprite::Whole(Opaque(40, 40)));
    auto& layer = layerObject.AddComponent<game::PaintLayer>(game::Category::Gloss);
    // The layer needs both the salon, for the changing flag and the region, and the brush that
    // moves over it.
    engine::Wire(layer, &game::PaintLayer::_makeupSalonManager, &salon);
    engine::Wire(layer, &game::PaintLayer::_movingObject, &brush);
    layer._brushSize = 4;
    t.s.Step();
    // The image is opaque but nothing of it shows once the layer has started, so any pixel counted
    // later was painted.
    ASSERT_EQ(Revealed(layer), 0);

    engine::GameObject& glossButton =
        t.table->_categoryButtons[game::Category::Gloss]->gameObject();
    // Unlike Click(), a tap has to find the button on the screen and respects whether it is
    // enabled, which the last check of this test relies on.
    ASSERT_TRUE(t.s.input.Tap(glossButton));
    t.s.Step(2);
    EXPECT_EQ(t.table->_categoryButtons[game::Category::Gloss]->clickCount(), 1);
    EXPECT_TRUE(salon.IsChanging(game::Category::Gloss));
    EXPECT_TRUE(brush.ActivateBrush());

    // Pixel (540, 960) is the centre of the 1080 by 1920 canvas, which is the world origin and so
    // the middle of the gloss region.
    ASSERT_TRUE(t.s.input.Drag(brush.gameObject(), {540, 960}, 3));
    t.s.Step(6);
    EXPECT_GT(Revealed(layer), 0) << "the gloss paints without a colour picked";
    EXPECT_FALSE(brush.IsUsingBrush());

    // The tap itself still lands on the button, but the button was disabled by the first click, so
    // its count stays at 1.
    ASSERT_TRUE(t.s.input.Tap(glossButton));
    t.s.Step(2);
    EXPECT_EQ(t.table->_categoryButtons[game::Category::Gloss]->clickCount(), 1)
        << "the category being changed";
}

// Calls three resets in turn on one scene and checks what each one clears. The used marks must
// outlast all three, since ExpectDropped() at the end still expects them.
TEST(TableButtonsManagerTest, TheResetsLeaveWhatTheyDoNotName) {
    TableScene t;
    Salon& salon = *t.s.salon;
    t.PickAColourEverywhere();
    // Sets one flag and starts one control, so that NoProductsSelected() has something to clear
    // and something to stop.
    salon.SetIsChanging(game::Category::Lipstick, true);
    t.pickUp->Play();
    t.table->NoProductsSelected();
    EXPECT_EQ(t.ChangingCount(), 0);
    EXPECT_FALSE(t.pickUp->isPlaying());

    // All six are enabled first, so that finding them disabled afterwards is the work of the call.
    for (auto region : kRegions) {
        salon._regionColliders[region]->SetEnabled(true);
    }
    t.table->ActivateColliders();
    for (auto region : kRegions) {
        EXPECT_FALSE(salon._regionColliders[region]->enabled())
            << "despite its name, it switches them off";
    }

    t.table->DeselectElements();
    t.ExpectDropped(t.blush, "blush");
    t.ExpectDropped(t.lipstick, "lipstick");
    // The gloss has no palette and so no entry to check; its state shows only in the shared brush.
    EXPECT_FALSE(t.s.brush->ActivateBrush()) << "the gloss brush too";
}

}  // namespace
