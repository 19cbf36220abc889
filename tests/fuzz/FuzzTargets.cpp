/*
 * Runs one fuzz input through the settings store, the more-games feed parser or the thumbnail
 * decoder, and reports the first broken rule as text, with an empty string for a pass. The
 * settings check works on a real file in a scratch folder: it builds the expected values with the
 * parser, lets one store load and write the file, then compares a fresh parse and a second store
 * against them. The feed check splits the text again by hand and compares the two results. The
 * thumbnail check decodes under a memory budget and compares the pixel count with what was
 * charged.
 */
#include "fuzz/FuzzTargets.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MemoryBudget.h"
#include "platform/media/ImageDecoder.h"
#include "platform/storage/FileSettingsStore.h"
#include "promo/ExtractFromWeb.h"

namespace salon_fuzz {

namespace {

namespace fs = std::filesystem;

// A fresh folder for one input, removed with it.
class Scratch {
  public:
    Scratch() {
        // mkdtemp writes the final name over the X's, so the pattern has to be a mutable string.
        // On failure path_ stays empty, which callers test for.
        std::string pattern = (fs::temp_directory_path() / "salon-fuzz.XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~Scratch() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::string SettingsRoundTrip(const std::uint8_t* data, std::size_t size) {
    using engine::FileSettingsStore;
    constexpr const char* kTempPrefix = ".fuzz-tmp.";
    const std::string text(reinterpret_cast<const char*>(data), size);
    Scratch scratch;
    if (scratch.path().empty()) {
        return {};  // no folder to work in: nothing to learn from this input
    }
    const fs::path file = scratch.path() / FileSettingsStore::kFileName;
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the store opens it.
    std::ofstream(file, std::ios::binary) << text;

    FileSettingsStore::Values expected;
    std::vector<std::string> skipped;
    const bool parses =
        !FileSettingsStore::ParseValues(text, file.string(), expected, skipped).has_value();
    if (!parses) {
        // Input that fails to parse must leave nothing behind but the values written below.
        expected.clear();
    }
    // A value the input does not hold, so that the write rewrites the file
    // (a store that already holds a value leaves its file alone).
    const auto held = expected.find("FuzzProbe");
    const int probe = held != expected.end() && held->second == 7 ? 8 : 7;
    // A key from the input itself: the writer must refuse it or keep it.
    const std::string key = text.substr(0, std::min<std::size_t>(size, 12));
    engine::Log log;
    bool keyKept = false;
    {
        FileSettingsStore store(scratch.path(), log, kTempPrefix);
        for (const auto& [k, v] : expected) {
            // The fallback ~v always differs from v (for 0 it is -1), so a missing entry cannot
            // pass for a loaded one.
            if (store.GetInt(k, ~v) != v) {
                return "entry \"" + k + "\" was not loaded";
            }
        }
        if (!store.SetInt("FuzzProbe", probe)) {
            return "a valid key could not be written";
        }
        keyKept = store.SetInt(key, -3);
        if (keyKept != FileSettingsStore::IsValidKey(key)) {
            return "the key \"" + key + "\" was " + (keyKept ? "kept" : "refused") +
                   " against IsValidKey";
        }
    }
    // Same order as the two SetInt calls, because the keys can coincide: for the nine-byte input
    // "FuzzProbe" the key is that name too, and -3 must win over the probe.
    expected.insert_or_assign("FuzzProbe", probe);
    if (keyKept) {
        expected.insert_or_assign(key, -3);
    }
    FileSettingsStore::Values reread;
    // Entries skipped in the raw input are allowed; the store's own output may have none.
    skipped.clear();
    const std::string written = ReadAll(file);
    if (FileSettingsStore::ParseValues(written, file.string(), reread, skipped) ||
        !skipped.empty()) {
        return "the written file does not read back cleanly:\n" + written;
    }
    if (reread != expected) {
        return "the written file holds other values than the store:\n" + written;
    }
    engine::Log again;
    FileSettingsStore second(scratch.path(), again, kTempPrefix);
    for (const auto& [k, v] : expected) {
        if (second.GetInt(k, ~v) != v) {
            return "entry \"" + k + "\" did not survive a new start";
        }
    }
    if (!again.Lines().empty()) {
        return "the written file was not read without complaint: " + again.Lines().front();
    }
    const fs::path damaged = scratch.path() / FileSettingsStore::kDamagedFileName;
    // Equality is the failure here: the damaged copy must exist exactly when the input did not
    // parse.
    if (parses == fs::exists(damaged)) {
        return parses ? "a file that parses was kept as damaged"
                      : "a file that does not parse was not kept beside";
    }
    if (!parses && ReadAll(damaged) != text) {
        return "the damaged file's copy is not the same bytes";
    }
    return {};
}

namespace {

std::string FeedText(std::string_view body) {
    const game::FeedContent feed = game::ParseFeed(body);
    if (feed.flag != "true" && (!feed.images.empty() || !feed.games.empty())) {
        return "addresses were taken without the flag \"true\"";
    }
    // The same split, by hand: the elements after the flag, in order.
    std::vector<std::string_view> elements;
    std::size_t start = 0;
    // Runs one step past the end so that the last element is pushed too. "a&true&x.jpg&y" gives
    // four elements, and an empty body gives one empty element.
    for (std::size_t i = 0; i <= body.size(); ++i) {
        if (i == body.size() || body[i] == '&') {
            elements.push_back(body.substr(start, i - start));
            start = i + 1;
        }
    }
    if ((elements.size() > 1 ? elements[1] : std::string_view()) != feed.flag) {
        return "the flag is not element 1";
    }
    if (feed.flag != "true") {
        return {};
    }
    std::size_t image = 0;
    std::size_t game = 0;
    for (std::size_t i = 2; i < elements.size(); ++i) {
        const std::string_view e = elements[i];
        if (e.empty()) {
            continue;
        }
        // Each kind has its own cursor, so order is checked within a kind only: in
        // "a&true&x.jpg&y&z.jpg" the images are x.jpg, z.jpg and the games y.
        auto& kind = e.ends_with("jpg") ? feed.images : feed.games;
        std::size_t& at = e.ends_with("jpg") ? image : game;
        if (at >= kind.size() || kind[at] != e) {
            return "element " + std::to_string(i) + " is not where its kind's order puts it";
        }
        ++at;
    }
    // A cursor short of its list's end means the parser returned more than the text holds.
    if (image != feed.images.size() || game != feed.games.size()) {
        return "addresses appeared that the feed does not hold";
    }
    return {};
}

std::string Thumbnail(std::span<const std::uint8_t> bytes) {
    constexpr int kSlot = 340;
    constexpr int kCopies = 3;
    const engine::MemoryBudget budget(std::size_t{32} << 20);
    engine::MemoryShare share = budget.NewShare();
    const engine::DecodedImage decoded =
        engine::ImageDecoder().Decode(bytes, {kSlot, kSlot, &share, kCopies, {}});
    // Checked before the result is looked at, so a failed decode must balance its accounting as
    // well.
    if (budget.peak() > budget.capacity() || budget.used() != share.bytes()) {
        return "the budget's accounting is off";
    }
    if (!decoded.ok()) {
        return decoded.image.empty() ? std::string() : "a failed picture came with pixels";
    }
    const engine::PixelBuffer& p = decoded.image;
    const std::size_t pixels = static_cast<std::size_t>(p.width) * p.height * 4;
    // The share is charged for all three copies, though one buffer is returned: 340 by 340 pixels
    // is 462,400 bytes, charged as 1,387,200.
    if (p.rgba.size() != pixels || share.bytes() != pixels * kCopies) {
        return "the picture's size and its share of the budget disagree";
    }
    if (p.width > 4096 || p.height > 4096) {
        return "a picture over the side cap was decoded";
    }
    return {};
}

}  // namespace

std::string FeedParser(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is nothing to choose by, and size - 1 would wrap round.
    if (size == 0) {
        return {};
    }
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        return FeedText(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
    }
    return Thumbnail(rest);
}

}  // namespace salon_fuzz
