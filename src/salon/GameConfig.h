#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/Application.h"

namespace engine {
class Log;
class XdgPaths;
}  // namespace engine

namespace game {

// The game's settings, read from a TOML file: the --config path, else
// makeup-salon/config.toml in the XDG config home. A missing file means every
// default. A setting with a bad value (wrong type, out of range, not one of
// its choices) is logged with its key and keeps its default; the others are
// used. config/makeup-salon.example.toml documents every setting.
//
// Adding a setting: a field here, and one entry in the table at the top of
// GameConfig.cpp (key, help text, type, default, range or rule).
// [app] and [grown_ups_gate] are what the application is told about the
// device (DeviceSettings: package identifier, device kind, the gate).
struct GameConfig : engine::DeviceSettings {
    // [app] language: the language the game speaks ("de", "pt_BR"...);
    // empty: the one the environment says. --lang overrides it.
    std::string language;
    // [ads]: the advertising identifiers, a production set of four and a
    // test set of two (the placeholders are to be filled in for a release).
    std::string adsApplicationId;
    std::string adsBannerUnitId;
    std::string adsInterstitialUnitId;
    std::string adsRewardedUnitId;
    std::string adsTestApplicationId;
    std::string adsTestBannerUnitId;
    // [demo_ads]: how the desktop's demo ad network behaves, so that every
    // failure path can be tried by hand.
    bool demoAdsInitSucceeds;
    bool demoAdsFill;
    bool demoAdsRewardedShowFails;
    double demoAdsLoadDelay;
    double demoAdsRewardedSeconds;
    // [promo]: the more-games feed. The default is a placeholder on a
    // documentation domain, to be filled in; empty: no feed is fetched.
    std::string promoFeedUrl;
    // [privacy]: the privacy-policy page opened from the privacy panel. A
    // placeholder as above; empty: no page is opened.
    std::string privacyPageUrl;
    // [paths]: empty means the XDG folder.
    std::string dataDir;
    std::string picturesDir;

    // Every setting at its default.
    GameConfig();

    // Reads the config. `path`: the --config option, that file alone (a
    // missing file is then logged); nullopt: the XDG locations, the user's
    // file over the system-wide one (the first config folder holding the
    // file), so a setting the user's file leaves out is the system's (a
    // missing file is not logged).
    static GameConfig Load(const std::optional<std::filesystem::path>& path,
                           const engine::XdgPaths& xdg, engine::Log& log);
    // Reads settings from TOML text over `base` (the settings it leaves out,
    // or sets to a value that is not valid, keep base's); `source` names it
    // in log lines. The keys the text set (valid or not) are added to
    // `keysFound` when given.
    static GameConfig Parse(std::string_view text, std::string_view source, engine::Log& log,
                            std::vector<std::string>* keysFound = nullptr,
                            const GameConfig& base = GameConfig());

    // Where stored settings and photos go: the option if set ("~/" is the
    // home folder), else the game's XDG folder.
    std::filesystem::path DataFolder(const engine::XdgPaths& xdg) const;
    // An unreadable user-dirs.dirs is one line in `log`, if given.
    std::filesystem::path PicturesFolder(const engine::XdgPaths& xdg,
                                         engine::Log* log = nullptr) const;
    // The game's own places in the XDG folders: its config file, its data
    // folder and its photos' folder.
    static std::filesystem::path DefaultFile(const engine::XdgPaths& xdg);
    // The system-wide config file: the first of the XDG config folders that
    // holds one; nullopt when none does.
    static std::optional<std::filesystem::path> SystemFile(const engine::XdgPaths& xdg);
    static std::filesystem::path DefaultDataFolder(const engine::XdgPaths& xdg);
    static std::filesystem::path DefaultPicturesFolder(const engine::XdgPaths& xdg,
                                                       engine::Log* log = nullptr);

    // One line per setting, for documentation and --help.
    struct SettingInfo {
        std::string key;           // "app.package_id"
        std::string defaultValue;  // as TOML: "\"android\"", "true", "3.0"
        std::string help;
    };
    static std::vector<SettingInfo> Settings();

    // Android's rule for package names: two or more dot-separated parts, each
    // a letter followed by letters, digits or underscores.
    static bool IsValidPackageIdentifier(std::string_view id);
    // An advertising identifier: 1 to 200 letters, digits and . _ : / ~ -
    static bool IsValidAdIdentifier(std::string_view id);
    // A language setting: empty, or up to 32 letters, digits and _ - . @ (a
    // language code or a locale name).
    static bool IsValidLanguageSetting(std::string_view language);
    // A web address setting: an http or https address that names a host, up
    // to 2000 characters without blanks or control characters; or empty,
    // which means the address is not set.
    static bool IsValidWebAddressSetting(std::string_view address);
};

}  // namespace game
