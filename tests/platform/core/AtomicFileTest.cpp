// Files the game writes: only a regular file or a new one is written, and
// never with a blocking open, so a FIFO, a folder or a device under the name
// is a reason at once.
#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Gives each test a private directory holding a FIFO, an empty folder and a regular file with
// text, so refused and accepted targets sit side by side.
class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X characters in place. The pattern must
        // therefore be a mutable string, and dir_ may only be taken from it after the call.
        std::string pattern = (fs::temp_directory_path() / "salon-atomic.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
        fs::create_directory(dir_ / "folder");
        std::ofstream(dir_ / "old") << "old text";
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(AtomicFileTest, OnlyARegularOrANewFileIsOpenedForWriting) {
    // A reader on the FIFO: a plain open for writing would succeed on it.
    const int reader = ::open((dir_ / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    // O_NONBLOCK lets this reading end open at once although nothing writes to the FIFO; a
    // blocking open would hang the test here.
    ASSERT_GE(reader, 0);
    const struct {
        fs::path path;
        const char* problem;  // empty: written
    } cases[] = {
        {dir_ / "new", ""},           {dir_ / "old", ""},
        {dir_ / "fifo", "is a FIFO"}, {dir_ / "folder", "is a folder"},
        {"/dev/null", "is a device"}, {dir_ / "missing" / "file", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        const int fd = engine::AtomicFile::OpenForWriting(c.path, 0600, error);
        if (std::string(c.problem).empty()) {
            ASSERT_GE(fd, 0) << error;
            // The file "old" starts with eight bytes, "old text". Writing three bytes without
            // emptying it first would leave "new text", which the comparison below would catch.
            EXPECT_EQ(::write(fd, "new", 3), 3);
            ::close(fd);
            std::ifstream in(c.path);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new")
                << "an old file is emptied first";
        } else {
            // A refusal has two halves: -1 in place of a descriptor, and a reason in error that
            // contains the listed text.
            EXPECT_EQ(fd, -1);
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        }
    }
    ::close(reader);
    // Without a reader too.
    std::string error;
    // With the reader closed, a blocking open for writing would wait for one for ever. A
    // non-blocking open fails with ENXIO, yet the reason must still say that the name is a FIFO.
    EXPECT_EQ(engine::AtomicFile::OpenForWriting(dir_ / "fifo", 0600, error), -1);
    EXPECT_NE(error.find("is a FIFO"), std::string::npos) << error;
}

TEST_F(AtomicFileTest, ReplaceLeavesAFifoOrAFolderUnderTheNameAlone) {
    const std::uint8_t bytes[] = {'x'};
    const struct {
        const char* name;
        const char* problem;
    } cases[] = {{"fifo", "is a FIFO"}, {"folder", "is a folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(engine::AtomicFile::Replace(dir_ / c.name, bytes, 0644, ".test-tmp.", error));
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
    // A false result alone would not show that the targets survived, so their types are looked up
    // again on disk.
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
    // The three entries are fifo, folder and old from SetUp; a leftover temporary file would make
    // it four.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3)
        << "no temporary file is left";
    std::string error;
    // The same bytes, mode and temporary name succeed on a regular file, so the two refusals above
    // come from what stands under the name.
    EXPECT_TRUE(engine::AtomicFile::Replace(dir_ / "old", bytes, 0644, ".test-tmp.", error))
        << error;
}

}  // namespace
