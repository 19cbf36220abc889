/*
 * Settles which language the game speaks and turns its English texts into that language through
 * gettext. ChooseLanguage picks from the settings, TranslationsFor builds a Translations from the
 * pick or falls back to English, and Translate then answers for each text. English is returned as
 * written without asking gettext. For other languages every lookup goes through Select first,
 * because the locale, LANGUAGE and the bound folder belong to the whole process.
 */
#include "platform/core/Translations.h"

#include <libintl.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/core/Services.h"

namespace engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

std::optional<std::string> KnownLanguage(std::string_view name) {
    // "ll_CC.codeset@modifier": the codeset and the modifier say nothing of
    // the language.
    name = name.substr(0, name.find_first_of(".@"));
    // Compared before lowering, so only these capital spellings count. An empty name is English
    // too, so a caller for whom empty means "not set" has to test for that itself.
    if (name.empty() || name == "C" || name == "POSIX") {
        return "en";
    }
    const std::string lower = Lower(name);
    // "de_DE" has become "de_de" and is cut to "de". "pt_BR" is cut to "pt", which matches nothing
    // in kLanguages, hence its own case before the loop.
    const std::string language = lower.substr(0, lower.find_first_of("_-"));
    if (language == "pt") {
        return "pt_BR";
    }
    for (const std::string_view known : kLanguages) {
        if (known == language) {
            return language;
        }
    }
    return std::nullopt;
}

LanguageChoice ChooseLanguage(std::string_view option, std::string_view configValue,
                              std::string_view configKey,
                              const std::function<const char*(const char*)>& environment) {
    // A source that is set settles the matter even when its language is unknown: the result is
    // English with a problem, and later sources are not tried.
    const auto decide = [](std::string_view value, std::string source) {
        LanguageChoice choice{"en", std::move(source), {}};
        if (std::optional<std::string> known = KnownLanguage(value)) {
            choice.language = *known;
        } else {
            choice.problem = "Language \"" + Printable(value) + "\" (from " + choice.source +
                             ") is not one the game speaks; speaking English";
        }
        return choice;
    };
    if (!option.empty()) {
        return decide(option, "--lang");
    }
    if (!configValue.empty()) {
        return decide(configValue, std::string(configKey));
    }
    const auto variable = [&environment](const char* name) {
        const char* value = environment ? environment(name) : nullptr;
        return std::string_view(value != nullptr ? value : "");
    };
    // LANGUAGE first, whatever the locale says (gettext itself would ignore
    // it under a "C" locale, which is all a fresh machine has generated).
    if (const std::string_view list = variable("LANGUAGE"); !list.empty()) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::string_view entry = rest.substr(0, rest.find(':'));
            // For "xx:de" the first entry is "xx" and rest becomes "de"; the second entry fills
            // all of rest, so rest becomes empty and the loop ends.
            rest = entry.size() < rest.size() ? rest.substr(entry.size() + 1) : std::string_view();
            // KnownLanguage takes an empty entry, as between two colons, for English, so it is
            // passed over here.
            if (std::optional<std::string> known = KnownLanguage(entry); known && !entry.empty()) {
                return {*known, "LANGUAGE", {}};
            }
        }
        return {"en", "LANGUAGE",
                "No language in LANGUAGE=\"" + Printable(list) +
                    "\" is one the game speaks; speaking English"};
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const std::string_view value = variable(name); !value.empty()) {
            return decide(value, name);
        }
    }
    return {"en", "the default", {}};
}

Translations::Translations(std::string language, std::filesystem::path localeFolder,
                           std::string domain)
    : language_(std::move(language)), folder_(std::move(localeFolder)), domain_(std::move(domain)) {
    if (language_ != "en") {
        Select();
    }
}

const Translations& Translations::Of(const Services& services) {
    static const Translations english;
    const Translations* provided = services.Get<Translations>();
    return provided != nullptr ? *provided : english;
}

std::filesystem::path Translations::catalogue() const {
    return language_ == "en" ? std::filesystem::path()
                             : folder_ / language_ / "LC_MESSAGES" / (domain_ + ".mo");
}

// Makes the process answer in this object's language. A null folder only asks gettext for the
// current binding; when that and LANGUAGE already match, the locale calls are skipped. LANGUAGE is
// overwritten here, so the player's own value has to be read before a non-English object is made.
void Translations::Select() const {
    const char* asked = std::getenv("LANGUAGE");
    const char* bound = bindtextdomain(domain_.c_str(), nullptr);
    if (asked != nullptr && language_ == asked && bound != nullptr && folder_ == bound) {
        return;
    }
    // A locale whose name is the language (a C library that takes any name
    // for the messages), else C.UTF-8, which every machine has: "C" itself
    // would make gettext ignore LANGUAGE.
    if (std::setlocale(LC_MESSAGES, language_.c_str()) == nullptr) {
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    setenv("LANGUAGE", language_.c_str(), 1);
    bindtextdomain(domain_.c_str(), folder_.c_str());
    bind_textdomain_codeset(domain_.c_str(), "UTF-8");
    // A new choice of language: gettext forgets the texts it found before.
    textdomain(textdomain(nullptr));
}

// Without a translation gettext returns the key pointer itself, so callers copy the result while
// the key still lives.
const char* Translations::Lookup(const char* key) const {
    Select();
    return dcgettext(domain_.c_str(), key, LC_MESSAGES);
}

std::string Translations::Translate(const char* text) const {
    if (language_ == "en" || *text == '\0') {
        return text;
    }
    return Lookup(text);
}

std::string Translations::Translate(const char* context, const char* text) const {
    if (language_ == "en" || *text == '\0') {
        return text;
    }
    // gettext keeps a text with a context under "context\4text".
    const std::string key = std::string(context) + '\004' + text;
    const char* found = Lookup(key.c_str());
    // An untranslated key would show the context and the separator byte to the player, so the bare
    // text is returned instead.
    return found == key.c_str() || std::strcmp(found, key.c_str()) == 0 ? std::string(text)
                                                                        : std::string(found);
}

std::string Translations::Fill(
    std::string text, std::initializer_list<std::pair<std::string_view, std::string>> values) {
    for (const auto& [name, value] : values) {
        const std::string mark = "{" + std::string(name) + "}";
        // The search resumes after the inserted value, so a value that contains its own mark is
        // not replaced again and the loop ends.
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size())) {
            text.replace(at, mark.size(), value);
        }
    }
    return text;
}

Translations TranslationsFor(const LanguageChoice& choice,
                             const std::filesystem::path& localeFolder, Log& log) {
    if (!choice.problem.empty()) {
        log.Warn(choice.problem);
    }
    Translations translations(choice.language, localeFolder);
    // The error_code form makes a path that cannot be examined count as missing instead of
    // throwing. English has an empty catalogue path and skips the check.
    if (std::error_code ec; !translations.catalogue().empty() &&
                            !std::filesystem::is_regular_file(translations.catalogue(), ec)) {
        log.Warn("The game's texts in " + Printable(choice.language) + " are missing (" +
                 Printable(translations.catalogue().string()) + "); speaking English");
        // A default object is English and never asks gettext, so the LANGUAGE set by the object
        // above does not affect it.
        return Translations();
    }
    return translations;
}

}  // namespace engine
