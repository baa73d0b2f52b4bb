/*
 * Reduces the first non-empty locale variable to a bare lower-case code. A value that is set but
 * names no language still ends the search: LC_ALL=C gives an empty result even when LANG=ja_JP.
 */
#include "engine/platform/SystemLanguage.h"

namespace engine {

std::string SystemLanguage::Code() const {
    for (std::string_view name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        auto value = _environment.Get(name);
        if (!value.empty()) {
            return ParseLocale(value);
        }
    }
    return {};
}

std::string SystemLanguage::ParseLocale(std::string_view locale) {
    // Without a separator the whole text is taken, so "ja" stays "ja".
    auto language = locale.substr(0, locale.find_first_of("_.@-"));
    if (language.size() < 2 || language.size() > 3) {
        return {};  // "C" and "POSIX" among them
    }
    std::string code;
    for (char letter : language) {
        bool upper = letter >= 'A' && letter <= 'Z';
        bool lower = letter >= 'a' && letter <= 'z';
        if (!upper && !lower) {
            return {};
        }
        code += upper ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
    return code;
}

}  // namespace engine
