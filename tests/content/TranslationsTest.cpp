// The game in each of its languages: every screen with text shows the
// translated text and every text drawn fits its box (the renderer's own
// layout: shrunk within its limit, broken at spaces, no word broken). Then
// the translations themselves: the template is the one the sources make,
// and every language's file is complete, keeps each text's {marks}, and
// uses only letters the font lookup asks the font for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "content/IntroScene.h"
#include "platform/ads/DemoAdNetwork.h"
#include "platform/core/Translations.h"
#include "platform/device/GrownUpsGatePresenter.h"
#include "platform/sdlrender/FontLookup.h"
#include "platform/ui/UI.h"

namespace content_test {
namespace {

// What each screen says in each language, as the translators wrote it.
struct Expected {
    // Passed to Translations as the language to load, and used as the name of the parameterised
    // test.
    const char* language;
    const char* privacy;   // the privacy card's title
    const char* exit;      // the exit panel's question
    const char* rate;      // the rate panel's question
    const char* more;      // the more-games panel's title
    const char* grownUps;  // the grown-ups' info panel's title
    const char* lipstick;  // a category button on the table
    const char* finish;    // the finish page
    const char* intro;     // the intro's line
    const char* gate;      // the grown-ups gate's title
    const char* note;      // its note about an address that did not open
    const char* banner;    // the demo ads
    const char* interstitial;
    const char* rewarded;
};

// Each row is filled in the field order of Expected. All fields are plain strings, so two swapped
// entries still compile and only show up as a failed check. CheckScreen compares for exact
// equality, which is why the French rows spell out the no-break space before "!" and "?". A
// language added to the game needs its row added here by hand.
const Expected kExpected[] = {
    {"en", "Hello!", "Leave the salon?", "Do you like it?", "More games", "For grown-ups",
     "Lipstick", "Ta-da!", "Get ready to shine!", "Ask a grown-up", "For a grown-up", "Demo banner",
     "Demo interstitial", "Demo rewarded video"},
    {"de", "Hallo!", "Den Salon verlassen?", "Gefällt es dir?", "Mehr Spiele", "Für Erwachsene",
     "Lippenstift", "Tadaa!", "Mach dich bereit zu strahlen!", "Frag einen Erwachsenen",
     "Für Erwachsene", "Demo-Banner", "Demo-Vollbildwerbung", "Demo-Belohnungsvideo"},
    {"fr", "Coucou\u00a0!", "Quitter le salon\u00a0?", "Tu aimes\u00a0?", "Autres jeux",
     "Pour les adultes", "Rouge à lèvres", "Tadam\u00a0!", "Prépare-toi à briller\u00a0!",
     "Demande à un adulte", "Pour un adulte", "Bannière de démo", "Publicité plein écran de démo",
     "Vidéo récompensée de démo"},
    {"es", "¡Hola!", "¿Salir del salón?", "¿Te gusta?", "Más juegos", "Para adultos", "Pintalabios",
     "¡Tachán!", "¡Prepárate para brillar!", "Pregunta a un adulto", "Para un adulto",
     "Banner de demostración", "Anuncio de demostración", "Vídeo con premio de demostración"},
    {"it", "Ciao!", "Vuoi lasciare il salone?", "Ti piace?", "Altri giochi", "Per gli adulti",
     "Rossetto", "Ta-dan!", "Preparati a brillare!", "Chiedi a un adulto", "Per un adulto",
     "Banner demo", "Annuncio demo a schermo intero", "Video premio demo"},
    {"pt_BR", "Olá!", "Sair do salão?", "Você gostou?", "Mais jogos", "Para adultos", "Batom",
     "Tcharam!", "Prepare-se para brilhar!", "Peça a um adulto", "Para um adulto",
     "Banner de demonstração", "Anúncio de demonstração", "Vídeo premiado de demonstração"},
    {"ro", "Salut!", "Pleci din salon?", "Îți place?", "Mai multe jocuri", "Pentru adulți", "Ruj",
     "Ta-da!", "Pregătește-te să strălucești!", "Întreabă un adult", "Pentru un adult",
     "Banner demonstrativ", "Reclamă demonstrativă", "Video cu recompensă demonstrativ"},
    {"pl", "Cześć!", "Wyjść z salonu?", "Podoba ci się?", "Więcej gier", "Dla dorosłych", "Szminka",
     "Ta-dam!", "Przygotuj się, by błyszczeć!", "Zapytaj dorosłego", "Dla dorosłego", "Baner demo",
     "Reklama demo na cały ekran", "Film demo z nagrodą"},
    {"tr", "Merhaba!", "Salondan çıkıyor musun?", "Beğendin mi?", "Daha fazla oyun",
     "Yetişkinler için", "Ruj", "Tadaa!", "Parlamaya hazırlan!", "Bir yetişkine sor",
     "Bir yetişkin için", "Deneme afişi", "Tam ekran deneme reklamı", "Ödüllü deneme videosu"},
    {"ru", "Привет!", "Выйти из салона?", "Тебе нравится?", "Ещё игры", "Для взрослых", "Помада",
     "Та-дам!", "Приготовься сиять!", "Спроси взрослого", "Для взрослого", "Демо-баннер",
     "Демо-реклама на весь экран", "Демо-видео с наградой"},
};

// Climbs from the object itself through its parents, so the root counts as being within itself.
// With a null root the loop never matches and the last line returns true: no root means the whole
// scene.
bool Within(const engine::GameObject& o, const engine::GameObject* root) {
    for (const engine::GameObject* p = &o; p != nullptr; p = p->parent()) {
        if (p == root) {
            return true;
        }
    }
    return root == nullptr;
}

// Draws the scene and looks at every text drawn (within `root`, if given):
// each must fit its box, and one of them must say `expected`.
void CheckScreen(engine::Scene& scene, engine::headless::HeadlessRenderer& renderer,
                 const std::string& screen, const engine::GameObject* root,
                 const std::string& expected) {
    // The layouts read in the loop below come from the drawing, so the frame has to be drawn
    // before any text is looked at.
    renderer.Render(scene);
    renderer.PixelAt(0, 0);  // drawn now
    // An empty `expected` counts as seen from the start: such a screen is checked for fitting
    // only.
    bool seen = expected.empty();
    int drawn = 0;
    for (const engine::Text* t : scene.ComponentsOfType<engine::Text>()) {
        if (!t->isActiveAndEnabled() || t->text().empty() || !Within(t->gameObject(), root)) {
            continue;
        }
        const engine::sdlrender::TextLayout* layout = renderer.canvas().LayoutOf(t);
        if (layout == nullptr) {
            continue;  // not drawn: off the canvas on this screen
        }
        // Counted only after the layout was found, so an active text that was not drawn neither
        // adds to the count nor satisfies `expected`.
        ++drawn;
        seen = seen || t->text() == expected;
        // A failed EXPECT lets the loop go on, so one run lists every overflowing text of the
        // screen.
        EXPECT_TRUE(layout->fits) << screen << ": \"" << t->text() << "\" ("
                                  << t->gameObject().Path() << ") overflows its box at "
                                  << layout->pixels << " px";
    }
    // Without this, a screen that drew nothing would pass the fitting check with no text looked
    // at.
    EXPECT_GT(drawn, 0) << screen << ": no text drawn";
    EXPECT_TRUE(seen) << screen << ": \"" << expected << "\" is not shown";
}

// Adds nothing to the fixture; it ties the row of kExpected to the tests, so both tests below run
// once for each language.
class TranslatedGameTest : public ::testing::TestWithParam<Expected> {};

// Plays one game from loading to the finish page and the gate, checking each screen on the way.
// The order matters: every tap relies on the screen the step before it left open. Screens off that
// path are switched on directly by `panel`.
TEST_P(TranslatedGameTest, EveryScreenShowsItsTranslationAndEveryTextFits) {
    const Expected& e = GetParam();
    // Declared before the run, which is given its address, so it is destroyed after the run.
    engine::Translations language(e.language, SALON_LOCALE_DIR);
    GameSceneRun run({}, 1080, 1920, &language);
    // With the gate passing at once, the OpenURL at the end would leave no gate panel to check.
    run.application.SetGatePassesAtOnce(false);
    engine::GrownUpsGatePresenter gate{run.engine};
    engine::Scene& scene = run.scene();
    // Shows a panel by activating its object instead of tapping a way to it, and looks only at the
    // texts inside it, so the same words elsewhere cannot satisfy the check. It is hidden again
    // afterwards, because later checks of the whole scene would otherwise include its texts.
    const auto panel = [&](const char* name, const char* expected) {
        engine::GameObject& o = run.Find(name);
        o.SetActive(true);
        run.stepper.Step(2);
        CheckScreen(scene, run.renderer, name, &o, expected);
        o.SetActive(false);
        run.stepper.Step(2);
    };

    run.stepper.Step(2);
    CheckScreen(scene, run.renderer, "loading", nullptr, "");
    run.stepper.RunUntil([&] { return !run.Find("LoadingPanel").activeSelf(); }, 200);
    run.stepper.Step(30);
    // The card has to be up before its accept button is tapped; the rest of the test depends on
    // that tap.
    ASSERT_TRUE(run.Find("PrivacyPolicyPanel").activeSelf());
    CheckScreen(scene, run.renderer, "privacy card", &run.Find("PrivacyPolicyPanel"), e.privacy);
    run.Tap("PrivacyAcceptButton");
    CheckScreen(scene, run.renderer, "start screen", nullptr, "");
    panel("StartPanel/ExitPanel", e.exit);
    panel("MoreGamesPanel", e.more);
    // With every entry, the licences' too (not every device has them).
    run.Find("GrownUpsInfoPanel/LicencesButton").SetActive(true);
    panel("GrownUpsInfoPanel", e.grownUps);

    run.Tap("StartButton");
    run.Tap("SkipButton");
    run.stepper.Step(60);
    panel("RateGamePanel", e.rate);
    // Here the exit panel is opened by the back key, as a player would, and found as the parent of
    // its NoButton. It asks the same question as the start panel's ExitPanel checked above.
    run.input.BackKey();
    run.stepper.Step(30);
    CheckScreen(scene, run.renderer, "exit panel", run.Find("NoButton").parent(), e.exit);
    run.Tap("NoButton");
    // The table, page by page; the lipstick's button is on one of them.
    bool lipstickSeen = false;
    // The first page is checked as it stands and each later one after a swipe, so seven swipes
    // cover eight pages.
    for (int page = 0; page < 8; ++page) {
        if (page > 0) {
            run.Swipe(true);
        }
        CheckScreen(scene, run.renderer, "table page " + std::to_string(page + 1), nullptr, "");
        // The label is looked up on every page, but counts only where it has a layout, that is,
        // where it was drawn. Finding it on one page is enough.
        const engine::Text& label = run.Get<engine::Text>("LipstickButton/Label");
        lipstickSeen = lipstickSeen || (label.text() == e.lipstick &&
                                        run.renderer.canvas().LayoutOf(&label) != nullptr);
    }
    EXPECT_TRUE(lipstickSeen) << "\"" << e.lipstick << "\" is not on the table";
    run.Tap("FotoButton");
    run.stepper.Step(60);
    CheckScreen(scene, run.renderer, "finish page", nullptr, e.finish);

    run.application.OpenURL("https://example.com/");
    run.stepper.Step(3);
    // Must stop the test here: CheckScreen takes a null root for the whole scene, so a missing
    // panel would not be noticed as such.
    ASSERT_NE(gate.panel(), nullptr);
    CheckScreen(scene, run.renderer, "grown-ups gate", gate.panel(), e.gate);
}

// The application of a device that opens nothing: every address that passes
// the gate (off here) ends in the gate's note.
class NothingOpens final : public engine::Application {
  public:
    explicit NothingOpens(engine::Engine& engine) : Application(engine, Settings()) {}

  protected:
    // Reports every address as not opened, which is what brings up the presenter's note.
    void Launch(const std::string& address) override { ReportNotOpened(address); }

  private:
    // Static because it is called for the base class's constructor argument, before this object's
    // own part exists.
    static engine::DeviceSettings Settings() {
        engine::DeviceSettings s;
        s.grownUpsGate = false;
        return s;
    }
};

// A small engine of the program's kind: the intro scene, the desktop's demo
// ad network and the grown-ups gate's presenter, in one language.
struct IntroAndAds {
    // No load delay, so a requested ad is ready within the few frames the test gives it.
    static engine::DemoAdSettings Quick() {
        engine::DemoAdSettings settings;
        settings.loadDelay = 0;
        return settings;
    }
    // The body runs when every member exists already, and provides the services before the test
    // loads a scene that may ask for them.
    explicit IntroAndAds(const char* code) : language(code, SALON_LOCALE_DIR) {
        engine.services().Provide<engine::Translations>(&language);
        engine.services().Provide<engine::Application>(&app);
        engine.AddSystem(network);
    }
    // The scene goes first, while the application, the renderer, the presenter and the network are
    // all still there; the members are destroyed only after this body.
    ~IntroAndAds() { engine.UnloadScene(); }

    // Members are destroyed in reverse order of declaration. The engine holds pointers to the
    // language and the network, so both stand above it; the application, stepper, renderer and
    // presenter are built on the engine and stand below it. Keep this order when adding a member.
    engine::Translations language;
    engine::DemoAdNetwork network{engine, Quick()};  // outlives the engine below
    engine::Engine engine;
    NothingOpens app{engine};
    engine::headless::FrameStepper stepper{engine};
    engine::headless::HeadlessRenderer renderer{engine, 1080, 1920, false};
    engine::GrownUpsGatePresenter presenter{engine};
};

// Covers the texts that the game test does not reach: the intro's line, the three kinds of demo ad
// and the note for an address that did not open. All are drawn over the one intro scene, so each
// ad is looked up by its object and checked within it.
TEST_P(TranslatedGameTest, TheIntroTheDemoAdsAndTheGrownUpsNoteShowTheirTranslationAndFit) {
    const Expected& e = GetParam();
    IntroAndAds run(e.language);
    engine::Engine& engine = run.engine;
    engine::DemoAdNetwork& network = run.network;
    engine::headless::FrameStepper& stepper = run.stepper;
    engine::headless::HeadlessRenderer& renderer = run.renderer;
    NothingOpens& app = run.app;
    engine::GrownUpsGatePresenter& presenter = run.presenter;
    engine.RegisterScene(0, "Intro", [](engine::Scene& s) { content::BuildIntroScene(s, {}); });
    engine.LoadScene(0);
    engine::Scene& scene = *engine.scene();
    stepper.Step(80);  // the title has dropped in
    CheckScreen(scene, renderer, "intro", nullptr, e.intro);

    network.Initialize("demo-app");
    auto banner = network.CreateBanner("banner-unit", engine::AdSize::SmartBanner(),
                                       engine::AdPosition::Bottom);
    banner->LoadAd(engine::AdRequest::Builder().Build());
    auto interstitial = network.CreateInterstitial("interstitial-unit");
    interstitial->LoadAd(engine::AdRequest::Builder().Build());
    auto rewarded = network.CreateRewardedAd("rewarded-unit");
    rewarded->LoadAd(engine::AdRequest::Builder().Build());
    // Alternates a frame with a delivery of the network's waiting events. With three rounds,
    // something that one round's events set off still gets its frame and its delivery in the next.
    const auto settle = [&] {
        for (int i = 0; i < 3; ++i) {
            stepper.Step(1);
            network.FlushEvents();
        }
    };
    settle();
    // A null root would make CheckScreen look at the whole scene, so the banner must be known to
    // exist first. The two full-screen ads and the note below are guarded for the same reason.
    ASSERT_NE(scene.FindObject("DemoBanner"), nullptr);
    CheckScreen(scene, renderer, "demo banner", scene.FindObject("DemoBanner"), e.banner);
    interstitial->Show();
    settle();
    ASSERT_NE(scene.FindObject("DemoAd"), nullptr);
    CheckScreen(scene, renderer, "demo interstitial", scene.FindObject("DemoAd"), e.interstitial);
    // Both full-screen ads appear under the name "DemoAd". The interstitial has to be gone before
    // the rewarded video shows, or the lookup below could find the wrong one.
    interstitial.reset();  // takes its view away
    settle();
    rewarded->Show();
    settle();
    ASSERT_NE(scene.FindObject("DemoAd"), nullptr);
    CheckScreen(scene, renderer, "demo rewarded video", scene.FindObject("DemoAd"), e.rewarded);
    rewarded.reset();
    banner->Destroy();
    settle();

    // With the gate off the address goes straight to Launch, which reports it as not opened, and
    // the presenter puts up its note.
    app.OpenURL("market://details?id=com.example.makeupsalon");
    stepper.Step(2);
    ASSERT_NE(presenter.note(), nullptr);
    CheckScreen(scene, renderer, "grown-ups note", presenter.note(), e.note);
}

// Ten rows and two tests make twenty cases, each ending in its language, such as "/pt_BR".
// GoogleTest accepts only letters, digits and underscores in these names, so a code written with a
// hyphen would not do.
INSTANTIATE_TEST_SUITE_P(Languages, TranslatedGameTest, ::testing::ValuesIn(kExpected),
                         [](const auto& info) { return std::string(info.param.language); });

// --- the translation files ---------------------------------------------------

struct PoEntry {
    // The context stays empty for an entry without a msgctxt line. Together with the id it
    // identifies the entry.
    std::string context, id, text;
    bool fuzzy = false;
};

// Takes what stands between the first and the last quote of a line and resolves its escapes: \n
// and \t become the control characters, any other escaped character stands for itself. So msgid
// "Say \"hi\"" gives Say "hi". The line must contain a quote; ReadPo checks that before calling.
std::string Unquote(const std::string& line) {
    const std::size_t first = line.find('"'), last = line.rfind('"');
    std::string out;
    for (std::size_t i = first + 1; i < last; ++i) {
        if (line[i] == '\\' && i + 1 < last) {
            const char c = line[++i];
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            out += line[i];
        }
    }
    return out;
}

// The entries of a .po or .pot file (the header left out).
std::vector<PoEntry> ReadPo(const std::filesystem::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::vector<PoEntry> entries;
    PoEntry entry;
    std::string* open = nullptr;
    const auto finish = [&] {
        // The header is the entry with an empty id, so this drops it, and also the empty entry
        // that a second blank line in a row would produce.
        if (!entry.id.empty()) {
            entries.push_back(entry);
        }
        entry = PoEntry{};
        open = nullptr;
    };
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) {
            finish();
        } else if (line.starts_with("#,")) {
            // Or-ed, so a further flag line without the word does not clear the mark.
            entry.fuzzy = entry.fuzzy || line.find("fuzzy") != std::string::npos;
        } else if (line.starts_with("msgctxt ")) {
            open = &entry.context;
        } else if (line.starts_with("msgid ")) {
            open = &entry.id;
        } else if (line.starts_with("msgstr ")) {
            open = &entry.text;
        }
        // Serves keyword lines and the bare quoted lines that continue them alike, so a text split
        // over several lines is joined again. Comment lines are kept out, since they may quote
        // text too.
        if (open != nullptr && line.find('"') != std::string::npos && !line.starts_with("#")) {
            *open += Unquote(line);
        }
    }
    // The last entry may end with the file instead of a blank line.
    finish();
    return entries;
}

// The {marks} of a text as a set: "{a} of {b}" gives "{a}" and "{b}". A translation may therefore
// reorder or repeat them, but not drop, rename or add one.
std::set<std::string> Marks(const std::string& text) {
    std::set<std::string> marks;
    for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        marks.insert(text.substr(at, text.find('}', at) - at + 1));
    }
    return marks;
}

// The language codes in po/LINGUAS, in file order. They are separated by any white space, and a
// word starting with # discards the rest of its line.
std::vector<std::string> Languages() {
    std::ifstream in(std::filesystem::path(SALON_SOURCE_DIR) / "po" / "LINGUAS");
    std::vector<std::string> languages;
    std::string word;
    while (in >> word) {
        if (word.starts_with("#")) {
            std::getline(in, word);
        } else {
            languages.push_back(word);
        }
    }
    return languages;
}

// Runs the project's own script into a temporary file and compares the result with the template in
// po/, so a text changed in the sources without updating the template fails here.
TEST(TranslationFilesTest, TheTemplateIsTheOneTheSourcesMake) {
    // The process id keeps test processes running at the same time from writing to the same file.
    const std::filesystem::path made =
        std::filesystem::temp_directory_path() / ("salon-template-" + std::to_string(getpid()));
    const std::string command =
        std::string(SALON_SOURCE_DIR) + "/scripts/update-pot.sh " + made.string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // The creation date differs from run to run and says nothing about the texts, so its line is
    // left out on both sides.
    const auto withoutDate = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        std::string text, line;
        while (std::getline(in, line)) {
            if (!line.starts_with("\"POT-Creation-Date:")) {
                text += line + '\n';
            }
        }
        return text;
    };
    const std::string fromSources = withoutDate(made);
    std::filesystem::remove(made);
    // A file that cannot be read comes out as an empty string, and two of those would compare
    // equal.
    EXPECT_FALSE(fromSources.empty());
    EXPECT_EQ(withoutDate(std::filesystem::path(SALON_SOURCE_DIR) / "po" / "makeup-salon.pot"),
              fromSources)
        << "po/makeup-salon.pot is not what the sources say: run scripts/update-pot.sh, then "
           "msgmerge each po/<language>.po with it";
}

TEST(TranslationFilesTest, EveryLanguageIsCompleteKeepsTheMarksAndHasTheFontsLetters) {
    const std::filesystem::path po = std::filesystem::path(SALON_SOURCE_DIR) / "po";
    const std::vector<PoEntry> wanted = ReadPo(po / "makeup-salon.pot");
    // Guards against a template that was read as empty or nearly so, for which the comparisons
    // below would check next to nothing.
    ASSERT_GT(wanted.size(), 40u);
    const std::vector<std::string> languages = Languages();
    // Every language the game offers has a file, and only those.
    std::vector<std::string> offered(engine::kLanguages.begin() + 1, engine::kLanguages.end());
    // Compares element by element, so LINGUAS must also keep the order of kLanguages. The first
    // entry of kLanguages is skipped and must have no line there.
    EXPECT_EQ(languages, offered);

    // The font lookup asks for every letter that any translation draws.
    std::set<char32_t> sample;
    // Decodes UTF-8 into code points. The first byte tells the length n and carries the top bits,
    // and each further byte adds six. For "ł", bytes C5 82: n is 2, C5 & 1F is 5, and 5 * 64 + 2
    // is 322, or U+0142.
    const auto letters = [](const std::string& text) {
        std::vector<char32_t> out;
        for (std::size_t i = 0; i < text.size();) {
            const auto b = static_cast<unsigned char>(text[i]);
            const int n = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
            char32_t c = n == 1 ? b : b & (0x7f >> n);
            // The second condition keeps a sequence cut short at the end of the text from being
            // read past it.
            for (int k = 1; k < n && i + k < text.size(); ++k) {
                c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
            }
            out.push_back(c);
            i += n;
        }
        return out;
    };
    for (const char32_t c : letters(std::string(engine::sdlrender::FontLookup::kSample))) {
        sample.insert(c);
    }

    for (const std::string& language : languages) {
        // Keyed by context and id, since the same source text may stand under two contexts with
        // different translations.
        std::map<std::pair<std::string, std::string>, PoEntry> byId;
        for (const PoEntry& entry : ReadPo(po / (language + ".po"))) {
            byId[{entry.context, entry.id}] = entry;
        }
        // The sizes together with the search below make the two sets equal: the search finds what
        // is missing, the size shows what is too many.
        EXPECT_EQ(byId.size(), wanted.size()) << language << ": entries the template lacks";
        for (const PoEntry& w : wanted) {
            const auto it = byId.find({w.context, w.id});
            if (it == byId.end()) {
                ADD_FAILURE() << language << ": \"" << w.id << "\" is missing";
                continue;
            }
            const PoEntry& entry = it->second;
            EXPECT_FALSE(entry.text.empty()) << language << ": \"" << w.id << "\" untranslated";
            // msgmerge marks a translation it carried over from a merely similar text as fuzzy, so
            // the words may not belong to this id until a translator confirms them.
            EXPECT_FALSE(entry.fuzzy) << language << ": \"" << w.id << "\" is fuzzy";
            EXPECT_EQ(Marks(entry.text), Marks(w.id)) << language << ": \"" << entry.text << "\"";
            for (const char32_t c : letters(entry.text)) {
                // Checked letter by letter, so the failure names the very code point to add to
                // kSample.
                EXPECT_TRUE(sample.contains(c))
                    << language << ": \"" << entry.text << "\" has U+" << std::hex
                    << static_cast<unsigned>(c) << ", which the font lookup does not ask for";
            }
        }
    }
}

}  // namespace
}  // namespace content_test
