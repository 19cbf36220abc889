// libFuzzer: the more-games feed's text and its thumbnails.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = salon_fuzz::FeedParser(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "more-games feed: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
