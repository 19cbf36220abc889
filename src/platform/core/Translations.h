#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Log;
class Services;

// The languages the game speaks, English (the texts in the code) first.
// Brazilian Portuguese is "pt_BR"; the others are two-letter codes.
inline constexpr std::array<std::string_view, 10> kLanguages{"en",    "de", "fr", "es", "it",
                                                             "pt_BR", "ro", "pl", "tr", "ru"};

// Marks a text in a table for the translations' template; it is looked up
// (Translations::Translate) where it is shown.
constexpr const char* Translatable(const char* text) {
    return text;
}

// The game's language for a locale name or a language code as people write
// them ("de", "de_DE.UTF-8", "de-AT", "pt_BR.utf8@x", "PT"): one of
// kLanguages, or nullopt when the game does not speak it. "C", "POSIX" and
// "C.UTF-8" are English. Any Portuguese is Brazilian Portuguese, the one the
// game has.
std::optional<std::string> KnownLanguage(std::string_view name);

// Which language the game speaks and why.
struct LanguageChoice {
    std::string language;  // one of kLanguages
    std::string source;    // "--lang", the config key, or the variable that decided
    // One log line when the asked-for language is not one the game speaks
    // (it then speaks English); empty otherwise.
    std::string problem;
};

// The first of these that is set decides: the --lang option, the config
// key's value, then the environment: LANGUAGE (a colon list: its first entry
// the game speaks), LC_ALL, LC_MESSAGES, LANG. Nothing set, or "C" /
// "POSIX", is English. `environment` reads a variable (null: not set).
LanguageChoice ChooseLanguage(std::string_view option, std::string_view configValue,
                              std::string_view configKey,
                              const std::function<const char*(const char*)>& environment);

// The game's texts in one language, looked up in the gettext catalogues
// (<localeFolder>/<language>/LC_MESSAGES/<domain>.mo). The lookup does not
// depend on which locales the machine has generated: the messages' locale
// is set to C.UTF-8 when the language's own cannot be, and the language is
// given to gettext as LANGUAGE. gettext's choice is the process's, so one
// language is spoken at a time: the latest made is the one all answer in
// (each asks for its own again when another was made after it). Main
// thread only, like the scenes that read it.
class Translations {
  public:
    // English: every text as written.
    Translations() = default;
    Translations(std::string language, std::filesystem::path localeFolder,
                 std::string domain = "makeup-salon");

    // The one an engine's services offer, else English.
    static const Translations& Of(const Services& services);

    const std::string& language() const { return language_; }
    // Where this language's catalogue is looked for (empty for English).
    std::filesystem::path catalogue() const;

    // The text in this language, or as written when the catalogue lacks it.
    std::string Translate(const char* text) const;
    // The same for a text that needs a context to be told apart (gettext's
    // msgctxt).
    std::string Translate(const char* context, const char* text) const;

    // `text` with each "{name}" replaced by its value (texts that carry a
    // number or a word put in at run time).
    static std::string Fill(std::string text,
                            std::initializer_list<std::pair<std::string_view, std::string>> values);

  private:
    void Select() const;
    const char* Lookup(const char* key) const;

    std::string language_ = "en";
    std::filesystem::path folder_;
    std::string domain_;
};

// The translations `choice` asks for, from `localeFolder`. The log is told
// why the game speaks English instead: the choice's problem (a language it
// does not speak), or a catalogue that is missing.
Translations TranslationsFor(const LanguageChoice& choice,
                             const std::filesystem::path& localeFolder, Log& log);

}  // namespace engine
