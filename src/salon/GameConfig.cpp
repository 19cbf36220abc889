/*
 * Fills a GameConfig from TOML text by walking one table, kEntries, whose rows tie a dotted key to
 * a field, a default and a check. The constructor writes the defaults, Parse copies a base config
 * and overwrites what the text validly sets, and Load stacks the layers: defaults, then the
 * system-wide file, then the user's file. A row's type is one alternative of a variant that the
 * helpers visit, so defaults, checks, log texts and the help list come from the same row. Problems
 * in a file become log lines, and the caller still gets a config back.
 */
#include "salon/GameConfig.h"

#include <toml++/toml.h>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <sstream>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/storage/XdgPaths.h"

namespace game {

using engine::AtomicFile;
using engine::DeviceKind;
using engine::Log;
using engine::Printable;
using engine::XdgPaths;

namespace {

// ---- Kinds of setting -------------------------------------------------------

struct TextSetting {
    // Pointer to member: a row is tied to no object and can write into whichever GameConfig is
    // being filled. A pointer to a member inherited from DeviceSettings converts to this type.
    std::string GameConfig::*field;
    const char* fallback;
    // Runs on values read from a file. The fallback is assigned without it, so a new row needs a
    // default that obeys its own rule.
    bool (*valid)(std::string_view);
    const char* rule;  // what a valid value looks like, for the log line
};

struct FlagSetting {
    bool GameConfig::*field;
    bool fallback;
};

struct NumberSetting {
    double GameConfig::*field;
    double fallback;
    // Both bounds are inclusive: demo_ads.load_delay accepts 0.0 and 30.0 but not 30.1.
    double min;
    double max;
};

struct WholeSetting {
    int GameConfig::*field;
    int fallback;
    // Inclusive as well, and held as int, so a value within them fits the field.
    int min;
    int max;
};

template <class E>
struct Choice {
    const char* name;
    E value;
};

template <class E>
struct ChoiceSetting {
    E GameConfig::*field;
    // Has to be one of the choices, because DefaultText finds its name by searching them.
    E fallback;
    // A view, not a copy: the array behind it must outlive the row, which is why kDevices sits at
    // namespace scope.
    std::span<const Choice<E>> choices;
};

using SettingKind =
    std::variant<TextSetting, FlagSetting, NumberSetting, WholeSetting, ChoiceSetting<DeviceKind>>;

// One row of the table. The part of the key before the dot is the TOML section. A row holds just
// pointers and plain values, so the table can be constexpr and is ready even for a GameConfig
// built during static initialisation.
struct Entry {
    const char* key;
    const char* help;
    SettingKind kind;
};

// Accepts text without ASCII control characters, the empty text included, since empty selects the
// XDG folder. It does not look at the disk.
bool AnyPath(std::string_view text) {
    for (const char c : text) {
        // The cast matters where char is signed: the first byte of a UTF-8 "é", 0xC3, would
        // compare as -61 and the path would be refused as holding a control character.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

constexpr const char* kWebAddressRule =
    "an http or https address such as \"https://example.com/page\", or \"\" for none";

// Names are compared exactly, so "Android" with a capital is not accepted.
constexpr Choice<DeviceKind> kDevices[] = {{"android", DeviceKind::Android},
                                           {"desktop", DeviceKind::Desktop}};

// ---- Every setting of the game, in one place ---------------------------------

constexpr Entry kEntries[] = {
    {"app.package_id",
     "the application's package identifier; the store page address is built from it",
     TextSetting{&GameConfig::packageIdentifier, "com.example.makeupsalon",
                 &GameConfig::IsValidPackageIdentifier,
                 "a package name such as \"com.example.game\""}},
    {"app.device",
     "which device the game behaves as: \"android\" (the back key asks before quitting) or "
     "\"desktop\"",
     ChoiceSetting<DeviceKind>{&GameConfig::device, DeviceKind::Android, kDevices}},
    {"app.language",
     "the language the game speaks: en, de, fr, es, it, pt_BR, ro, pl, tr or ru; empty: the "
     "environment's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)",
     TextSetting{&GameConfig::language, "", &GameConfig::IsValidLanguageSetting,
                 "a language code such as \"de\" or \"pt_BR\", or \"\" for the environment's"}},
    {"grown_ups_gate.enabled",
     "ask a grown-up (a small multiplication) before any web or store address is opened",
     FlagSetting{&GameConfig::grownUpsGate, true}},
    {"grown_ups_gate.seed",
     "the seed of the gate's questions; 0 picks a new one each start (headless runs use a "
     "fixed one)",
     WholeSetting{&GameConfig::grownUpsGateSeed, 0, 0, 2147483647}},
    {"ads.app_id", "the advertising application identifier (production)",
     TextSetting{&GameConfig::adsApplicationId, "placeholder-production-app-id",
                 &GameConfig::IsValidAdIdentifier,
                 "an identifier of letters, digits and . _ : / ~ -"}},
    {"ads.banner_unit", "the banner unit identifier (production)",
     TextSetting{&GameConfig::adsBannerUnitId, "placeholder-production-banner-unit",
                 &GameConfig::IsValidAdIdentifier,
                 "an identifier of letters, digits and . _ : / ~ -"}},
    {"ads.interstitial_unit",
     "the interstitial unit identifier (production; also used when testing)",
     TextSetting{&GameConfig::adsInterstitialUnitId, "placeholder-production-interstitial-unit",
                 &GameConfig::IsValidAdIdentifier,
                 "an identifier of letters, digits and . _ : / ~ -"}},
    {"ads.rewarded_unit", "the rewarded video unit identifier (production; also used when testing)",
     TextSetting{&GameConfig::adsRewardedUnitId, "placeholder-production-rewarded-unit",
                 &GameConfig::IsValidAdIdentifier,
                 "an identifier of letters, digits and . _ : / ~ -"}},
    {"ads.test_app_id", "the advertising application identifier used while testing ads",
     TextSetting{&GameConfig::adsTestApplicationId, "placeholder-test-app-id",
                 &GameConfig::IsValidAdIdentifier,
                 "an identifier of letters, digits and . _ : / ~ -"}},
    {"ads.test_banner_unit", "the banner unit identifier used while testing ads",
     TextSetting{&GameConfig::adsTestBannerUnitId, "placeholder-test-banner-unit",
                 &GameConfig::IsValidAdIdentifier,
                 "an identifier of letters, digits and . _ : / ~ -"}},
    {"demo_ads.init_succeeds", "the desktop's demo ad network starts (false: every load fails)",
     FlagSetting{&GameConfig::demoAdsInitSucceeds, true}},
    {"demo_ads.fill", "the demo network has an ad to give for every load (false: no fill)",
     FlagSetting{&GameConfig::demoAdsFill, true}},
    {"demo_ads.rewarded_show_fails", "showing a demo rewarded video fails",
     FlagSetting{&GameConfig::demoAdsRewardedShowFails, false}},
    {"demo_ads.load_delay", "seconds a demo ad takes to load (0.0 to 30.0)",
     NumberSetting{&GameConfig::demoAdsLoadDelay, 1.0, 0.0, 30.0}},
    {"demo_ads.rewarded_seconds",
     "length of the demo rewarded video; the reward comes at its end (1.0 to 120.0)",
     NumberSetting{&GameConfig::demoAdsRewardedSeconds, 15.0, 1.0, 120.0}},
    {"promo.feed_url",
     "the more-games feed: the promotion server's address of the feed; empty: no feed is fetched",
     TextSetting{&GameConfig::promoFeedUrl,
                 "https://promo.example.com/data/getdata.php?game=Varar-Adavur-Ave",
                 &GameConfig::IsValidWebAddressSetting, kWebAddressRule}},
    {"privacy.page_url",
     "the privacy-policy page the privacy panel opens in the browser; empty: none is opened",
     TextSetting{&GameConfig::privacyPageUrl, "https://www.example.com/privacypolicy.html",
                 &GameConfig::IsValidWebAddressSetting, kWebAddressRule}},
    {"paths.data_dir",
     "folder of the stored settings; empty: makeup-salon in the XDG data home (~/.local/share)",
     TextSetting{&GameConfig::dataDir, "", &AnyPath, "a folder path"}},
    {"paths.pictures_dir",
     "folder of the photos; empty: \"Makeup Salon\" in the XDG pictures folder (~/Pictures)",
     TextSetting{&GameConfig::picturesDir, "", &AnyPath, "a folder path"}},
};

// Merges several lambdas into one callable, so that std::visit picks one by the type of the
// alternative. A lambda that names the type wins over an `auto` one, which leaves the `auto`
// lambdas below to ChoiceSetting.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the types of the lambdas, which cannot be written out, be deduced from the braces.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The shortest text that reads back as the same double, independent of the locale, and always a
// TOML float: 30.0 comes out of to_chars as "30" and leaves as "30.0", while 0.5 stays "0.5".
std::string NumberText(double v) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // An exponent already marks a float; appending to "1e+30" would give "1e+30.0", which is not a
    // number in TOML.
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

// A TOML basic string, as the example file writes it.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out.push_back(c);
        }
    }
    return out + "\"";
}

// The default in the form it would have in the file, so text and choices come back in quotes.
// Parse puts it in log lines and Settings in the help list.
std::string DefaultText(const SettingKind& kind) {
    return std::visit(
        Overloaded{
            [](const TextSetting& s) { return Quote(s.fallback); },
            [](const FlagSetting& s) { return std::string(s.fallback ? "true" : "false"); },
            [](const NumberSetting& s) { return NumberText(s.fallback); },
            [](const WholeSetting& s) { return std::to_string(s.fallback); },
            [](const auto& s) {
                // The row stores the value, not its name, so the name is looked up backwards.
                for (const auto& c : s.choices) {
                    if (c.value == s.fallback) {
                        return Quote(c.name);
                    }
                }
                // Reached only when a row's fallback is missing from its own choices.
                return std::string("?");
            },
        },
        kind);
}

// One generic lambda serves every kind because each has members called `field` and `fallback`; a
// new kind of setting needs both names.
void ApplyDefault(const SettingKind& kind, GameConfig& config) {
    std::visit([&](const auto& s) { config.*(s.field) = s.fallback; }, kind);
}

// Sets the field from the node, or says why the value is not valid.
std::optional<std::string> Apply(const SettingKind& kind, const toml::node& node,
                                 GameConfig& config) {
    // Each branch checks first and writes last, so a refused value leaves the field as it was.
    // Parse depends on this to keep the value of its base. The returned reason starts with "must
    // be" because Parse sets it in parentheses after "is not valid".
    return std::visit(Overloaded{
                          [&](const TextSetting& s) -> std::optional<std::string> {
                              // value_exact does not convert between types: language = 5 is
                              // refused, not read as "5".
                              const std::optional<std::string> v = node.value_exact<std::string>();
                              if (!v || !s.valid(*v)) {
                                  return std::string("must be ") + s.rule;
                              }
                              config.*(s.field) = *v;
                              return std::nullopt;
                          },
                          [&](const FlagSetting& s) -> std::optional<std::string> {
                              const std::optional<bool> v = node.value_exact<bool>();
                              if (!v) {
                                  return "must be true or false";
                              }
                              config.*(s.field) = *v;
                              return std::nullopt;
                          },
                          [&](const NumberSetting& s) -> std::optional<std::string> {
                              std::optional<double> v = node.value_exact<double>();
                              // TOML tells 2 from 2.0. Whole numbers are welcome here, so
                              // load_delay = 2 is stored as 2.0.
                              if (!v && node.is_integer()) {
                                  v = static_cast<double>(*node.value_exact<std::int64_t>());
                              }
                              // TOML can write nan and inf. A nan compares false with both bounds,
                              // so the range tests alone would let it through.
                              if (!v || !std::isfinite(*v) || *v < s.min || *v > s.max) {
                                  return "must be a number from " + NumberText(s.min) + " to " +
                                         NumberText(s.max);
                              }
                              config.*(s.field) = *v;
                              return std::nullopt;
                          },
                          [&](const WholeSetting& s) -> std::optional<std::string> {
                              const std::optional<std::int64_t> v =
                                  node.value_exact<std::int64_t>();
                              // The range is tested in 64 bits, before the cast to int. For the
                              // seed, 4294967296 is refused here; narrowed first, it would become
                              // 0 and pass.
                              if (!v || *v < s.min || *v > s.max) {
                                  return "must be a whole number from " + std::to_string(s.min) +
                                         " to " + std::to_string(s.max);
                              }
                              config.*(s.field) = static_cast<int>(*v);
                              return std::nullopt;
                          },
                          [&](const auto& s) -> std::optional<std::string> {
                              // If the node is no string, v is empty, no choice matches, and the
                              // loop runs to its end and completes the message.
                              const std::optional<std::string> v = node.value_exact<std::string>();
                              // Collects the names passed over on the way, for the case that none
                              // matches: "android" or "desktop".
                              std::string names;
                              for (const auto& c : s.choices) {
                                  if (v && *v == c.name) {
                                      config.*(s.field) = c.value;
                                      return std::nullopt;
                                  }
                                  names += (names.empty() ? "" : " or ") + Quote(c.name);
                              }
                              return "must be " + names;
                          },
                      },
                      kind);
}

}  // namespace

// Checks the length in bytes and the characters, not whether the game speaks the language:
// "de_DE.UTF-8@euro" passes and so does "xx". Empty text skips the loop and is valid.
bool GameConfig::IsValidLanguageSetting(std::string_view language) {
    if (language.size() > 32) {
        return false;
    }
    for (const char c : language) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == '@';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Unlike the language and web address checks, this one refuses empty text, so a file cannot blank
// an identifier. The ranges are spelled out, which keeps the answer independent of the locale, as
// std::isalnum would not be.
bool GameConfig::IsValidAdIdentifier(std::string_view id) {
    if (id.empty() || id.size() > 200) {
        return false;
    }
    for (const char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == ':' || c == '/' ||
                        c == '~' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Tests length, characters, scheme and the start of the host, in that order. Empty is accepted
// first because it has no scheme and would fail further down.
bool GameConfig::IsValidWebAddressSetting(std::string_view address) {
    if (address.empty()) {
        return true;
    }
    if (address.size() > 2000) {
        return false;
    }
    for (const char c : address) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
            return false;
        }
    }
    const auto startsWithNoCase = [&](std::string_view prefix) {
        if (address.size() < prefix.size()) {
            return false;
        }
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = address[i];
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            if (c != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    std::size_t hostStart = 0;
    if (startsWithNoCase("https://")) {
        hostStart = 8;
    } else if (startsWithNoCase("http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    // A host must follow: "https://", "https:///x" and "https://?q" name none.
    return hostStart < address.size() && address[hostStart] != '/' && address[hostStart] != '?' &&
           address[hostStart] != '#' && address[hostStart] != ':' && address[hostStart] != '@';
}

namespace {

// Exact, case-sensitive match. The result points into the static table and stays valid; nullptr
// means no setting has this key.
const Entry* FindEntry(std::string_view key) {
    for (const Entry& e : kEntries) {
        if (key == e.key) {
            return &e;
        }
    }
    return nullptr;
}

// True for a proper parent of a key. "app" is one because a dot follows it in "app.package_id";
// "ad" is not, since 's' follows it in "ads.app_id".
bool IsSectionOfSomeEntry(std::string_view path) {
    for (const Entry& e : kEntries) {
        const std::string_view key = e.key;
        // The size test comes first and keeps key[path.size()] in range.
        if (key.size() > path.size() && key.starts_with(path) && key[path.size()] == '.') {
            return true;
        }
    }
    return false;
}

// The refused value as the warning shows it. Tables and lists are named instead of printed, so a
// section written where a value belongs does not flood the log.
std::string NodeText(const toml::node& node) {
    if (const auto* text = node.as_string()) {
        return "\"" + Printable(text->get()) + "\"";  // cut when long, control characters escaped
    }
    std::ostringstream out;
    node.visit([&](const auto& n) {
        if constexpr (toml::is_table<decltype(n)>) {
            out << "a table";
        } else if constexpr (toml::is_array<decltype(n)>) {
            out << "a list";
        } else {
            out << n;
        }
    });
    return out.str();
}

// Logs every key of the file that is no setting of the game (a typo would
// otherwise go unnoticed).
void ReportUnknown(const toml::table& table, const std::string& prefix, std::string_view source,
                   Log& log) {
    for (const auto& [key, node] : table) {
        // Rebuilds the dotted form the table uses: key "colour" inside [app] becomes "app.colour".
        const std::string path =
            prefix.empty() ? std::string(key.str()) : prefix + "." + std::string(key.str());
        // Tested before the section check: a table such as [app.language] sits on a setting's key,
        // and Parse has already logged it as a value that is not valid.
        if (FindEntry(path) != nullptr) {
            continue;
        }
        // Only known sections are entered. An unknown section gets a single line, whatever it
        // holds, and so does a plain value under a section's name, such as app = 3.
        if (node.is_table() && IsSectionOfSomeEntry(path)) {
            ReportUnknown(*node.as_table(), path, source, log);
            continue;
        }
        log.Warn("Config " + std::string(source) + ": \"" + Printable(path) +
                 "\" is not a setting of the game; it is ignored.");
    }
}

}  // namespace

// The bool and double fields have no initialiser in the header, so this loop is what gives them a
// value. A field added without a row in the table would stay indeterminate.
GameConfig::GameConfig() {
    for (const Entry& e : kEntries) {
        ApplyDefault(e.kind, *this);
    }
}

// Cuts the text at its dots and checks one part per turn: "com.example" gives two parts and
// passes, "example" gives one and fails the final count.
bool GameConfig::IsValidPackageIdentifier(std::string_view id) {
    int parts = 0;
    std::size_t start = 0;
    // The comparison is <= on purpose: after the last dot of "com.example." start equals the size,
    // and one more turn finds the empty part and refuses it. Empty text fails in the same way.
    while (start <= id.size()) {
        std::size_t end = id.find('.', start);
        if (end == std::string_view::npos) {
            end = id.size();
        }
        const std::string_view part = id.substr(start, end - start);
        const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
        if (part.empty() || !letter(part.front())) {
            return false;
        }
        for (const char c : part) {
            if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') {
                return false;
            }
        }
        ++parts;
        // After the last part end is the size, so start moves one past it and the loop stops.
        start = end + 1;
    }
    return parts >= 2;
}

// Goes over the text twice: first from the table to the text, to apply and check settings, then
// from the text to the table, to report what the first pass could not see.
GameConfig GameConfig::Parse(std::string_view text, std::string_view source, Log& log,
                             std::vector<std::string>* keysFound, const GameConfig& base) {
    GameConfig config = base;
    toml::table root;
    try {
        root = toml::parse(text, source);
    } catch (const toml::parse_error& e) {
        log.Warn("Config " + std::string(source) + " is not valid TOML (" +
                 engine::Printable(e.description()) + " at line " +
                 std::to_string(e.source().begin.line) + ", column " +
                 std::to_string(e.source().begin.column) + "); every setting keeps its default.");
        // Text that does not parse sets nothing at all: the untouched copy of base is returned,
        // and keysFound receives nothing.
        return config;
    }
    for (const Entry& e : kEntries) {
        // at_path splits the key at its dot, so "app.language" is looked up as `language` in the
        // table `app`. A key that is absent gives an empty view, and the setting keeps base's
        // value.
        const toml::node_view<const toml::node> node = std::as_const(root).at_path(e.key);
        if (!node) {
            continue;
        }
        // Noted before the value is checked, and appended: entries the caller already had in the
        // list remain.
        if (keysFound != nullptr) {
            keysFound->emplace_back(e.key);
        }
        if (std::optional<std::string> why = Apply(e.kind, *node.node(), config)) {
            log.Warn("Config " + std::string(source) + ": \"" + e.key +
                     "\" = " + NodeText(*node.node()) + " is not valid (" + *why +
                     "); using the default " + DefaultText(e.kind) + ".");
        }
    }
    ReportUnknown(root, "", source, log);
    return config;
}

namespace {

// One config file over `base`; a missing one is logged only when it was
// asked for by name.
GameConfig LoadOver(const GameConfig& base, const std::filesystem::path& file, bool named,
                    Log& log) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    switch (AtomicFile::Read(file, bytes, 1024 * 1024, error)) {
        case AtomicFile::ReadStatus::Missing:
            if (named) {
                log.Warn("Config file \"" + Printable(file.string()) +
                         "\" does not exist; every setting keeps its default.");
            }
            // Returning base, not fresh defaults, lets the system-wide layer survive when the user
            // has no file.
            return base;
        case AtomicFile::ReadStatus::Failed:
            log.Warn("Config file unreadable (" + error + "); every setting keeps its default.");
            return base;
        case AtomicFile::ReadStatus::Ok:
            break;
    }
    // Borrows the bytes without copying, so `bytes` has to live until Parse returns.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return GameConfig::Parse(text, "\"" + Printable(file.string()) + "\"", log, nullptr, base);
}

}  // namespace

GameConfig GameConfig::Load(const std::optional<std::filesystem::path>& path, const XdgPaths& xdg,
                            Log& log) {
    // A named file replaces the XDG lookup altogether: even if it is missing, neither the
    // system-wide nor the user's file is read.
    if (path) {
        return LoadOver(GameConfig(), *path, true, log);
    }
    // Each layer is the base of the next. If the system file sets language to "de" and the user's
    // file sets only demo_ads.load_delay, the result has both.
    GameConfig system;
    if (const std::optional<std::filesystem::path> file = SystemFile(xdg)) {
        system = LoadOver(system, *file, false, log);
    }
    return LoadOver(system, DefaultFile(xdg), false, log);
}

std::optional<std::filesystem::path> GameConfig::SystemFile(const XdgPaths& xdg) {
    for (const std::filesystem::path& dir : xdg.ConfigDirs()) {
        std::error_code ec;
        const std::filesystem::path file = dir / "makeup-salon" / "config.toml";
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // the file and ends the search at this folder. The error_code overload keeps a failed
        // query from throwing.
        if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
            return file;
        }
    }
    return std::nullopt;
}

// Worked out anew at each call; dataDir keeps the text as it was written, and the folder is not
// created here.
std::filesystem::path GameConfig::DataFolder(const XdgPaths& xdg) const {
    return dataDir.empty() ? DefaultDataFolder(xdg) : xdg.Expand(dataDir);
}

std::filesystem::path GameConfig::PicturesFolder(const XdgPaths& xdg, Log* log) const {
    return picturesDir.empty() ? DefaultPicturesFolder(xdg, log) : xdg.Expand(picturesDir);
}

// Keeps the order of the table, so the settings of one section stay together in the listing.
std::vector<GameConfig::SettingInfo> GameConfig::Settings() {
    std::vector<SettingInfo> out;
    for (const Entry& e : kEntries) {
        out.push_back({e.key, DefaultText(e.kind), e.help});
    }
    return out;
}

// The same subfolder and file name that SystemFile looks for in the system-wide folders.
std::filesystem::path GameConfig::DefaultFile(const XdgPaths& xdg) {
    return xdg.ConfigHome() / "makeup-salon" / "config.toml";
}

std::filesystem::path GameConfig::DefaultDataFolder(const XdgPaths& xdg) {
    return xdg.DataHome() / "makeup-salon";
}

// The log may be null here and is handed on to PicturesDir as it is.
std::filesystem::path GameConfig::DefaultPicturesFolder(const XdgPaths& xdg, Log* log) {
    return xdg.PicturesDir(log) / "Makeup Salon";
}

}  // namespace game
