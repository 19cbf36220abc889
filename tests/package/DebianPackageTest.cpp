// The Debian package as a distribution takes it (the deb presets): lintian
// --pedantic finds nothing but the info tags packaging/ lists, the program
// in /usr/games is hardened and its symbols are in the -dbgsym package, its
// dependencies are the libraries it links, the man page names the installed
// paths, and two clones of the same commit pack to the same bytes.
#include <set>

#include "e2e/E2eSupport.h"

namespace package_test {
namespace {

using namespace e2e;

struct Packages {
    fs::path game;
    fs::path symbols;
};

// Packs the build this test belongs to, or the clone's build, into `out`.
Packages Pack(const fs::path& buildDir, const fs::path& out, const fs::path& workDir,
              const std::string& name) {
    const Finished pack = Child({SALON_CPACK, "-G", "DEB", "-B", out.string(), "--config",
                                 (buildDir / "CPackConfig.cmake").string()},
                                workDir, name)
                              .Wait(Patience(300));
    EXPECT_EQ(pack.status, 0) << Describe(pack);
    return {out / "makeup-salon_" SALON_VERSION "_amd64.deb",
            out / "makeup-salon-dbgsym_" SALON_VERSION "_amd64.deb"};
}

std::string Output(std::vector<std::string> argv, const fs::path& dir, const std::string& name,
                   int expectedStatus = 0) {
    const Finished run = Child(std::move(argv), dir, name).Wait(Patience(300));
    EXPECT_EQ(run.status, expectedStatus) << Describe(run);
    return run.output;
}

std::string ControlField(const fs::path& deb, const std::string& field, const fs::path& dir) {
    std::string value = Output({"dpkg-deb", "--field", deb.string(), field}, dir, "field-" + field);
    while (!value.empty() && value.back() == '\n') {
        value.pop_back();
    }
    return value;
}

// The tags packaging/lintian-info-tags.txt explains.
std::set<std::string> ListedInfoTags() {
    std::set<std::string> tags;
    std::istringstream lines(
        ReadText(fs::path(SALON_SOURCE_DIR) / "packaging/lintian-info-tags.txt"));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '#') {
            tags.insert(line.substr(0, line.find(':')));
        }
    }
    return tags;
}

TEST(DebianPackageTest, LintianFindsNothingUnexplainedAndTheProgramIsHardened) {
    TempFolder dir;
    const Packages packages = Pack(SALON_BUILD_DIR, dir / "out", dir.path(), "cpack");
    ASSERT_TRUE(fs::is_regular_file(packages.game));
    ASSERT_TRUE(fs::is_regular_file(packages.symbols));

    const std::set<std::string> listed = ListedInfoTags();
    for (const fs::path& deb : {packages.game, packages.symbols}) {
        SCOPED_TRACE(deb.filename().string());
        const std::string report =
            Output({"lintian", "--pedantic", "--info", "--tag-display-limit", "0", deb.string()},
                   dir.path(), "lintian-" + deb.stem().string());
        std::istringstream lines(report);
        for (std::string line; std::getline(lines, line);) {
            // "X: package: tag details": errors and warnings never; pedantic
            // and info tags only as packaging/ explains them.
            if (line.size() < 3 || line[1] != ':' || line[2] != ' ') {
                continue;  // lintian's own remarks (running as root...)
            }
            EXPECT_TRUE(line[0] != 'E' && line[0] != 'W') << line;
            const std::size_t tagAt = line.find(": ", 3);
            const std::string tag =
                tagAt == std::string::npos
                    ? line
                    : line.substr(tagAt + 2, line.find(' ', tagAt + 2) - tagAt - 2);
            EXPECT_TRUE(listed.contains(tag))
                << line << "\n(not in packaging/lintian-info-tags.txt)";
        }
    }

    // The game's files: the program in /usr/games (section games), nothing in
    // /usr/bin, every path under /usr.
    const std::string contents =
        Output({"dpkg-deb", "--contents", packages.game.string()}, dir.path(), "contents");
    for (const std::string path :
         {"./usr/games/makeup-salon", "./usr/share/makeup-salon/art/girl-face.svg",
          "./usr/share/makeup-salon/video/intro.webm",
          "./usr/share/applications/" SALON_APP_ID ".desktop",
          "./usr/share/metainfo/" SALON_APP_ID ".metainfo.xml",
          "./usr/share/icons/hicolor/256x256/apps/" SALON_APP_ID ".png",
          "./usr/share/man/man6/makeup-salon.6.gz", "./usr/share/doc/makeup-salon/copyright",
          "./usr/share/doc/makeup-salon/examples/config.toml",
          "./usr/share/locale/tr/LC_MESSAGES/makeup-salon.mo"}) {
        EXPECT_TRUE(Contains(contents, path)) << path;
    }
    EXPECT_FALSE(Contains(contents, "./usr/bin/")) << contents;
    EXPECT_FALSE(Contains(contents, "/usr/local")) << contents;
    EXPECT_EQ(ControlField(packages.game, "Section", dir.path()), "games");

    // Its dependencies: what dpkg-shlibdeps found the program linking, and
    // none of the libraries it no longer needs.
    const std::string depends = ControlField(packages.game, "Depends", dir.path());
    for (const char* library : {"libsdl2-2.0-0 (>=", "libsdl2-ttf-2.0-0 (>=", "librsvg2-2 (>=",
                                "libcurl4 (>=", "libvpx7 (>=", "libwebm1 (>=", "libvorbisfile3 (>=",
                                "libc6 (>=", "xdg-utils", "fonts-dejavu-core"}) {
        EXPECT_TRUE(Contains(depends, library)) << library << " in " << depends;
    }
    // Every package it depends on is named in the copyright file, with
    // its licence.
    const std::string copyright = ReadText(fs::path(SALON_SOURCE_DIR) / "packaging/copyright");
    std::istringstream parts(depends);
    for (std::string part; std::getline(parts, part, ',');) {
        const std::size_t start = part.find_first_not_of(' ');
        const std::string name = part.substr(start, part.find(' ', start) - start);
        if (name != "xdg-utils" && name != "fonts-dejavu-core") {
            EXPECT_TRUE(Contains(copyright, "(" + name + ")") || Contains(copyright, name + ":"))
                << name << " is not named in packaging/copyright";
        }
    }
    for (const char* gone :
         {"libav", "libswscale", "libsdl2-image", "libsndfile", "libsamplerate"}) {
        EXPECT_FALSE(Contains(depends, gone)) << gone << " in " << depends;
    }

    const fs::path root = dir / "root";
    Output({"dpkg-deb", "--extract", packages.game.string(), root.string()}, dir.path(), "extract");
    Output({"dpkg-deb", "--extract", packages.symbols.string(), root.string()}, dir.path(),
           "extract-symbols");
    const fs::path program = root / "usr/games/makeup-salon";
    // PIE, stack protector, fortify, read-only relocations, immediate
    // binding. (Control-flow marks are left out: Debian 12's own C start
    // files have none, so no program linked here can carry them.)
    const std::string hardening =
        Output({"hardening-check", "--nocfprotection", program.string()}, dir.path(), "hardening");
    for (const char* feature : {"Position Independent Executable: yes", "Stack protected: yes",
                                "Fortify Source functions: yes", "Read-only relocations: yes",
                                "Immediate binding: yes"}) {
        EXPECT_TRUE(Contains(hardening, feature)) << feature << " in\n" << hardening;
    }
    // The symbols are apart, where a debugger looks for them: by build id.
    const std::string notes = Output({"readelf", "-n", program.string()}, dir.path(), "notes");
    const std::size_t idAt = notes.find("Build ID: ");
    ASSERT_NE(idAt, std::string::npos) << notes;
    const std::string id = notes.substr(idAt + 10, 40);
    EXPECT_TRUE(fs::is_regular_file(
        root / ("usr/lib/debug/.build-id/" + id.substr(0, 2) + "/" + id.substr(2) + ".debug")))
        << id;
    const std::string sections =
        Output({"readelf", "--section-headers", program.string()}, dir.path(), "sections");
    EXPECT_FALSE(Contains(sections, ".debug_info")) << "the program is stripped";

    // The man page names the installed paths and every option.
    const std::string man =
        Output({"gzip", "-dc", (root / "usr/share/man/man6/makeup-salon.6.gz").string()},
               dir.path(), "man");
    EXPECT_TRUE(Contains(man, "/usr/share/makeup-salon")) << man;
    EXPECT_FALSE(Contains(man, "/usr/local")) << man;
    EXPECT_TRUE(Contains(man, "frame\\-rate\\-log")) << man;
}

// Two clones of the same commit, in folders of different names and depths,
// each built with the deb presets, pack to the same bytes. (This build is not
// one of them: how it was compiled, through a compiler cache that rewrites
// paths for one, is its developer's.)
TEST(DebianPackageTest, TwoClonesOfTheSameCommitPackToTheSameBytes) {
    TempFolder dir;
    const std::string status =
        Output({"git", "-C", SALON_SOURCE_DIR, "status", "--porcelain"}, dir.path(), "status");
    if (!status.empty()) {
        GTEST_SKIP() << "the source tree has uncommitted changes, which a clone would not have:\n"
                     << status;
    }
    // Each clone's own build of the game (without the test programs), with
    // no compiler cache: every object compiled there.
    const std::vector<std::pair<std::string, std::string>> uncached{
        {"CCACHE_DISABLE", "1"},
        {"CMAKE_CXX_COMPILER_LAUNCHER", ""},
        {"CMAKE_C_COMPILER_LAUNCHER", ""}};
    const auto buildClone = [&](const fs::path& clone, const std::string& name) {
        Output({"git", "clone", "--quiet", "--no-hardlinks", SALON_SOURCE_DIR, clone.string()},
               dir.path(), name + "-clone");
        const Finished configure = Child({SALON_CMAKE, "--preset", "deb", "-DBUILD_TESTING=OFF"},
                                         clone, name + "-configure", uncached)
                                       .Wait(Patience(300));
        EXPECT_EQ(configure.status, 0) << Describe(configure);
        const Finished build =
            Child({SALON_CMAKE, "--build", "--preset", "deb", "-j",
                   std::to_string(std::max(2u, std::thread::hardware_concurrency()))},
                  clone, name + "-build", uncached)
                .Wait(Patience(1800));
        EXPECT_EQ(build.status, 0) << Describe(build);
        return Pack(clone / "build/deb", dir / (name + "-packages"), dir.path(), name + "-cpack");
    };
    const Packages one = buildClone(dir / "one" / "makeup-salon", "one");
    const Packages two = buildClone(dir / "elsewhere" / "deeper" / "salon", "two");
    for (const auto& [a, b] :
         {std::pair{one.game, two.game}, std::pair{one.symbols, two.symbols}}) {
        SCOPED_TRACE(a.filename().string());
        ASSERT_TRUE(fs::is_regular_file(a));
        ASSERT_TRUE(fs::is_regular_file(b));
        EXPECT_TRUE(ReadText(a) == ReadText(b)) << a << " and " << b << " differ";
    }
}

}  // namespace
}  // namespace package_test
