// Every file of each fuzzing target's corpus, through the target's own code:
// what the fuzzer found once (and the seeds it starts from) stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Corpus(const std::string& target) {
    std::vector<fs::path> files;
    for (const auto& entry :
         fs::directory_iterator(fs::path(SALON_SOURCE_DIR) / "tests/fuzz/corpus" / target)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    return files;
}

void RunCorpus(const std::string& target, std::string (*entry)(const std::uint8_t*, std::size_t)) {
    const std::vector<fs::path> files = Corpus(target);
    ASSERT_FALSE(files.empty()) << "no corpus for " << target;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
            << file.filename();
    }
}

TEST(FuzzCorpusTest, EverySettingsFileReadsBackAfterAWrite) {
    RunCorpus("settings", &salon_fuzz::SettingsRoundTrip);
}

TEST(FuzzCorpusTest, EveryFeedAndThumbnailIsReadWithinItsBounds) {
    RunCorpus("feed", &salon_fuzz::FeedParser);
}

}  // namespace
