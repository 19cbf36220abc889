// The game as a user installs it: `cmake --install` into a staging folder,
// the installed program played with the source and build trees out of its
// reach, its missing pictures told, the desktop files passing their
// validators (the Debian package has its own tests, in the deb build).
#include <sys/stat.h>

#include <fstream>
#include <iostream>

#include "E2eSupport.h"
#include "salon/GameConfig.h"

namespace e2e {
namespace {

// The game installed with the prefix /usr under `root` (as DESTDIR).
class Installed {
  public:
    explicit Installed(const TempFolder& dir) : root_(dir / "root") {
        Child install({SALON_CMAKE, "--install", SALON_BUILD_DIR, "--prefix", "/usr"}, dir.path(),
                      "install", {{"DESTDIR", root_.string()}});
        install_ = install.Wait(Patience(60));
    }
    const Finished& install() const { return install_; }
    fs::path operator/(const std::string& part) const { return root_ / "usr" / part; }
    fs::path program() const { return *this / "bin/makeup-salon"; }
    fs::path assets() const { return *this / "share/makeup-salon"; }

  private:
    fs::path root_;
    Finished install_;
};

// The way to the salon, with the salon's state and picture at the end.
constexpr std::string_view kSalonShots = "dump salon.json\nscreenshot salon.png\n";

std::vector<std::string> GameArguments() {
    return {"--headless", "--size=540x960", "--data-dir=data", "--pictures-dir=pictures",
            "--script=salon.script"};
}

// Whether this machine lets a test give a child its own view of the folders
// (a user namespace with a mount namespace), so the trees can be covered.
bool CanHideFolders(const TempFolder& dir) {
    return Child({"unshare", "--user", "--map-root-user", "--mount", "true"}, dir.path(), "probe")
               .Wait(10)
               .status == 0;
}

// `argv` run with empty folders mounted over the build and the source trees
// (the build tree first: it may lie inside the source), in a mount namespace
// of its own: they are gone for it alone. The shell refuses to start the
// program if the trees still show.
std::vector<std::string> WithTreesHidden(std::vector<std::string> argv) {
    std::vector<std::string> hidden{
        "unshare",
        "--user",
        "--map-root-user",
        "--mount",
        "sh",
        "-c",
        "mount -t tmpfs none \"$2\" && mount -t tmpfs none \"$1\" && "
        "! test -e \"$1/CMakeLists.txt\" && ! test -e \"$2/CMakeCache.txt\" && shift 2 && "
        "exec \"$@\"",
        "sh",
        SALON_SOURCE_DIR,
        SALON_BUILD_DIR};
    hidden.insert(hidden.end(), argv.begin(), argv.end());
    return hidden;
}

TEST(InstallTest, TheInstalledProgramPlaysToTheSalonWithTheSourceAndBuildTreesHidden) {
    TempFolder dir;
    const Installed installed(dir);
    ASSERT_EQ(installed.install().status, 0) << Describe(installed.install());
    for (const char* file :
         {"bin/makeup-salon", "share/makeup-salon/art/girl-face.svg",
          "share/makeup-salon/sounds/music.ogg", "share/makeup-salon/video/intro.webm",
          "share/man/man6/makeup-salon.6.gz", "share/doc/makeup-salon/LICENSE",
          "share/doc/makeup-salon/copyright", "share/doc/makeup-salon/changelog.gz",
          "share/locale/de/LC_MESSAGES/makeup-salon.mo",
          "share/locale/pt_BR/LC_MESSAGES/makeup-salon.mo",
          "share/locale/ru/LC_MESSAGES/makeup-salon.mo"}) {
        EXPECT_TRUE(fs::is_regular_file(installed / file)) << file;
    }
    EXPECT_FALSE(fs::exists(installed / "share/makeup-salon/generate-sounds.sh"));
    const std::string id = SALON_APP_ID;
    EXPECT_TRUE(
        fs::is_regular_file(installed / ("share/icons/hicolor/scalable/apps/" + id + ".svg")));
    for (int size : {48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        const Picture icon = ReadPicture(
            installed / ("share/icons/hicolor/" + side + "x" + side + "/apps/" + id + ".png"));
        EXPECT_EQ(icon.width(), size);
        EXPECT_EQ(icon.height(), size);
    }

    // The same walk into the salon, by the built program and by the
    // installed one, each in a folder of its own, in German: each finds its
    // catalogue from its own place.
    std::string script(kEnterSalon);
    script += kSalonShots;
    const fs::path built = dir / "built", moved = dir / "installed";
    for (const fs::path& folder : {built, moved}) {
        fs::create_directories(folder);
        std::ofstream(folder / "salon.script") << script;
    }
    std::vector<std::string> argv{SALON_BINARY};
    const std::vector<std::string> arguments = GameArguments();
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    argv.insert(argv.end(), {"--lang", "de"});
    const Finished reference = Child(argv, built, "built").Wait(Patience(60));
    ASSERT_EQ(reference.status, 0) << Describe(reference);
    EXPECT_FALSE(Contains(reference.output, "are missing")) << reference.output;

    argv.front() = installed.program().string();
    const bool hide = CanHideFolders(dir);
    if (!hide) {
        // The missing-assets test below still shows that nothing is read
        // from the trees: without its share folder the program stops.
        std::cout << "[ NOTE ] no user namespaces here: the installed program runs with the "
                     "trees in place\n";
    }
    const Finished run =
        Child(hide ? WithTreesHidden(argv) : argv, moved, "installed").Wait(Patience(60));
    ASSERT_EQ(run.status, 0) << Describe(run);
    EXPECT_FALSE(Contains(run.output, "are missing")) << run.output;

    const Json state = ReadJson(moved / "salon.json");
    ASSERT_FALSE(state.is_discarded());
    EXPECT_TRUE(Active(state, "GameSection"));
    EXPECT_FALSE(Active(state, "StartPanel"));
    EXPECT_EQ(Property(state, "SwipeAnimator", "SwipeTableElements", "GameStarted"), true);
    // The installed game draws what the built one draws: the same art, the
    // same font, pixel for pixel.
    const Picture shot = ReadPicture(moved / "salon.png");
    const Picture expected = ReadPicture(built / "salon.png");
    ASSERT_EQ(shot.width(), 540);
    ASSERT_EQ(shot.height(), 960);
    EXPECT_TRUE(shot.pixels.rgba == expected.pixels.rgba);
}

TEST(InstallTest, WithoutItsPicturesAndSoundsTheInstalledProgramSaysWhereItLookedAndStops) {
    TempFolder dir;
    const Installed installed(dir);
    ASSERT_EQ(installed.install().status, 0) << Describe(installed.install());
    const fs::path assets = installed.assets();
    const fs::path aside = dir / "aside";
    struct Case {
        const char* what;
        fs::path removed;  // moved aside for the run, then back
        std::string said;
    };
    const std::vector<Case> cases{
        {"the whole folder", assets, "(no such folder)"},
        {"the sounds", assets / "sounds", "(sounds/: no such folder)"},
        {"the art", assets / "art", "(art/: no such folder)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::rename(c.removed, aside);
        const Finished run = Child({installed.program().string(), "--headless", "--frames", "1"},
                                   dir.path(), "missing")
                                 .Wait(Patience(30));
        fs::rename(aside, c.removed);
        EXPECT_EQ(run.status, 1) << Describe(run);
        // One line, naming the folder it looked in; no game was started.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_TRUE(Contains(run.output,
                             "makeup-salon: the game's pictures and sounds cannot be "
                             "read from " +
                                 assets.lexically_normal().string() + " " + c.said))
            << run.output;
    }
    // A folder it may not read. Its mode keeps out any user but root, so
    // root runs the program as nobody, in a user namespace of its own.
    std::vector<std::string> locked{installed.program().string(), "--headless", "--frames", "1"};
    const bool root = ::geteuid() == 0;
    if (root && !CanHideFolders(dir)) {
        std::cout << "[ NOTE ] no user namespaces here: root reads any folder\n";
        return;
    }
    if (root) {
        locked.insert(locked.begin(), {"unshare", "--user"});
    }
    ::chmod((assets / "art").c_str(), 0);
    const Finished run = Child(locked, dir.path(), "locked").Wait(Patience(30));
    ::chmod((assets / "art").c_str(), 0755);
    EXPECT_EQ(run.status, 1) << Describe(run);
    EXPECT_TRUE(
        Contains(run.output, assets.lexically_normal().string() + " (art/: Permission denied)"))
        << run.output;
}

// A line of a key file or control file: "Key=value" or "Key: value".
std::string Field(const std::string& text, const std::string& key, char separator) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(key + separator)) {
            const std::string value = line.substr(key.size() + 1);
            return value.starts_with(' ') ? value.substr(1) : value;
        }
    }
    return {};
}

TEST(InstallTest, TheDesktopEntryAndTheMetainfoPassTheirValidatorsUnderTheGamesId) {
    TempFolder dir;
    const Installed installed(dir);
    ASSERT_EQ(installed.install().status, 0) << Describe(installed.install());
    // The desktop id is the config's default package identifier.
    const std::string id = game::GameConfig().packageIdentifier;
    EXPECT_EQ(id, SALON_APP_ID);
    const fs::path desktop = installed / ("share/applications/" + id + ".desktop");
    const fs::path metainfo = installed / ("share/metainfo/" + id + ".metainfo.xml");

    const Finished entry = Child({"desktop-file-validate", desktop.string()}, dir.path(), "desktop")
                               .Wait(Patience(30));
    EXPECT_EQ(entry.status, 0) << Describe(entry);
    EXPECT_EQ(entry.output, "") << "no warnings either";
    const Finished meta =
        Child({"appstreamcli", "validate", "--no-net", "--pedantic", metainfo.string()}, dir.path(),
              "metainfo")
            .Wait(Patience(60));
    EXPECT_EQ(meta.status, 0) << Describe(meta);
    // The whole tree: the metainfo's launchable, its desktop entry and icon.
    const Finished tree =
        Child({"appstreamcli", "validate-tree", "--no-net", (dir / "root").string()}, dir.path(),
              "tree")
            .Wait(Patience(60));
    EXPECT_EQ(tree.status, 0) << Describe(tree);

    const std::string text = ReadText(desktop);
    EXPECT_EQ(Field(text, "Exec", '='), "makeup-salon");
    EXPECT_EQ(Field(text, "Icon", '='), id);
    EXPECT_EQ(Field(text, "Categories", '='), "Game;KidsGame;");
    EXPECT_EQ(Field(text, "StartupWMClass", '='), "makeup-salon");
    EXPECT_EQ(Field(text, "Name[ru]", '='), "Салон макияжа");
    EXPECT_EQ(Field(text, "Comment[de]", '='), "Schminke ein Mädchen und style sie");
    const std::string xml = ReadText(metainfo);
    EXPECT_TRUE(Contains(xml, "<id>" + id + "</id>"));
    EXPECT_TRUE(Contains(xml, "<content_attribute id=\"money-advertising\">intense"));
    EXPECT_TRUE(Contains(xml, "<release version=\"" SALON_VERSION "\""));
    EXPECT_TRUE(Contains(xml, "<name xml:lang=\"pt_BR\">Salão de Maquiagem</name>"));
    EXPECT_TRUE(Contains(xml, "<summary xml:lang=\"tr\">Bir kızın yüzünü boya ve onu giydir"));
}

}  // namespace
}  // namespace e2e
