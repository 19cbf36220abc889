#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <thread>

#include "platform/core/Log.h"
#include "platform/headless/MemorySettingsStore.h"
#include "platform/storage/FileSettingsStore.h"
#include "support/StorageTestUtil.h"

namespace {

using engine::FileSettingsStore;
using engine::Log;
using storage_test::ListFolder;
using storage_test::ReadText;
using storage_test::TempDir;
using storage_test::WriteText;

constexpr const char* kTempPrefix = ".salon-tmp.";  // the game's

class SettingsStoreTest : public ::testing::Test {
  protected:
    std::filesystem::path folder() const { return dir_ / "data"; }
    std::filesystem::path file() const { return folder() / "settings.toml"; }

    TempDir dir_;
    Log log_;
};

TEST_F(SettingsStoreTest, ValuesSurviveANewRunAndAbsentKeysReadAsTheDefault) {
    // Keys the file format has to quote or escape, and the extremes of the range.
    const std::vector<std::pair<std::string, int>> values = {
        {"Privacy", 1},
        {"with space", -1},
        {"quote\"d", INT_MAX},
        {"back\\slash", INT_MIN},
        {"a=b # not a comment", 0},
        {"[table]", 42},
        {"x.y", 7},
        {"'", 8},  // the TOML library's writer left these bare: unreadable
        {"it's", 9},
        {"#", 10},
    };
    {
        FileSettingsStore store(folder(), log_, kTempPrefix);
        EXPECT_FALSE(store.HasKey("Privacy"));
        EXPECT_EQ(store.GetInt("Privacy"), 0);
        EXPECT_EQ(store.GetInt("Privacy", 5), 5);
        EXPECT_FALSE(std::filesystem::exists(folder())) << "reading alone creates nothing";
        for (const auto& [key, value] : values) {
            EXPECT_TRUE(store.SetInt(key, value)) << key;
        }
        EXPECT_TRUE(store.SetInt("gone", 3));
        EXPECT_TRUE(store.DeleteKey("gone"));
        EXPECT_TRUE(store.DeleteKey("never there"));
    }
    FileSettingsStore again(folder(), log_, kTempPrefix);
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(again.HasKey(key)) << key;
        EXPECT_EQ(again.GetInt(key, 99), value) << key;
    }
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetInt("gone", -8), -8);
    EXPECT_TRUE(log_.Lines().empty());
    EXPECT_EQ(ListFolder(folder()), std::vector<std::string>{"settings.toml"});
    EXPECT_EQ(std::filesystem::status(file()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(SettingsStoreTest, KeysThatCouldSpoilTheFileAreRefused) {
    FileSettingsStore store(folder(), log_, kTempPrefix);
    ASSERT_TRUE(store.SetInt("Privacy", 1));
    for (const std::string& key :
         {std::string(), std::string("line\nbreak"), std::string("nul\0x", 5),
          std::string("\xc3\xa9t\xc3\xa9"), std::string(257, 'k')}) {
        log_.Clear();
        EXPECT_FALSE(store.SetInt(key, 2));
        EXPECT_FALSE(store.HasKey(key));
        EXPECT_EQ(log_.Lines().size(), 1u);
    }
    Log fresh;
    FileSettingsStore again(folder(), fresh, kTempPrefix);
    EXPECT_EQ(again.GetInt("Privacy"), 1);
    EXPECT_TRUE(fresh.Lines().empty());
}

// A file that does not parse reads as empty with one log line, stays as it
// is while nothing is written, and is kept beside as settings.toml.damaged
// before the next write replaces it.
TEST_F(SettingsStoreTest, AFileThatDoesNotParseIsKeptBesideBeforeTheNextWrite) {
    const std::vector<std::string> damaged = {
        std::string("\x00\x01\x02garbage\xff\xfe", 12),
        "[ints]\nPrivacy = ",                  // cut short in the middle of a value
        "ints = 5\n",                          // no table
        "[ints]\nPrivacy = 1\nPrivacy = 2\n",  // the same key twice
        "[ints]\n\"a\nb\" = 1\n",              // a raw line break inside a key
    };
    for (const std::string& content : damaged) {
        SCOPED_TRACE(content);
        std::filesystem::create_directories(folder());
        WriteText(file(), content);
        log_.Clear();
        {
            FileSettingsStore store(folder(), log_, kTempPrefix);
            EXPECT_FALSE(store.HasKey("Privacy"));
            EXPECT_EQ(store.GetInt("Privacy", 0), 0);
            EXPECT_TRUE(store.DeleteKey("Privacy"));  // absent: nothing to write
            ASSERT_EQ(log_.Lines().size(), 1u);
            EXPECT_NE(log_.Lines()[0].find(file().string()), std::string::npos);
            EXPECT_EQ(ReadText(file()), content) << "the file must stay untouched";

            EXPECT_TRUE(store.SetInt("Music", 3));
            EXPECT_EQ(ReadText(folder() / "settings.toml.damaged"), content);
            EXPECT_TRUE(store.SetInt("Music", 4));
            EXPECT_EQ(ReadText(folder() / "settings.toml.damaged"), content)
                << "kept once, not replaced by the game's own file";
        }
        Log fresh;
        FileSettingsStore again(folder(), fresh, kTempPrefix);
        EXPECT_TRUE(fresh.Lines().empty());
        EXPECT_EQ(again.GetInt("Music"), 4);
        EXPECT_FALSE(again.HasKey("Privacy"));
    }
    EXPECT_EQ(ListFolder(folder()),
              (std::vector<std::string>{"settings.toml", "settings.toml.damaged"}))
        << "one copy, replaced each time";
}

// In a file that parses, a bad entry costs only itself: the privacy
// consent beside it is kept, and the next write leaves the bad entry out.
TEST_F(SettingsStoreTest, ABadEntryCostsOnlyItselfAndTheOthersAreKept) {
    const struct {
        const char* entry;
        const char* why;
    } bad[] = {
        {"Music = \"1\"", "\"Music\" is not a 32-bit integer"},
        {"Music = 1.5", "\"Music\" is not a 32-bit integer"},
        {"Music = 4294967296", "\"Music\" is not a 32-bit integer"},
        {"Music = [1]", "\"Music\" is not a 32-bit integer"},
        {"\"a\\nb\" = 1", "the key \"a\\x0ab\""},
        {"\"tab\\there\" = 1", "the key \"tab\\x09here\""},
        {"\"nul\\u0000\" = 1", "the key \"nul\\x00\""},
        {"\"esc\\u001b[31m\" = 1", "the key \"esc\\x1b[31m\""},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.entry);
        std::filesystem::create_directories(folder());
        WriteText(file(), std::string("[ints]\nPrivacy = 1\n") + b.entry + "\nZoom = -2\n");
        log_.Clear();
        {
            FileSettingsStore store(folder(), log_, kTempPrefix);
            EXPECT_EQ(store.GetInt("Privacy"), 1);
            EXPECT_EQ(store.GetInt("Zoom"), -2);
            ASSERT_EQ(log_.Lines().size(), 1u);
            EXPECT_NE(log_.Lines()[0].find(b.why), std::string::npos) << log_.Lines()[0];
            EXPECT_EQ(log_.Lines()[0].find('\x1b'), std::string::npos);
            EXPECT_TRUE(store.SetInt("Sound", 1));
        }
        Log fresh;
        FileSettingsStore again(folder(), fresh, kTempPrefix);
        EXPECT_TRUE(fresh.Lines().empty()) << "the bad entry was left out of the new file";
        EXPECT_EQ(again.GetInt("Privacy"), 1);
        EXPECT_EQ(again.GetInt("Zoom"), -2);
        EXPECT_EQ(again.GetInt("Sound"), 1);
        EXPECT_FALSE(std::filesystem::exists(folder() / "settings.toml.damaged"));
    }
}

TEST_F(SettingsStoreTest, AFileTheGameMayNotReadIsKeptBesideWithItsBytes) {
    std::filesystem::create_directories(folder());
    WriteText(file(), "[ints]\nPrivacy = 1\n");
    ::chmod(file().c_str(), 0);
    ::chmod(dir_.path().c_str(), 0777);
    ::chmod(folder().c_str(), 0777);
    const int outcome = storage_test::RunWithoutRoot([&] {
        Log log;
        FileSettingsStore store(folder(), log, kTempPrefix);
        if (log.Lines().size() != 1 || store.HasKey("Privacy")) {
            return 1;
        }
        return store.SetInt("Music", 2) ? 0 : 2;
    });
    EXPECT_EQ(outcome, 0);
    ::chmod((folder() / "settings.toml.damaged").c_str(), 0600);
    EXPECT_EQ(ReadText(folder() / "settings.toml.damaged"), "[ints]\nPrivacy = 1\n");
    EXPECT_EQ(FileSettingsStore(folder(), log_, kTempPrefix).GetInt("Music"), 2);
}

TEST_F(SettingsStoreTest, AFolderInPlaceOfTheFileReadsEmptyAndIsKeptBeside) {
    std::filesystem::create_directories(file());  // a folder where the file should be
    WriteText(file() / "mine.txt", "kept");
    FileSettingsStore store(folder(), log_, kTempPrefix);
    EXPECT_EQ(store.GetInt("Privacy", 4), 4);
    EXPECT_EQ(log_.Lines().size(), 1u);
    EXPECT_TRUE(store.SetInt("Privacy", 1));
    EXPECT_EQ(ReadText(folder() / "settings.toml.damaged" / "mine.txt"), "kept");
    EXPECT_EQ(FileSettingsStore(folder(), log_, kTempPrefix).GetInt("Privacy"), 1);
}

TEST_F(SettingsStoreTest, AWriteThatRunsOutOfSpaceKeepsTheOldFileWhole) {
    FileSettingsStore store(folder(), log_, kTempPrefix);
    ASSERT_TRUE(store.SetInt("Privacy", 1));
    const std::string before = ReadText(file());
    log_.Clear();
    {
        storage_test::FileSizeLimit full(before.size());  // the next, longer file cannot fit
        EXPECT_FALSE(store.SetInt("Music", 1234567));
    }
    EXPECT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find("Music"), std::string::npos);
    EXPECT_EQ(ReadText(file()), before);
    EXPECT_EQ(ListFolder(folder()), std::vector<std::string>{"settings.toml"}) << "no temp file";
    // The game goes on with the value, and the next write that works keeps it too.
    EXPECT_EQ(store.GetInt("Music"), 1234567);
    EXPECT_TRUE(store.SetInt("Privacy", 1));
    Log fresh;
    FileSettingsStore again(folder(), fresh, kTempPrefix);
    EXPECT_EQ(again.GetInt("Music"), 1234567);
}

TEST_F(SettingsStoreTest, AWriteIntoAReadOnlyFolderKeepsTheOldFileWhole) {
    {
        FileSettingsStore store(folder(), log_, kTempPrefix);
        ASSERT_TRUE(store.SetInt("Privacy", 2));
    }
    const std::string before = ReadText(file());
    ::chmod(file().c_str(), 0644);  // readable by the unprivileged user, like their own file
    ::chmod(folder().c_str(), 0555);
    const int outcome = storage_test::RunWithoutRoot([&] {
        Log log;
        FileSettingsStore store(folder(), log, kTempPrefix);
        if (store.GetInt("Privacy") != 2) {
            return 1;
        }
        if (store.SetInt("Privacy", 1)) {
            return 2;
        }
        return log.Lines().size() == 1 && store.GetInt("Privacy") == 1 ? 0 : 3;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(ReadText(file()), before);
    EXPECT_EQ(ListFolder(folder()), std::vector<std::string>{"settings.toml"});
}

// A child process writes two counters in turn, as fast as it can, and is
// killed at a different moment each time. Whatever the moment, the next run
// must read the file without complaint and find each value old or new:
// Counter never goes back, and Mirror is Counter or one behind it.
TEST_F(SettingsStoreTest, ValuesSurviveAProcessKilledInTheMiddleOfWrites) {
    constexpr int kRuns = 120;
    int last = 0;
    int leftovers = 0;  // runs killed between creating a temporary file and renaming it
    for (int run = 0; run < kRuns; ++run) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            Log log;
            FileSettingsStore store(folder(), log, kTempPrefix);
            int k = store.GetInt("Counter");
            if (store.GetInt("Mirror") != k) {
                store.SetInt("Mirror", k);  // the last run was killed between the two
            }
            for (int i = 0; i < 100000; ++i) {
                ++k;
                store.SetInt("Counter", k);
                store.SetInt("Mirror", k);
                // Once one pair is on disk the parent may kill at any moment:
                // every run then moves the counter on, however loaded the
                // machine is.
                const char go = 'g';
                if (i == 0 && ::write(ready[1], &go, 1) != 1) {
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        // Spread over a few writes' time, differently each run.
        std::this_thread::sleep_for(std::chrono::microseconds((run * 7919) % 6000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        for (const std::string& name : ListFolder(folder())) {
            if (name != "settings.toml") {
                ++leftovers;
            }
        }
        Log log;
        FileSettingsStore store(folder(), log, kTempPrefix);
        ASSERT_TRUE(log.Lines().empty()) << "run " << run << ": " << log.Lines()[0];
        const int counter = store.GetInt("Counter");
        const int mirror = store.GetInt("Mirror");
        ASSERT_GE(counter, last) << "run " << run;
        if (counter > 0) {
            ASSERT_TRUE(mirror == counter || mirror == counter - 1)
                << "run " << run << ": Counter " << counter << ", Mirror " << mirror;
        }
        last = counter;
        // The temporary file of the killed writer is gone once the store is opened.
        EXPECT_EQ(ListFolder(folder()).size(), counter > 0 ? 1u : 0u);
    }
    EXPECT_GE(last, kRuns) << "every writer got at least one pair on disk";
    EXPECT_GT(leftovers, 0) << "no kill landed in the middle of a write";
}

TEST(MemorySettingsStoreTest, BehavesAsAStore) {
    engine::headless::MemorySettingsStore store;
    EXPECT_EQ(store.GetInt("Privacy", 7), 7);
    EXPECT_TRUE(store.SetInt("Privacy", 1));
    EXPECT_TRUE(store.HasKey("Privacy"));
    EXPECT_EQ(store.GetInt("Privacy", 7), 1);
    EXPECT_TRUE(store.DeleteKey("Privacy"));
    EXPECT_FALSE(store.HasKey("Privacy"));
    EXPECT_FALSE(store.SetInt("bad\nkey", 1));
    EXPECT_FALSE(store.HasKey("bad\nkey"));
    EXPECT_EQ(store.writes(), 3);
}

}  // namespace
