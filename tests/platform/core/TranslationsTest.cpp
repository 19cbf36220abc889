// Which language the game speaks (the option, the config key, the
// environment, the fallback) and the lookup in the built catalogues, on a
// machine that has generated no locale but C.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/core/Translations.h"

using engine::ChooseLanguage;
using engine::KnownLanguage;
using engine::Translations;

namespace {

TEST(LanguageTest, LocaleNamesAndCodesAsPeopleWriteThem) {
    struct Case {
        const char* name;
        std::optional<std::string> language;
    };
    const Case cases[] = {
        {"de", "de"},
        {"de_DE.UTF-8", "de"},
        {"de-AT", "de"},
        {"fr_CA.utf8@x", "fr"},
        {"PL", "pl"},
        {"ru_RU.KOI8-R", "ru"},
        {"tr_TR", "tr"},
        {"pt_BR.UTF-8", "pt_BR"},
        {"pt_PT", "pt_BR"},
        {"pt", "pt_BR"},
        {"C", "en"},
        {"C.UTF-8", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"en_GB.UTF-8", "en"},
        {"eo", std::nullopt},
        {"nl_NL.UTF-8", std::nullopt},
        {"d", std::nullopt},
        {"deu", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KnownLanguage(c.name), c.language) << c.name;
    }
}

TEST(LanguageTest, TheOptionThenTheConfigThenTheEnvironmentDecide) {
    struct Case {
        const char* option;
        const char* config;
        std::map<std::string, std::string> environment;
        const char* language;
        const char* source;
        bool problem;
    };
    const std::map<std::string, std::string> all{{"LANGUAGE", "it"},
                                                 {"LC_ALL", "es_ES.UTF-8"},
                                                 {"LC_MESSAGES", "ro_RO.UTF-8"},
                                                 {"LANG", "pl_PL.UTF-8"}};
    const Case cases[] = {
        {"ru", "tr", all, "ru", "--lang", false},
        {"", "tr", all, "tr", "app.language", false},
        {"", "", all, "it", "LANGUAGE", false},
        {"",
         "",
         {{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "ro"}, {"LANG", "pl"}},
         "es",
         "LC_ALL",
         false},
        {"", "", {{"LC_MESSAGES", "ro_RO.UTF-8"}, {"LANG", "pl"}}, "ro", "LC_MESSAGES", false},
        {"", "", {{"LANG", "pl_PL.UTF-8"}}, "pl", "LANG", false},
        {"", "", {}, "en", "the default", false},
        // LANGUAGE: the first entry the game speaks; empty entries and
        // an empty variable count for nothing.
        {"", "", {{"LANGUAGE", "eo::pt_BR:de"}, {"LANG", "fr"}}, "pt_BR", "LANGUAGE", false},
        {"", "", {{"LANGUAGE", ""}, {"LANG", "fr_FR.UTF-8"}}, "fr", "LANG", false},
        // LANGUAGE decides even under a "C" locale (gettext alone would not
        // look at it then).
        {"", "", {{"LANGUAGE", "de"}, {"LC_ALL", "C"}}, "de", "LANGUAGE", false},
        // "C" and "POSIX" are English, not a problem.
        {"", "", {{"LC_ALL", "C"}, {"LANG", "de"}}, "en", "LC_ALL", false},
        {"", "", {{"LANG", "POSIX"}}, "en", "LANG", false},
        // A language the game does not speak: English, and a line why.
        {"xx", "de", all, "en", "--lang", true},
        {"", "nl", all, "en", "app.language", true},
        {"", "", {{"LANGUAGE", "eo:nl"}, {"LANG", "de"}}, "en", "LANGUAGE", true},
        {"", "", {{"LANG", "ja_JP.UTF-8"}}, "en", "LANG", true},
    };
    for (const Case& c : cases) {
        const auto environment = [&c](const char* name) -> const char* {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        const engine::LanguageChoice choice =
            ChooseLanguage(c.option, c.config, "app.language", environment);
        const std::string what = std::string("--lang '") + c.option + "' config '" + c.config +
                                 "', expecting " + c.language;
        EXPECT_EQ(choice.language, c.language) << what;
        EXPECT_EQ(choice.source, c.source) << what;
        EXPECT_EQ(!choice.problem.empty(), c.problem) << what << ": " << choice.problem;
    }
    const auto none = [](const char*) -> const char* { return nullptr; };
    EXPECT_EQ(ChooseLanguage("klingon", "", "app.language", none).problem,
              "Language \"klingon\" (from --lang) is not one the game speaks; speaking English");
}

TEST(TranslationsTest, LooksUpTheBuiltCataloguesWithoutTheirLocalesGenerated) {
    // The catalogues of the build tree; this machine has generated no de_DE
    // or ru_RU locale, and the test sets none.
    const Translations german("de", SALON_LOCALE_DIR);
    EXPECT_EQ(german.Translate("Stay"), "Bleiben");
    EXPECT_EQ(german.Translate("title", "Makeup"), "Make-up");
    EXPECT_EQ(german.Translate("a text no catalogue has"), "a text no catalogue has");

    // A second language made later answers in its own; the first one asks
    // for its own again.
    const Translations russian("ru", SALON_LOCALE_DIR);
    EXPECT_EQ(russian.Translate("Stay"), "Остаться");
    EXPECT_EQ(russian.Translate("title", "Salon"), "Макияжа");
    EXPECT_EQ(german.Translate("Stay"), "Bleiben");
    EXPECT_EQ(russian.Translate("Stay"), "Остаться");

    // English needs no catalogue; nor does a folder without one.
    EXPECT_EQ(Translations().Translate("Stay"), "Stay");
    EXPECT_EQ(Translations("en", SALON_LOCALE_DIR).Translate("title", "Salon"), "Salon");
    EXPECT_EQ(Translations("de", "/nonexistent").Translate("Stay"), "Stay");
}

TEST(TranslationsTest, FillPutsEachValueInOnce) {
    EXPECT_EQ(Translations::Fill("{left} x {right} = {left}?", {{"left", "3"}, {"right", "4"}}),
              "3 x 4 = 3?");
    // A value that looks like a mark is not filled again.
    EXPECT_EQ(Translations::Fill("in {seconds} s", {{"seconds", "{seconds}"}}), "in {seconds} s");
    EXPECT_EQ(Translations::Fill("no marks", {{"seconds", "5"}}), "no marks");
}

}  // namespace
