// The scene check at load: deliberately broken copies of the game scene
// fail it with messages naming the object, and a failed check stops the game.
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "GameSceneTest.h"
#include "accessories/SkintoneController.h"
#include "navigation/FotoButton.h"
#include "navigation/FramesChanging.h"
#include "navigation/MenuButtons.h"
#include "navigation/RestartGame.h"
#include "navigation/SwipeTableElements.h"
#include "navigation/TableButtonsManager.h"
#include "painting/MovingBrush.h"
#include "palettes/ColourPalette.h"
#include "palettes/Palettes.h"
#include "platform/core/Fields.h"
#include "platform/world/BoxCollider2D.h"
#include "salon/MakeupSalonManager.h"
#include "shell/LoadingPanel.h"

namespace content_test {
namespace {

// Looks an object up by name and hands back its T. Neither lookup is checked, so the name must
// belong to an object of the scene that carries a T; where that isn't certain, Only below throws
// instead.
template <class T>
T& In(engine::Scene& scene, std::string_view name) {
    return *scene.FindObject(name)->GetComponent<T>();
}

// One way to break the scene, shared by both suites below. breakIt is passed on as beforeCheck, so
// it edits the finished scene just before the check reads it.
struct Broken {
    const char* what;
    std::function<void(engine::Scene&)> breakIt;
    // SceneValidatorTest looks for each of these among the lines found; OneFieldOfEachKindTest
    // compares the whole list, so there an extra line fails the case.
    std::vector<std::string> expected;  // whole lines
};

// The faults a run found, as whole lines.
std::vector<std::string> Lines(const GameSceneRun& run) {
    // Keeps the order in which the check found the faults, which matters where the result is
    // compared with a whole list.
    std::vector<std::string> lines;
    for (const content::SceneProblem& p : run.problems) {
        lines.push_back(p.Line());
    }
    return lines;
}

// A test's name from what it breaks.
std::string NameOf(const ::testing::TestParamInfo<Broken>& info) {
    std::string name;
    for (char ch : std::string(info.param.what)) {
        // GoogleTest takes letters, digits and underscores in a parameter's name, so "a reference
        // not set" becomes a_reference_not_set. Two cases of a suite must not come out alike. The
        // cast is there because std::isalnum is undefined for a negative char.
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
}

class SceneValidatorTest : public ::testing::TestWithParam<Broken> {};

TEST_P(SceneValidatorTest, ABrokenCopyFailsNamingTheObject) {
    const Broken& broken = GetParam();
    // The scene is built, broken and checked inside this constructor, so run.problems is already
    // filled on the next line.
    GameSceneRun run(
        content::GameSceneOptions{.assets = {}, .beforeCheck = broken.breakIt, .version = {}});
    const std::vector<std::string> lines = Lines(run);
    // Looks for the wanted lines instead of comparing lists, because one break can bring further
    // faults with it; those may appear without failing the case.
    for (const std::string& want : broken.expected) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end())
            << "missing: " << want << "\n"
            << ::testing::PrintToString(lines);
        // The log must carry the same line behind its prefix, so a fault is readable without the
        // problems list.
        EXPECT_TRUE(run.engine.log().Contains("Scene check: " + want)) << want;
    }
    // The scene stops before its first frame: nothing of it runs.
    EXPECT_TRUE(run.engine.quitRequested());
    // The closing line depends on the number of faults: one gives "has 1 fault", two give "has 2
    // faults". The count comes from the run itself, as a case may find more than it lists.
    EXPECT_TRUE(run.engine.log().Contains(
        "Scene check: the scene \"Game\" has " + std::to_string(run.problems.size()) +
        (run.problems.size() == 1 ? " fault" : " faults") + "; the game stops"));
    run.stepper.Step(1);
    // The first case below reaches this very object by name while breaking the scene, so finding
    // nothing here means the objects are gone, not that they were never built.
    EXPECT_EQ(run.scene().FindObject("TableButtonsManager"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SceneValidatorTest,
    ::testing::Values(
        Broken{"a reference not set",
               [](engine::Scene& s) {
                   // The button is held in _categoryButtons under its category, yet the message
                   // calls it _blushButton; the expected text has to follow the reported name, not
                   // the C++ member.
                   In<game::TableButtonsManager>(s, "TableButtonsManager")
                       ._categoryButtons[game::Category::Blush] = nullptr;
               },
               {"TableButtonsManager: TableButtonsManager: _blushButton is not set; it must hold a "
                "Button"}},
        Broken{"a list of the wrong length",
               [](engine::Scene& s) {
                   auto& salon = In<game::MakeupSalonManager>(s, "MakeupSalonManager");
                   // The list is fetched, shortened by one and handed back through the setter,
                   // giving 12 entries against 13 expected. The fault is reported on the palette's
                   // controller, although the list belongs to the salon manager.
                   auto used = salon.UsedEntries(game::Category::Blush);
                   used.pop_back();
                   salon.SetUsedEntries(game::Category::Blush, used);
               },
               {"GameSection/SideCategoryButtons/BlushPickButtons/BlushContrroller: "
                "BlushController: the salon's "
                "used-entry list of the category has 12 elements, 13 expected"}},
        Broken{"a list element without its component",
               [](engine::Scene& s) {
                   auto& palette = In<game::ColourPalette>(s, "FardsController");
                   // MainCamera is a real object without a FardNumber, so the element counts as
                   // set and the check has to look at its components. The index in the message
                   // counts from 0, as here.
                   palette._entries[2] = s.FindObject("MainCamera");
               },
               {"GameSection/SideCategoryButtons/FardsPickButtons/FardsController: "
                "FardsController: _fards "
                "element 2 (MainCamera) carries no FardNumber"}},
        Broken{
            "a clip missing on its component",
            [](engine::Scene& s) {
                auto& menu = In<game::MenuButtons>(s, "MenuButtons");
                // GirlPosition does have an Animation, so the reference itself is good and the
                // fault lies in its clips. Both the down and the up clip are absent there, hence
                // two lines from one break.
                engine::Wire(menu, &game::MenuButtons::_openMenuAnimation,
                             s.FindObject("GirlPosition")->GetComponent<engine::Animation>());
            },
            {"GameSection/MenuButtons: MenuButtons: clip \"MenuButtonsDownAnimation\" is missing "
             "on "
             "_openMenuAnimation (GirlPosition)",
             "GameSection/MenuButtons: MenuButtons: clip \"MenuButtonsUpAnimation\" is missing on "
             "_openMenuAnimation (GirlPosition)"}},
        Broken{
            "a tool without the palette's select clip",
            [](engine::Scene& s) {
                // The spare brush gets a MovingBrush and nothing else, so the field is set with
                // the right type and the missing animation component is what remains to be found.
                In<game::ColourPalette>(s, "BlushContrroller")._movingBrush =
                    &s.CreateObject("SpareBrush").AddComponent<game::MovingBrush>();
            },
            {"GameSection/SideCategoryButtons/BlushPickButtons/BlushContrroller: BlushController: "
             "_movingBrush "
             "(SpareBrush) carries no animation component"}},
        Broken{
            "an untagged region",
            [](engine::Scene& s) { s.FindObject("BlushCollider")->SetTag(""); },
            {"GirlPosition/BlushCollider: the face region _blushCollider is tagged \"\", \"Blush\" "
             "expected",
             "GirlPosition/BlushCollider/Blush5Layer: ChangingBlushColors: no face region tagged "
             "\"Blush\" lies exactly under the layer"}},
        Broken{"a page clip missing",
               [](engine::Scene& s) {
                   // The lines for pages 1 and 8 are demanded, the two ends of the range; lines
                   // for pages between them may also be reported, since the test looks for its
                   // lines and ignores others.
                   In<game::RestartGame>(s, "RestartGame")._pagesAnimation =
                       s.FindObject("GirlPosition");
               },
               {"RestartGame: RestartGame: clip \"Page1RestartAnimation\" is missing on "
                "_pagesAnimation (GirlPosition)",
                "RestartGame: RestartGame: clip \"Page8RestartAnimation\" is missing on "
                "_pagesAnimation (GirlPosition)"}},
        Broken{
            "a loading bar that never fills",
            [](engine::Scene& s) {
                // Zero is the edge of the rule: the speed must be greater than 0, so 0 already
                // counts as a fault.
                In<game::LoadingPanel>(s, "LoadingPanel")._speedBoostLoading = 0;
            },
            {"LoadingPanel: LoadingPanel: _speedBoostLoading is not positive: the bar would never "
             "fill"}},
        Broken{
            "a paint layer off its region",
            [](engine::Scene& s) {
                // Moves the layer 0.2 sideways from its parent, the lipstick region, whose tag
                // stays right. The untagged region above gives the same kind of message from the
                // opposite cause: the place right, the tag wrong.
                s.FindObject("Lipstick3Layer")->transform().SetLocalPosition({0.2f, 0, 0});
            },
            {"GirlPosition/LipstickCollider/Lipstick3Layer: ChangingLipstickColors: no face region "
             "tagged \"Lipstick\" lies exactly under the layer"}}),
    NameOf);

// One declared field of each kind broken alone gives exactly one message,
// naming the object, the class, the field and what the field must hold.
template <class T>
T& Only(engine::Scene& scene) {
    // Takes the first object carrying a T, so a case needs no object name. It suits behaviours the
    // scene holds once; with two, the later one would stay untouched.
    for (const auto& object : scene.objects()) {
        if (T* t = object->GetComponent<T>()) {
            return *t;
        }
    }
    // A reference has to be returned, so there is no null to give back; throwing ends the case
    // with a reason.
    throw std::logic_error("no such behaviour in the scene");
}

class OneFieldOfEachKindTest : public ::testing::TestWithParam<Broken> {};

TEST_P(OneFieldOfEachKindTest, GivesOneMessage) {
    const Broken& broken = GetParam();
    GameSceneRun run(
        content::GameSceneOptions{.assets = {}, .beforeCheck = broken.breakIt, .version = {}});
    // Equality of the whole lists: the break must give its one line and no follow-on fault, which
    // is stricter than the search in SceneValidatorTest.
    EXPECT_EQ(Lines(run), broken.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OneFieldOfEachKindTest,
    ::testing::Values(
        Broken{"an object",
               [](engine::Scene& s) { Only<game::FotoButton>(s)._fotoButton = nullptr; },
               {"GameSection/BackMenuButtonsAnimation/FotoButton: FotoButton: _fotoButton is not "
                "set; it "
                "must hold a Button"}},
        Broken{"a list of a length",
               [](engine::Scene& s) { Only<game::FotoButton>(s)._tablePages.pop_back(); },
               {"GameSection/BackMenuButtonsAnimation/FotoButton: FotoButton: _tablePages has 7 "
                "elements, 8 expected"}},
        Broken{"a list with every element set",
               [](engine::Scene& s) { Only<game::FramesChanging>(s)._frame[1] = nullptr; },
               {"GameSection/FramesChanging: FramesChanging: _frame element 1 is not set; it must "
                "hold "
                "an object"}},
        Broken{"elements carrying a component",
               [](engine::Scene& s) {
                   // A set element of the wrong kind, so this passes the test for "not set" and
                   // fails the one for the component.
                   Only<game::SkintoneController>(s)._skintone[0] = s.FindObject("MainCamera");
               },
               {"GameSection/SideCategoryButtons/SkintonesPickButtons/SkintoneController: "
                "SkintoneController: _skintone element 0 (MainCamera) carries no SkinToneNumber"}},
        Broken{"a clip on an animation",
               [](engine::Scene& s) {
                   // An Animation that exists but lacks the wanted clip; an empty field would give
                   // the "not set" message instead.
                   Only<game::SwipeTableElements>(s)._finishAnimator =
                       s.FindObject("GirlPosition")->GetComponent<engine::Animation>();
               },
               {"SwipeAnimator: SwipeTableElements: clip \"FinishUiAnimation\" is missing on "
                "_finishAnimator (GirlPosition)"}},
        Broken{"an object with an animation",
               [](engine::Scene& s) {
                   // This field holds an object, not an Animation, so the compiler accepts
                   // MainCamera and the check must find out that it carries no animation
                   // component.
                   Only<game::RestartGame>(s)._menuAnimation = s.FindObject("MainCamera");
               },
               {"RestartGame: RestartGame: _menuAnimation (MainCamera) carries no animation "
                "component"}},
        Broken{"an animation with a default clip",
               [](engine::Scene& s) {
                   // GirlPosition's Animation is present but has no default clip, which this field
                   // needs; no clip is named in the message, unlike the case of _finishAnimator.
                   Only<game::TableButtonsManager>(s)._pickUpAnimation =
                       s.FindObject("GirlPosition")->GetComponent<engine::Animation>();
               },
               {"TableButtonsManager: TableButtonsManager: _pickUpAnimation (GirlPosition) has no "
                "default clip"}}),
    NameOf);

// The builder the program registers tells it about a broken scene, so that
// the program can stop with its message and status.
TEST(SceneCheckAtLoadTest, TheRegisteredBuilderReportsABrokenScene) {
    engine::Engine engine;
    // Filled by the callback, which holds it by reference, so it must stay alive through
    // LoadScene.
    std::vector<content::SceneProblem> heard;
    engine.RegisterScene(
        content::kGameSceneIndex, "Game",
        content::GameSceneBuilder(
            {.assets = {},
             .beforeCheck =
                 [](engine::Scene& s) {
                     In<game::TableButtonsManager>(s, "TableButtonsManager")._soundManager =
                         nullptr;
                 },
             .version = {}},
            [&heard](const std::vector<content::SceneProblem>& p) { heard = p; }));
    // The builder runs within this call: it builds the scene, clears _soundManager, checks, and
    // reports to the callback before returning.
    engine.LoadScene(content::kGameSceneIndex);
    // Stops the test here if the count is wrong, since heard[0] is read next.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].Line(),
              "TableButtonsManager: TableButtonsManager: _soundManager is not set; it must "
              "hold a SoundManager");
    // Telling the callback does not replace the stop: the engine is asked to quit as well.
    EXPECT_TRUE(engine.quitRequested());
    engine.UnloadScene();
}

}  // namespace
}  // namespace content_test
