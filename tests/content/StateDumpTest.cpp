// The scene state as JSON: objects, the game's flags under their own names,
// painted texels, sounds and clips since the previous dump, odd names.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "accessories/AccessorySwapper.h"
#include "content/StateDump.h"
#include "navigation/FramesChanging.h"
#include "navigation/MenuButtons.h"
#include "navigation/PickListButtonsScroll.h"
#include "painting/PaintScene.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Fields.h"
#include "platform/ui/Animation.h"
#include "platform/ui/UI.h"
#include "salon/ColourEntry.h"
#include "salon/SkinToneNumber.h"
#include "shell/ExitAndRatePanels.h"

namespace {

using nlohmann::json;

// Every texel gets alpha 255, so transparency seen later in a layer's texture cannot come from
// this art.
std::shared_ptr<engine::Texture> Opaque(int w, int h) {
    auto tex = engine::Texture::Create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            tex->SetPixel32(x, y, {200, 100, 50, 255});
        }
    }
    return tex;
}

// The painting scene, with a mixer and the salon's other stateful objects.
struct DumpScene : painting_test::PaintScene {
    // Both members live in this derived struct while the engine belongs to the base, so they are
    // built after the engine and destroyed before it. The single `dump` is kept for the whole test
    // because it remembers what its previous call already reported.
    engine::AudioMixer mixer;
    content::StateDump dump{engine};

    // Registering here puts the service in place before a test adds its audio sources.
    DumpScene() { engine.services().Provide<engine::AudioMixer>(&mixer); }
    // The scene goes first, while the mixer its objects may use is still alive. The service is
    // then cleared because the engine outlives `mixer` and would otherwise keep a dangling
    // pointer.
    ~DumpScene() {
        engine.UnloadScene();
        engine.services().Provide<engine::AudioMixer>(nullptr);
    }

    // The `false` turns parser exceptions off, so bad text yields a discarded value and an
    // ordinary test failure. An ASSERT cannot be used in a function that returns a value.
    json Take() {
        const json j = json::parse(dump.Take(), nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not JSON";
        return j;
    }
};

// The dump's entry for the object at `path`, or null.
const json* ObjectAt(const json& state, const std::string& path) {
    // The result points into `state`, so the caller must keep that value alive. When two objects
    // share a path, the first one listed is returned.
    for (const json& o : state["objects"]) {
        if (o["path"] == path) {
            return &o;
        }
    }
    return nullptr;
}

// The object's behaviour of that class, or an empty object.
json BehaviourOf(const json& state, const std::string& path, const std::string& cls) {
    // This returns a copy, which is why callers may pass the temporary from `Take()` directly.
    if (const json* o = ObjectAt(state, path)) {
        for (const json& b : (*o)["behaviours"]) {
            if (b["class"] == cls) {
                return b;
            }
        }
    }
    // The failure is recorded without ending the test.
    ADD_FAILURE() << "no " << cls << " on " << path;
    return json::object();
}

// Objects are built and flagged, one frame is run, a few values are changed after it, and then a
// single dump is compared with all of them.
TEST(StateDumpTest, ObjectsWithTheirPlaceAndPictureAndTheGameFlagsUnderTheirOwnNames) {
    DumpScene s;
    s.salon->SetIsChanging(game::Category::Blush, true);
    s.salon->SetStoneTutorial(true);
    engine::GameObject& entries = s.scene->CreateObject("BlushEntries");
    // One C++ class serves several kinds of entry, and the category picks the names in the dump:
    // Blush is expected as "BlushNumber" with "UsedThisBlush", GlitterEyeliner as
    // "EyelinersGlitterNumber" with "UsedThisEyeline".
    auto& blush5 = s.scene->CreateObject("Blush5", &entries)
                       .AddComponent<game::ColourEntry>(game::Category::Blush);
    blush5.SetIsChangingThis(true);
    blush5.SetUsedThis(true);
    blush5.SetVideoLocked(true);
    s.scene->CreateObject("Eyeliner1")
        .AddComponent<game::ColourEntry>(game::Category::GlitterEyeliner)
        .SetUsedThis(true);
    s.scene->CreateObject("Skintone2").AddComponent<game::SkinToneNumber>();
    auto& hair = s.scene->CreateObject("Hair3Button")
                     .AddComponent<game::AccessorySwapper>(game::Category::Hair);
    hair.SetVideoLocked(true);
    auto& menu = s.scene->CreateObject("MenuButtons").AddComponent<game::MenuButtons>();
    engine::Wire(menu, &game::MenuButtons::_menuButton,
                 &s.scene->CreateObject("MenuButton").AddComponent<engine::Button>());
    auto& pages = s.scene->CreateObject("BlushPages").AddComponent<game::PickListButtonsScroll>();
    auto& frames = s.scene->CreateObject("FramesChanging").AddComponent<game::FramesChanging>();
    engine::Wire(frames, &game::FramesChanging::_framesButton,
                 &s.scene->CreateObject("FramesButton").AddComponent<engine::Button>());
    engine::GameObject& hidden = s.scene->CreateObject("Hidden", &entries);
    hidden.transform().SetLocalPosition({1.5f, -2.25f, 0.1f});
    // An inactive object must still appear in the dump, with its place and picture.
    hidden.SetActive(false);
    auto art = engine::Sprite::Whole(Opaque(4, 4));
    art->SetName("Crown2");
    hidden.AddComponent<engine::SpriteRenderer>().SetSprite(art);
    s.scene->CreateObject("Unnamed").AddComponent<engine::Image>().SetSprite(
        engine::Sprite::Whole(Opaque(2, 2)));
    s.Step();  // the start steps
    // These are set after the step, so the dump has to report the values as they stand now and not
    // those the start steps left.
    pages.SetPageNumber(2);
    menu._clicked = false;
    frames._frameNumber = 3;
    // The exit and rate panels the salon's object carries show as the one
    // MakeupSalonManager the object is.
    s.salon->gameObject().AddComponent<game::ExitAndRatePanels>();

    const json state = s.Take();
    EXPECT_EQ(state["scene"], s.scene->name());
    // Exactly one step has run, hence frame 1 and a time of one sixtieth of a second.
    EXPECT_EQ(state["frame"], 1);
    EXPECT_DOUBLE_EQ(state["time"].get<double>(), 1.0 / 60);

    const json salon = BehaviourOf(state, "MakeupSalonManager", "MakeupSalonManager");
    for (const char* flag :
         {"IsChangingSkintone", "IsChangingEyebrows", "IsChangingIris", "IsChangingEyelashes",
          "IsChangingLipstick", "IsChangingEyeliner", "IsChangingFard", "IsChangingGlitter",
          "IsChangingGloss", "IsChangingHair", "IsChangingStickers", "IsChangingStones",
          "IsChangingEarrings", "IsChangingCrown"}) {
        EXPECT_EQ(salon[flag], false) << flag;
    }
    EXPECT_EQ(salon["IsChangingBlush"], true);
    EXPECT_EQ(salon["StoneTutorial"], true);
    // The 14 flags in the loop plus IsChangingBlush and StoneTutorial make 16, and "class" and
    // "enabled" are the other 2. A flag added to the dump fails here until this count is raised.
    EXPECT_EQ(salon.size(), 2u + 16u) << salon.dump();
    EXPECT_EQ((*ObjectAt(state, "MakeupSalonManager"))["behaviours"].size(), 1u);

    // The whole object is compared, so an extra key fails as well as a wrong value.
    EXPECT_EQ(BehaviourOf(state, "BlushEntries/Blush5", "BlushNumber"),
              (json{{"class", "BlushNumber"},
                    {"enabled", true},
                    {"IsChangingThisBlush", true},
                    {"UsedThisBlush", true},
                    {"VideoLocked", true}}));
    const json glitter = BehaviourOf(state, "Eyeliner1", "EyelinersGlitterNumber");
    EXPECT_EQ(glitter["UsedThisEyeline"], true);
    EXPECT_EQ(glitter["IsChangingThisEyeline"], false);
    EXPECT_EQ(glitter["VideoLocked"], false);
    EXPECT_EQ(BehaviourOf(state, "Skintone2", "SkinToneNumber")["IsChangingThisSkintone"], false);
    EXPECT_EQ(BehaviourOf(state, "Hair3Button", "HairController")["VideoLocked"], true);
    const json menuState = BehaviourOf(state, "MenuButtons", "MenuButtons");
    EXPECT_EQ(menuState["_openMenu"], true);
    EXPECT_EQ(menuState["_clicked"], false);
    EXPECT_EQ(BehaviourOf(state, "BlushPages", "PickListButtonsScroll")["PageNumber"], 2);
    const json framesState = BehaviourOf(state, "FramesChanging", "FramesChanging");
    EXPECT_EQ(framesState["_frameNumber"], 3);
    EXPECT_EQ(framesState["ChangeFrames"], false);
    const json brush = BehaviourOf(state, "MovingBrush", "MovingBrush");
    EXPECT_EQ(brush["ActivateBrush"], false);
    EXPECT_EQ(brush["IsUsingBrush"], false);

    const json* hiddenState = ObjectAt(state, "BlushEntries/Hidden");
    ASSERT_NE(hiddenState, nullptr);
    EXPECT_EQ((*hiddenState)["active"], false);
    EXPECT_EQ((*hiddenState)["activeSelf"], false);
    // JSON numbers compare exactly as doubles, and 0.1f widened to double is about 0.1000000015,
    // not 0.1. The match therefore requires the dump to write the float in its short decimal form.
    EXPECT_EQ((*hiddenState)["position"], (json{1.5, -2.25, 0.1}));
    EXPECT_EQ((*hiddenState)["sprite"], "Crown2");
    // The object does carry a SpriteRenderer, but that shows up under "sprite" and not as a
    // behaviour.
    EXPECT_EQ((*hiddenState)["behaviours"], json::array());
    // An empty string means a sprite without a name, while null, as on the next line, means the
    // object has no picture at all.
    EXPECT_EQ((*ObjectAt(state, "Unnamed"))["sprite"], "");
    EXPECT_EQ((*ObjectAt(state, "BlushEntries"))["sprite"], nullptr);
    EXPECT_EQ(state["objects"][0]["path"], "MainCamera") << "in creation order";
}

// The count goes through three states: null before the layer has a texture, 0 once it has started
// with nothing painted, and the number of painted texels after a stroke.
TEST(StateDumpTest, APaintLayerCountsTheTexelsItShows) {
    DumpScene s;
    s.Region("Gloss", {0, 0}, {2, 1});
    // 64 x 32 texels over the 2 x 1 region: 32 a world unit.
    auto& gloss = s.AddLayer(game::Category::Gloss, "Gloss", Opaque(64, 32), 4);
    EXPECT_EQ(BehaviourOf(s.Take(), "Gloss", "ChangingGloss")["VisibleTexels"], nullptr)
        << "no texture before the layer starts";
    s.Step();
    EXPECT_EQ(BehaviourOf(s.Take(), "Gloss", "ChangingGloss")["VisibleTexels"], 0);

    s.salon->SetIsChanging(game::Category::Gloss, true);
    // The region's lower left corner is at (-1, -0.5), so this holds the pointer at texel (20,
    // 10), world point (-0.375, -0.1875). That is far enough from the edges for the whole disc to
    // fit.
    s.Hold({-1.0f + 20 / 32.0f, -0.5f + 10 / 32.0f});
    s.Step();
    // The expected number is counted from the texture itself, taking any alpha above 0 as visible,
    // so the dump is checked against a separate count.
    std::size_t shown = 0;
    for (const engine::Color32& t : painting_test::Shown(gloss).pixels32()) {
        shown += t.a > 0 ? 1 : 0;
    }
    // A disc of radius 4 covers about 50 texels (pi times 16). The upper bound is the full 8 x 8
    // square, so a square stamp would fail.
    EXPECT_GT(shown, 40u) << "a disc of radius 4";
    EXPECT_LT(shown, 64u);
    EXPECT_EQ(BehaviourOf(s.Take(), "Gloss", "ChangingGloss")["VisibleTexels"], shown);
}

// Three dumps are taken: one after some plays, one straight after it with nothing new, and one
// after further plays.
TEST(StateDumpTest, SoundsAndClipsAreThosePlayedSinceThePreviousDump) {
    DumpScene s;
    engine::GameObject& speaker = s.scene->CreateObject("SoundManager");
    auto& source = speaker.AddComponent<engine::AudioSource>();
    const engine::AudioClip select = engine::AudioClip::Tone("Select", 440, 0.05);
    const engine::AudioClip swipe = engine::AudioClip::Tone("Swipe", 660, 0.05);
    engine::GameObject& table =
        s.scene->CreateObject("BlushButton", &s.scene->CreateObject("Table"));
    auto& anim = table.AddComponent<engine::Animation>();
    for (const char* name : {"BlushBrushUpAnimation", "BlushBrushDownAnimation"}) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = name;
        clip->length = 0.1f;
        anim.AddClip(clip);
    }
    s.Step();
    source.PlayOneShot(select);
    source.PlayOneShot(swipe);
    anim.Play("BlushBrushUpAnimation");

    json state = s.Take();
    EXPECT_EQ(state["sounds"], (json{"Select", "Swipe"}));
    EXPECT_EQ(state["clips"],
              (json{{{"object", "Table/BlushButton"}, {"clip", "BlushBrushUpAnimation"}}}));

    // Nothing was played in between, so both lists must be empty arrays, not null and not a repeat
    // of the first dump.
    state = s.Take();
    EXPECT_EQ(state["sounds"], json::array());
    EXPECT_EQ(state["clips"], json::array());

    s.Step();
    source.PlayOneShot(select);
    // Both plays fall in the same frame and must be listed in call order. The second clip was
    // already reported by the first dump, so entries must follow plays and not distinct clip
    // names.
    anim.Play("BlushBrushDownAnimation");
    anim.Play("BlushBrushUpAnimation");
    state = s.Take();
    // With braces, `json{"Select"}` is an array of one string, not a plain string.
    EXPECT_EQ(state["sounds"], (json{"Select"}));
    EXPECT_EQ(state["clips"],
              (json{{{"object", "Table/BlushButton"}, {"clip", "BlushBrushDownAnimation"}},
                    {{"object", "Table/BlushButton"}, {"clip", "BlushBrushUpAnimation"}}}));
    // One play before the first dump and two after it make 3, so a dump must not consume the
    // animation's history.
    EXPECT_EQ(anim.history().size(), 3u) << "the game's own record stays whole";
}

TEST(StateDumpTest, NamesWithQuotesControlsOrBadBytesStayValidJsonInAFileReplacedWhole) {
    DumpScene s;
    const std::string odd = "Say \"hi\"\\ \t\n\x01 end";
    s.scene->CreateObject(odd);
    // The literal is split because a hex escape takes every hex digit that follows, and the 'B' of
    // "Byte" is one. The byte 0xFF can never occur in valid UTF-8.
    s.scene->CreateObject(std::string("Bad\xff") + "Byte");
    // The process id keeps test processes running at the same time from sharing a file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("salon-dump-" + std::to_string(::getpid()) + ".json");
    std::string error;
    ASSERT_TRUE(s.dump.WriteFile(file, ".test-tmp.", error)) << error;
    std::ifstream in(file);
    const json state = json::parse(in, nullptr, false);
    // The file is removed before the ASSERT, which would otherwise leave it behind on failure.
    std::filesystem::remove(file);
    ASSERT_FALSE(state.is_discarded());
    // The quotes, backslash, tab, newline and control character must come back unchanged after
    // escaping and parsing.
    EXPECT_NE(ObjectAt(state, odd), nullptr);
    EXPECT_NE(ObjectAt(state,
                       "Bad\xEF\xBF\xBD"
                       "Byte"),
              nullptr)
        << "U+FFFD for the bad byte";

    // The parent folder does not exist, so the write must report failure and fill in `error`.
    EXPECT_FALSE(s.dump.WriteFile("/no-such-folder/state.json", ".test-tmp.", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
