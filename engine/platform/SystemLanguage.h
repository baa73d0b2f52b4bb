#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Environment.h"

namespace engine {

/// The user's language as the process environment states it, the way POSIX programs choose the
/// language of their messages: `LC_ALL`, then `LC_MESSAGES`, then `LANG`; the first one set wins.
class SystemLanguage {
public:
    explicit SystemLanguage(Environment environment) : _environment(std::move(environment)) {}

    /// The lower-case language code ("zh", "ja", "en", ...), or empty when the environment names no
    /// language ("C", "POSIX", nothing set, or a value that is not a locale name). Reads the
    /// environment at each call.
    [[nodiscard]] std::string Code() const;

    /// The language code of one locale name such as "zh_TW.UTF-8", "ja_JP", "sr@latin" or "en-US";
    /// empty for "C", "POSIX" and anything whose language part is not two or three letters.
    [[nodiscard]] static std::string ParseLocale(std::string_view locale);

private:
    Environment _environment;
};

}  // namespace engine
