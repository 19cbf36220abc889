#pragma once

// The fuzzing targets' code, shared by the libFuzzer programs (the `fuzz`
// preset, fuzz/) and by the test suite, which runs every file of each
// target's corpus (tests/fuzz/corpus/<target>/) through the same function.
// Each returns what went wrong with this input, or an empty text.
#include <cstddef>
#include <cstdint>
#include <string>

namespace salon_fuzz {

// The bytes are a settings.toml: the store loads it, writes a value (under a
// key taken from the input's first bytes, and a fixed one), and a second
// store reads the new file back. Every good entry of the input survives,
// nothing else appears, a refused key is one the store says is invalid, and
// a file that does not parse is kept beside, byte for byte.
std::string SettingsRoundTrip(const std::uint8_t* data, std::size_t size);

// The first byte picks the half of the more-games feed: even, the rest is
// the feed's text (its parse keeps the kinds, the order and the flag's
// rule); odd, the rest is a thumbnail's bytes, decoded for a 340 px slot
// within a 32 MiB budget (the budget's accounting holds, a decoded picture
// covers the slot or is whole).
std::string FeedParser(const std::uint8_t* data, std::size_t size);

}  // namespace salon_fuzz
