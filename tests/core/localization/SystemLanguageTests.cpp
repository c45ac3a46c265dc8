/*
 * Checks how SystemLanguage turns locale names into language names, which environment variable
 * decides the language, and how an override takes precedence. FromEnvironment takes its lookup as
 * a function, so the cases supply a map and leave the process environment alone. The override
 * persists between calls, which is why the last test clears it again.
 */
#include "engine/platform/SystemLanguage.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>

using engine::SystemLanguage;

TEST(SystemLanguageTest, LocaleNamesMapToPlatformLanguages) {
    // The rows vary the separator, the letter case and the suffix after '.' or '@'. Old and new
    // codes share a result (iw and he), and for Chinese the region decides: zh_TW and zh_HK are
    // traditional, zh_CN and plain zh simplified.
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "German"},
        {"en_GB", "English"},
        {"en", "English"},
        {"ar_EG.UTF-8", "Arabic"},
        {"he_IL", "Hebrew"},
        {"iw_IL", "Hebrew"},
        {"in_ID", "Indonesian"},
        {"pt-BR", "Portuguese"},
        {"FR_fr", "French"},
        {"sr_RS@latin", "SerboCroatian"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"zh_HK.UTF-8", "ChineseTraditional"},
        {"zh-Hant-TW", "ChineseTraditional"},
        {"ca_ES@valencia", "Catalan"},
        {"C", "Unknown"},
        {"C.UTF-8", "Unknown"},
        {"POSIX", "Unknown"},
        {"tlh", "Unknown"},
        {"", "Unknown"},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(SystemLanguage::FromLocaleName(locale), language) << locale;
    }
}

TEST(SystemLanguageTest, EnvironmentIsReadInGettextOrder) {
    using Env = std::map<std::string, std::string>;
    // The rows add one variable at a time: LC_MESSAGES beats LANG, and LC_ALL beats both, hence
    // Italian. A LANGUAGE list goes ahead of LANG, but if it has no known entry the result falls
    // back to LANG.
    const std::pair<Env, const char*> cases[] = {
        {{}, "Unknown"},
        {{{"LANG", "de_DE.UTF-8"}}, "German"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "French"},
        {{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "it_IT"}}, "Italian"},
        {{{"LANG", "de_DE"}, {"LC_ALL", ""}}, "German"}, // empty counts as unset
        {{{"LANG", "de_DE"}, {"LANGUAGE", "ar:en"}}, "Arabic"},
        {{{"LANG", "de_DE"}, {"LANGUAGE", "tlh:he_IL:en"}}, "Hebrew"}, // first known entry of the list
        {{{"LANG", "de_DE"}, {"LANGUAGE", "tlh"}}, "German"},
        {{{"LANGUAGE", "ar"}}, "Arabic"},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "ar"}}, "Unknown"}, // the C locale disables LANGUAGE
        {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}, {"LANGUAGE", "ar"}}, "Unknown"},
    };
    for (const auto& [env, language] : cases) {
        // Answers like std::getenv, with null for a variable that is not set. The returned pointer
        // belongs to the string inside env, which outlives the call.
        const std::string found = SystemLanguage::FromEnvironment([&env](const char* name) -> const char* {
            const auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        });
        std::string described;
        for (const auto& [name, value] : env) {
            described += name + "=" + value + " ";
        }
        EXPECT_EQ(found, language) << described;
    }
}

TEST(SystemLanguageTest, OverrideWinsUntilCleared) {
    SystemLanguage::SetOverride("Hebrew");
    EXPECT_EQ(SystemLanguage::Current(), "Hebrew");
    SystemLanguage::SetOverride(std::nullopt);
    // Compares with the real environment instead of a fixed name, so the test holds under whatever
    // locale the machine runs.
    EXPECT_EQ(SystemLanguage::Current(), SystemLanguage::FromEnvironment([](const char* name) -> const char* {
                  return std::getenv(name);
              }));
}
