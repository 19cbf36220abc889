/*
 * Checks that a photo handed to a gallery ends up as a complete PNG under a name of its own, or as
 * an error with one log line and nothing left behind. The file-backed tests share a fixture that
 * gives each test a fresh folder, a fresh log and a clock stopped at one second, so file names can
 * be worked out in advance. Most of them store a noise picture, then compare the returned result,
 * the log and the folder's listing. The rest cover dated titles, the search for the pictures
 * folder and the in-memory gallery.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/headless/MemoryPictureGallery.h"
#include "platform/media/PngCodec.h"
#include "platform/storage/FolderPictureGallery.h"
#include "support/StorageTestUtil.h"
#include "support/XdgEnvironment.h"

namespace {

using engine::FolderPictureGallery;
using engine::Log;
using engine::PixelBuffer;
using storage_test::ListFolder;
using storage_test::TempDir;

// Pixels that do not compress much, so a picture's size is predictable.
PixelBuffer Picture(int w, int h, std::uint8_t seed) {
    PixelBuffer p(w, h);
    // The xorshift steps below would give only zeros from a zero state. The start value plus a
    // seed of at most 255 neither is zero nor wraps past 32 bits, and different seeds give
    // different pixels.
    std::uint32_t x = 2463534242u + seed;
    for (auto& byte : p.rgba) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        byte = static_cast<std::uint8_t>(x);
    }
    return p;
}

// This is 16:13:20 UTC on 2024-05-01, so local time stays on that day up to almost eight hours
// east of UTC.
constexpr std::time_t kMoment = 1714580000;         // one fixed second
constexpr const char* kPhotoName = "Makeup Salon";  // the game's photo name
constexpr const char* kTempPrefix = ".salon-tmp.";  // the game's temporary files

// GoogleTest builds a new fixture for each test, so files and log lines never carry over from one
// test to the next.
class GalleryTest : public ::testing::Test {
  protected:
    // Only puts the path together. A test that needs the folder before the first store has to
    // create it.
    std::filesystem::path folder() const { return dir_ / "Pictures" / "Makeup Salon"; }
    // With the clock stopped, every store asks for the same name, and only the number passed last
    // to FileName (0, 1) tells the files apart.
    FolderPictureGallery Gallery() {
        return FolderPictureGallery(folder(), log_, kPhotoName, kTempPrefix,
                                    [] { return kMoment; });
    }

    TempDir dir_;
    Log log_;
};

TEST_F(GalleryTest, TwoPhotosInTheSameSecondMakeTwoFilesWithTheirTexts) {
    FolderPictureGallery gallery = Gallery();
    const PixelBuffer first = Picture(30, 20, 10);
    const PixelBuffer second = Picture(30, 20, 90);
    const engine::StoredPicture a = gallery.Store(first, "Name", "Description");
    const engine::StoredPicture b = gallery.Store(second, "Name", "Description");
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_TRUE(b.ok()) << b.error;
    EXPECT_NE(a.address, b.address);
    EXPECT_TRUE(std::filesystem::path(a.address).is_absolute());
    EXPECT_EQ(std::filesystem::path(a.address).parent_path(), folder());

    const std::string name = FolderPictureGallery::FileName(kPhotoName, kMoment, 0);
    EXPECT_TRUE(name.starts_with("Makeup Salon ")) << name;
    EXPECT_TRUE(name.ends_with(".png")) << name;
    // The listing is compared in order, so the expected names are sorted too. An exact match also
    // shows that no temporary file stayed behind.
    std::vector<std::string> expected = {name,
                                         FolderPictureGallery::FileName(kPhotoName, kMoment, 1)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ListFolder(folder()), expected);

    const std::pair<const engine::StoredPicture*, const PixelBuffer*> stored[] = {{&a, &first},
                                                                                  {&b, &second}};
    for (const auto& [result, pixels] : stored) {
        std::string error;
        const std::optional<engine::PngImage> image =
            engine::PngCodec::ReadFile(result->address, error);
        // Has to be an ASSERT: the lines below dereference the optional, which is empty when the
        // file cannot be read.
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->pixels.rgba, pixels->rgba);
        // The title in the file must be the dated one from the result, not the bare "Name" passed
        // in, while the description goes in unchanged. The extra parentheses keep the macro from
        // splitting the vector at its commas.
        EXPECT_EQ(image->texts, (std::vector<engine::PngText>{{"Title", result->title},
                                                              {"Description", "Description"}}));
        // The day of kMoment wherever the tests run, west of UTC+8.
        EXPECT_EQ(result->title, "Name 2024-05-01");
    }
    EXPECT_TRUE(log_.Lines().empty());
}

// A photo's title is the game's name and the day it was taken (at noon UTC:
// the same day in nearly every time zone).
TEST(GalleryTitleTest, TheTitleCarriesTheDay) {
    constexpr std::time_t kNoon = 1714564800;  // 2024-05-01 12:00 UTC
    EXPECT_EQ(FolderPictureGallery::DatedTitle("Makeup Salon", kNoon), "Makeup Salon 2024-05-01");
    // An empty name gives the day alone, with no space before it.
    EXPECT_EQ(FolderPictureGallery::DatedTitle("", kNoon), "2024-05-01");
    // 365 days on is again the first of May, because the leap day of 2024 came before the start
    // date.
    EXPECT_EQ(FolderPictureGallery::DatedTitle("Salon", kNoon + 86400 * 365), "Salon 2025-05-01");
}

// The file put in place first holds the name numbered 0, so the store has to move on to number 1
// and leave the other file's bytes alone.
TEST_F(GalleryTest, AFileAlreadyThereIsNeverReplaced) {
    std::filesystem::create_directories(folder());
    const std::filesystem::path taken =
        folder() / FolderPictureGallery::FileName(kPhotoName, kMoment, 0);
    storage_test::WriteText(taken, "someone else's picture");
    FolderPictureGallery gallery = Gallery();
    const engine::StoredPicture result = gallery.Store(Picture(5, 5, 1), "Name", "Description");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.address,
              (folder() / FolderPictureGallery::FileName(kPhotoName, kMoment, 1)).string());
    EXPECT_EQ(storage_test::ReadText(taken), "someone else's picture");
}

TEST_F(GalleryTest, ThePicturesFolderIsMadeWhenMissing) {
    EXPECT_FALSE(std::filesystem::exists(folder()));
    FolderPictureGallery gallery = Gallery();
    EXPECT_FALSE(std::filesystem::exists(folder())) << "nothing is made before a photo";
    EXPECT_TRUE(gallery.Store(Picture(2, 2, 0), "Name", "Description").ok());
    EXPECT_EQ(ListFolder(folder()).size(), 1u);
}

TEST_F(GalleryTest, AReadOnlyFolderIsAnErrorAndLeavesNoTemporaryFile) {
    std::filesystem::create_directories(folder());
    ::chmod(folder().c_str(), 0555);
    // Mode bits do not hold root back, so the store must run without root's rights for 0555 to
    // count. The verdict comes back as a number: 1 for a wrong result, 2 for a wrong count of log
    // lines, 0 when all is as expected. The local log keeps this failure out of log_, which is
    // counted at the end of the test.
    const int outcome = storage_test::RunWithoutRoot([&] {
        Log log;
        FolderPictureGallery gallery(folder(), log, kPhotoName, kTempPrefix,
                                     [] { return kMoment; });
        const engine::StoredPicture result = gallery.Store(Picture(8, 8, 3), "Name", "Description");
        if (result.ok() || !result.address.empty() || result.error.empty()) {
            return 1;
        }
        return log.Lines().size() == 1 ? 0 : 2;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_TRUE(ListFolder(folder()).empty());

    // A pictures folder that cannot be made at all.
    storage_test::WriteText(dir_ / "file", "x");
    // A regular file stands where the parent folder should be, so no folder can be created below
    // it, whatever the user's rights.
    FolderPictureGallery nowhere(dir_ / "file" / "Makeup Salon", log_, kPhotoName, kTempPrefix);
    const engine::StoredPicture result = nowhere.Store(Picture(2, 2, 0), "Name", "Description");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(log_.Lines().size(), 1u);
}

TEST_F(GalleryTest, AFullDiskIsAnErrorAndLeavesNoPartialPicture) {
    FolderPictureGallery gallery = Gallery();
    ASSERT_TRUE(gallery.Store(Picture(2, 2, 0), "Name", "Description").ok());  // makes the folder
    // Listed after a small picture has gone in, so the comparison at the end shows both that the
    // earlier photo survived and that the failed one left nothing.
    const std::vector<std::string> before = ListFolder(folder());
    engine::StoredPicture result;
    {
        // The block keeps the limit to this one store. 200 by 200 pixels of noise stay far above
        // 1000 bytes even when compressed, so the write breaks off partway.
        storage_test::FileSizeLimit full(1000);  // less than the picture needs
        result = gallery.Store(Picture(200, 200, 5), "Name", "Description");
    }
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.address.empty());
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find(result.error), std::string::npos);
    EXPECT_EQ(ListFolder(folder()), before);
}

// The id of a process that has ended.
pid_t EndedProcess() {
    // The child leaves through _exit, which runs no exit handlers and does not flush output
    // buffers copied from the parent. Waiting for it matters, since an ended child keeps its
    // process id until it is reaped and could still pass for a live one.
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    return gone;
}

// A temporary is removed only if it has the gallery's own prefix, then a readable process id, and
// that process has ended. Each of the three files that stay breaks one of these conditions: the
// test's own running process, a foreign prefix, and "notapid" in place of a number.
TEST_F(GalleryTest, TemporariesOfKilledRunsAreRemovedAndLiveOnesKept) {
    const pid_t gone = EndedProcess();
    std::filesystem::create_directories(folder());
    const std::string stale = ".salon-tmp." + std::to_string(gone) + ".Ab12Cd";
    const std::string live = ".salon-tmp." + std::to_string(::getpid()) + ".Ef34Gh";
    // Another program's temporary, named like ours but for its prefix.
    const std::string others = ".other-tmp." + std::to_string(gone) + ".Ij56Kl";
    storage_test::WriteText(folder() / stale, "half a pic");
    storage_test::WriteText(folder() / live, "being written");
    storage_test::WriteText(folder() / others, "not ours");
    storage_test::WriteText(folder() / ".salon-tmp.notapid.x", "not ours to judge");

    FolderPictureGallery gallery = Gallery();
    ASSERT_TRUE(gallery.Store(Picture(2, 2, 0), "Name", "Description").ok());
    std::vector<std::string> expected = {live, others, ".salon-tmp.notapid.x",
                                         FolderPictureGallery::FileName(kPhotoName, kMoment, 0)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ListFolder(folder()), expected);
}

// A prefix that is not the start of a hidden name would make the clean-up
// match the folder's own files ("<pid>.png" for an empty one): such a
// gallery stores nothing and removes nothing.
TEST_F(GalleryTest, APrefixThatIsNoHiddenNamesStartIsRefused) {
    // Named after an ended process, so under an empty prefix this photo would look just like a
    // stale temporary.
    const std::string photo = std::to_string(EndedProcess()) + ".png";
    // The refused forms are an empty prefix, dots alone, a name without a leading dot, and one
    // with a slash in it. The photo is written again each turn, so a loss under one prefix cannot
    // spoil the check of the next.
    for (const char* prefix : {"", ".", "..", "salon-tmp.", ".a/b."}) {
        SCOPED_TRACE(prefix);
        std::filesystem::create_directories(folder());
        storage_test::WriteText(folder() / photo, "a photo");
        Log log;
        FolderPictureGallery gallery(folder(), log, kPhotoName, prefix, [] { return kMoment; });
        const engine::StoredPicture result = gallery.Store(Picture(2, 2, 0), "Name", "Description");
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(ListFolder(folder()), std::vector<std::string>{photo});
    }
}

// The picture is turned down before the disk is touched: not even the folder gets made.
TEST_F(GalleryTest, AnEmptyPictureIsAnError) {
    FolderPictureGallery gallery = Gallery();
    const engine::StoredPicture result = gallery.Store(PixelBuffer(), "Name", "Description");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(log_.Lines().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder()));
}

// The order is the environment variable, then the entry in user-dirs.dirs under the config home,
// then Pictures in the home folder.
TEST(GalleryPathsTest, ThePicturesFolderFollowsXdg) {
    TempDir home;
    const std::string h = home.path().string();
    using storage_test::FakeEnvironment;
    EXPECT_EQ(FakeEnvironment({{"HOME", h}}).PicturesDir(), home / "Pictures");
    EXPECT_EQ(FakeEnvironment({{"HOME", h}, {"XDG_PICTURES_DIR", "/srv/pics"}}).PicturesDir(),
              std::filesystem::path("/srv/pics"));

    std::filesystem::create_directories(home / ".config");
    storage_test::WriteText(home / ".config" / "user-dirs.dirs",
                            "# written by xdg-user-dirs-update\n"
                            "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                            "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(FakeEnvironment({{"HOME", h}}).PicturesDir(), home / "Bilder");
    // The environment variable wins over the file; the config home moves the file.
    EXPECT_EQ(FakeEnvironment({{"HOME", h}, {"XDG_PICTURES_DIR", "/p"}}).PicturesDir(),
              std::filesystem::path("/p"));
    // The folder "none" does not exist, so the entry naming Bilder is not found and the default
    // applies again.
    EXPECT_EQ(
        FakeEnvironment({{"HOME", h}, {"XDG_CONFIG_HOME", (home / "none").string()}}).PicturesDir(),
        home / "Pictures");
}

// A line counts only if the key matches in full and the value is quoted, closed and absolute once
// $HOME is replaced. Everything else gives nullopt rather than a guessed path.
TEST(GalleryPathsTest, UserDirsLines) {
    struct Case {
        const char* line;
        std::optional<std::string> expected;
    };
    // $HOME is replaced only when it is the whole value or a slash follows, so $HOMEWORK/x is
    // refused. Spaces before the key are skipped, and an escaped quote loses its backslash:
    // $HOME/My \"Pics\" becomes /home/kim/My "Pics".
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"", "/home/kim/Pictures"},
        {"  XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"", "/home/kim/My \"Pics\""},
        {"XDG_PICTURES_DIR=\"/mnt/photos\"", "/mnt/photos"},
        {"XDG_PICTURES_DIR=\"$HOME\"", "/home/kim"},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"relative/x\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/unclosed", std::nullopt},
        {"XDG_PICTURES_DIR=$HOME/Pictures", std::nullopt},
        {"# XDG_PICTURES_DIR=\"$HOME/Commented\"", std::nullopt},
        {"XDG_PICTURES_DIRS=\"$HOME/Other\"", std::nullopt},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::XdgPaths::ParseUserDirsLine(c.line, "XDG_PICTURES_DIR", "/home/kim"),
                  c.expected)
            << c.line;
    }
}

TEST(MemoryPictureGalleryTest, KeepsPicturesAndCanFail) {
    Log log;
    engine::headless::MemoryPictureGallery gallery(log);
    EXPECT_TRUE(gallery.Store(Picture(3, 3, 1), "Name", "Description").ok());
    ASSERT_EQ(gallery.pictures().size(), 1u);
    // Unlike the folder gallery, this one keeps the title as given, without the day.
    EXPECT_EQ(gallery.pictures()[0].title, "Name");
    EXPECT_EQ(gallery.pictures()[0].pixels.width, 3);
    // From here a store returns this text as its error, logs one line and keeps no picture, so the
    // count stays at 1.
    gallery.SetFailure("disk full");
    const engine::StoredPicture failed = gallery.Store(Picture(3, 3, 1), "Name", "Description");
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.error, "disk full");
    EXPECT_EQ(gallery.pictures().size(), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
