// libFuzzer: the stored settings' load, write and reload round trip.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = salon_fuzz::SettingsRoundTrip(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "settings round trip: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
