// scripts/debian-sources.sh, the step of scripts/web.sh that makes apt fetch
// Debian's source packages: the deb-src entries it writes for a machine's
// sources, classic sources.list lines and deb822 files alike, on fixture
// folders; and the version it takes of a pinned source package.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunShell.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunShell;

const std::string kScript = std::string(SALON_SOURCE_DIR) + "/scripts/debian-sources.sh";

// A fixture folder standing for /etc/apt.
class AptFolder {
  public:
    explicit AptFolder(const std::string& name)
        : dir_(fs::temp_directory_path() /
               ("salon-apt-" + std::to_string(::getpid()) + "-" + name)) {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "sources.list.d");
    }
    ~AptFolder() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(dir_ / file) << text;
    }
    fs::path out() const { return dir_ / "sources.list.d/makeup-salon-src.sources"; }
    testsupport::Outcome Run() const {
        return RunShell(kScript + " deb-src '" + dir_.string() + "' '" + out().string() + "'");
    }
    // The stanzas written, without the file's opening comment.
    std::string Stanzas() const {
        std::ifstream in(out());
        std::string text, line;
        while (std::getline(in, line)) {
            if (!line.starts_with('#') && !(text.empty() && line.empty())) {
                text += line + "\n";
            }
        }
        return text;
    }
    // Everything in sources.list.d but the fixture's own files.
    std::size_t Entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir_ / "sources.list.d"), {}));
    }

  private:
    fs::path dir_;
};

TEST(DebianSourcesTest, ClassicLinesBecomeDebSrcEntriesWithTheirKeys) {
    const AptFolder apt("classic");
    apt.Write("sources.list",
              "# the mirror\n"
              "deb http://deb.debian.org/debian bookworm main contrib\n"
              "deb-src http://deb.debian.org/debian bookworm main contrib\n"
              "deb [arch=amd64 signed-by=/usr/share/keyrings/k.gpg] "
              "http://security.debian.org/debian-security bookworm-security main # security\n"
              "\n"
              "deb http://deb.debian.org/debian bookworm-updates main\n");
    const auto run = apt.Run();
    ASSERT_EQ(run.status, 0) << run.output;
    // The first already has its deb-src entry.
    EXPECT_EQ(apt.Stanzas(),
              "Types: deb-src\n"
              "URIs: http://security.debian.org/debian-security\n"
              "Suites: bookworm-security\n"
              "Components: main\n"
              "Signed-By: /usr/share/keyrings/k.gpg\n"
              "\n"
              "Types: deb-src\n"
              "URIs: http://deb.debian.org/debian\n"
              "Suites: bookworm-updates\n"
              "Components: main\n");
    EXPECT_EQ(fs::status(apt.out()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST(DebianSourcesTest, Deb822StanzasAreCopiedAsDebSrcButTheOnesThatNeedNone) {
    const AptFolder apt("deb822");
    apt.Write("sources.list.d/debian.sources",
              "Types: deb\n"
              "# a snapshot of the archive\n"
              "URIs: http://deb.debian.org/debian\n"
              "Suites: bookworm bookworm-updates\n"
              "Components: main\n"
              "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n"
              "\n"
              "Types: deb deb-src\n"
              "URIs: http://deb.debian.org/debian-security\n"
              "Suites: bookworm-security\n"
              "Components: main\n"
              "\n"
              "Types: deb\n"
              "URIs: http://example.org/off\n"
              "Suites: stable\n"
              "Components: main\n"
              "Enabled: no\n");
    // A classic file beside it is read as well.
    apt.Write("sources.list.d/extra.list", "deb http://example.org/extra stable main\n");
    const auto run = apt.Run();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(apt.Stanzas(),
              "Types: deb-src\n"
              "URIs: http://deb.debian.org/debian\n"
              "Suites: bookworm bookworm-updates\n"
              "Components: main\n"
              "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n"
              "\n"
              "Types: deb-src\n"
              "URIs: http://example.org/extra\n"
              "Suites: stable\n"
              "Components: main\n");

    // Run again, its own file is not read as a source: the same entries.
    const std::string first = apt.Stanzas();
    ASSERT_EQ(apt.Run().status, 0);
    EXPECT_EQ(apt.Stanzas(), first);
}

// Without a deb entry it fails with a line saying so, and leaves no file
// behind (an empty one would have the next run skip the step).
TEST(DebianSourcesTest, WithoutADebEntryItFailsAndWritesNothing) {
    for (const std::string sources :
         {"", "# nothing here\n", "deb-src http://deb.debian.org/debian bookworm main\n"}) {
        SCOPED_TRACE(sources);
        const AptFolder apt("none");
        apt.Write("sources.list", sources);
        const auto run = apt.Run();
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find("no deb entry"), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(apt.out()));
        EXPECT_EQ(apt.Entries(), 0u) << "no temporary file is left";
    }
}

// The version taken of a pinned package: the newest apt offers within the
// pinned upstream version (a fake apt-cache offers them here).
TEST(DebianSourcesTest, TheNewestDebianVersionWithinThePinnedUpstreamIsTaken) {
    const AptFolder bin("bin");
    const fs::path fake = fs::temp_directory_path() / ("salon-apt-" + std::to_string(::getpid()) +
                                                       "-bin/sources.list.d/apt-cache");
    std::ofstream(fake) << "#!/bin/sh\n"
                           "cat <<'EOF'\n"
                           "Package: libpng1.6\nVersion: 1.6.39-2\n\n"
                           "Package: libpng1.6\nVersion: 1.6.39-2+deb12u6\n\n"
                           "Package: libpng1.6\nVersion: 1.6.39-2+deb12u10\n\n"
                           "Package: libpng1.6\nVersion: 1.6.40-1\n"
                           "EOF\n";
    fs::permissions(fake, fs::perms::owner_all);
    const std::string path = "PATH='" + fake.parent_path().string() + "':\"$PATH\" ";
    const auto newest = RunShell(path + kScript + " current libpng1.6 1.6.39");
    EXPECT_EQ(newest.status, 0) << newest.output;
    EXPECT_EQ(newest.output, "1.6.39-2+deb12u10\n");

    const auto none = RunShell(path + kScript + " current libpng1.6 1.6.38");
    EXPECT_NE(none.status, 0);
    EXPECT_NE(none.output.find("no source package libpng1.6 1.6.38"), std::string::npos)
        << none.output;
    EXPECT_NE(none.output.find("1.6.39-2+deb12u6"), std::string::npos) << "says what there is";
}

}  // namespace
