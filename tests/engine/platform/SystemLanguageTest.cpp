/*
 * Checks how a language code is derived in two steps: ParseLocale cuts it out of a locale name,
 * and the constructor picks which environment variable supplies that name. An empty code means
 * that no language was found.
 */
#include <gtest/gtest.h>

#include "engine/platform/SystemLanguage.h"

namespace engine {
namespace {

TEST(SystemLanguage, ParsesTheLanguagePartOfLocaleNames) {
    struct Case {
        const char* locale;
        const char* code;
    };
    // Two or three letters before "_", "-", "." or "@" make a code, in lower case: "FR_fr" gives
    // "fr", while "e" and "english" give nothing.
    for (auto [locale, code] :
         {Case{"zh_CN.UTF-8", "zh"}, Case{"zh_TW.Big5", "zh"}, Case{"zh_HK", "zh"}, Case{"ja_JP.eucJP", "ja"},
          Case{"en_US@euro", "en"}, Case{"sr@latin", "sr"}, Case{"pt-BR", "pt"}, Case{"FR_fr", "fr"},
          Case{"fil_PH", "fil"}, Case{"de", "de"}, Case{"C", ""}, Case{"C.UTF-8", ""}, Case{"POSIX", ""},
          Case{"", ""}, Case{"e", ""}, Case{"english", ""}, Case{"1a_XX", ""}, Case{"_US", ""}}) {
        EXPECT_EQ(SystemLanguage::ParseLocale(locale), code) << locale;
    }
}

TEST(SystemLanguage, FirstVariableSetWinsEvenWhenItNamesNoLanguage) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* code;
    };
    // An empty value counts as unset and passes the choice on; "C" is set, so it ends the search
    // with no language although LANG names Chinese.
    for (auto [lcAll, lcMessages, lang, code] :
         {Case{"ja_JP.UTF-8", "zh_CN.UTF-8", "en_US.UTF-8", "ja"},
          Case{"", "zh_CN.UTF-8", "en_US.UTF-8", "zh"}, Case{"", "", "zh_TW.UTF-8", "zh"},
          Case{"C", "", "zh_CN.UTF-8", ""}, Case{"", "POSIX", "ja_JP", ""}, Case{"", "", "", ""}}) {
        SystemLanguage language(
            Environment::FromMap({{"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang}}));
        EXPECT_EQ(language.Code(), code) << lcAll << "|" << lcMessages << "|" << lang;
    }
}

}  // namespace
}  // namespace engine
