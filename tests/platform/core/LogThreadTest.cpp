/*
 * Checks that the log keeps lines whole and in full number when several threads write at once,
 * both in memory and in the files it echoes to. Writers run on their own threads and are joined
 * before the results are read. Echoes go to temporary files, which are detached from the log
 * before they are read back and closed. The last tests cover the limit on kept lines and the level
 * from which an echo prints.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

namespace {

TEST(LogThreadTest, LinesWrittenFromManyThreadsStayWhole) {
    engine::Log log;
    constexpr int kThreads = 8;
    constexpr int kLines = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&log, t] {
            // Forty copies of a letter that belongs to this thread alone, so text from another
            // thread in the same line would stand out.
            const std::string body(40, static_cast<char>('a' + t));
            for (int i = 0; i < kLines; ++i) {
                log.Write(body + " " + std::to_string(i));
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    // Letter and number make each written line unique. A set as large as the list means that no
    // line was stored twice in place of a lost one.
    std::set<std::string> unique(lines.begin(), lines.end());
    EXPECT_EQ(unique.size(), lines.size());
    for (const auto& line : lines) {
        // Every line is one thread's own text, never a mix.
        ASSERT_GE(line.size(), 42u);
        // The shortest line is 40 letters, a space and one digit, 42 characters. The first
        // character unlike the opening letter must be the space at index 40; a foreign letter
        // would move it forward.
        EXPECT_EQ(line.find_first_not_of(line[0]), 40u) << line;
    }
}

TEST(LogThreadTest, EchoWritesEachLineWhole) {
    engine::Log log;
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    log.SetEcho(file);
    std::thread a([&] {
        for (int i = 0; i < 200; ++i)
            log.Write("Video here Blushing");
    });
    std::thread b([&] {
        for (int i = 0; i < 200; ++i)
            log.Write("HandleAdLoaded event received");
    });
    a.join();
    b.join();
    // Detaching first leaves the log without a pointer to the file that is closed below.
    log.SetEcho(nullptr);
    std::rewind(file);
    char buf[256];
    int count = 0;
    // The buffer is longer than either text, so fgets returns one full line with its newline on
    // each turn.
    while (std::fgets(buf, sizeof buf, file) != nullptr) {
        const std::string line(buf);
        EXPECT_TRUE(line == "Video here Blushing\n" || line == "HandleAdLoaded event received\n")
            << line;
        ++count;
    }
    std::fclose(file);
    EXPECT_EQ(count, 400);
    EXPECT_EQ(log.Count("Video here Blushing"), 200u);
}

TEST(LogTest, KeepsOnlyTheMostRecentLines) {
    engine::Log log(3);
    for (int i = 0; i < 5; ++i)
        log.Write(std::to_string(i));
    // With room for three lines, writing 3 pushes out 0 and writing 4 pushes out 1; the rest stay
    // in order, oldest first.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"2", "3", "4"}));
}

}  // namespace

namespace {

std::string Contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    // The character stays an int until it has been compared with EOF; as a char, a valid byte
    // could be mistaken for the end.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text.push_back(static_cast<char>(c));
    }
    return text;
}

// Each echo prints the lines of its level and above; the log keeps them all,
// their texts as written.
TEST(LogLevelTest, EachEchoPrintsFromItsLevelUpAndTheLogKeepsEveryLine) {
    engine::Log log;
    std::FILE* all = std::tmpfile();
    std::FILE* problems = std::tmpfile();
    ASSERT_NE(all, nullptr);
    ASSERT_NE(problems, nullptr);
    // The third echo has no file and must be passed over without disturbing the other two.
    log.SetEchoes(std::vector<engine::Log::Echo>{{all, engine::LogLevel::Info},
                                                 {problems, engine::LogLevel::Warning},
                                                 {nullptr, engine::LogLevel::Info}});
    log.Write("Window 540 x 960");
    log.Warn("Audio clip a.ogg could not be loaded: gone");
    log.Error("makeup-salon: the run ended");
    // Removes both echoes together, so the next line reaches neither file but is still kept: four
    // lines in the log, three and two in the files.
    log.SetEcho(nullptr);
    log.Write("after the echoes");
    EXPECT_EQ(Contents(all),
              "Window 540 x 960\nAudio clip a.ogg could not be loaded: gone\n"
              "makeup-salon: the run ended\n");
    EXPECT_EQ(Contents(problems),
              "Audio clip a.ogg could not be loaded: gone\nmakeup-salon: the run ended\n");
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(log.Contains("Audio clip a.ogg could not be loaded: gone"));
    std::fclose(all);
    std::fclose(problems);
}

}  // namespace
