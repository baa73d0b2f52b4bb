#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/platform/ProcessLauncher.h"

namespace engine {
namespace {

constexpr std::size_t kShownUrlLength = 200;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char letter = text[i];
        if (letter >= 'A' && letter <= 'Z') {
            letter = static_cast<char>(letter - 'A' + 'a');
        }
        if (letter != prefix[i]) {
            return false;
        }
    }
    return true;
}

/// The address as it may appear in a log line: control characters would forge lines of their own.
std::string Shown(std::string_view url) {
    std::string shown;
    for (char letter : url.substr(0, kShownUrlLength)) {
        auto code = static_cast<unsigned char>(letter);
        shown += (code < 0x20 || code == 0x7f) ? '?' : letter;
    }
    if (url.size() > kShownUrlLength) {
        shown += "...";
    }
    return shown;
}

}  // namespace

UrlOpener::UrlOpener()
    : _launcher([](const std::vector<std::string>& argv, std::string& error) {
          return ProcessLauncher::StartDetached(argv, error);
      }) {
}

UrlOpener::UrlOpener(Launcher launcher) : _launcher(std::move(launcher)) {
}

std::string UrlOpener::RefusalReason(std::string_view url) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return "only http:// and https:// addresses are opened";
    }
    if (url.size() > kMaxUrlLength) {
        return "the address is too long";
    }
    for (char letter : url) {
        auto code = static_cast<unsigned char>(letter);
        if (code <= 0x20 || code == 0x7f) {
            return "the address holds a space or a control character";
        }
    }
    if (url.size() == schemeLength || url.find_first_of("/?#", schemeLength) == schemeLength) {
        return "the address has no host";
    }
    return {};
}

bool UrlOpener::OpenUrl(std::string_view url) {
    auto refusal = RefusalReason(url);
    if (!refusal.empty()) {
        Log::Error("Refused to open \"{}\": {}", Shown(url), refusal);
        return false;
    }
    std::vector<std::string> argv{"xdg-open", std::string(url)};
    std::string error;
    if (!_launcher || !_launcher(argv, error)) {
        Log::Error("Cannot open \"{}\": xdg-open did not start ({})", Shown(url), error);
        return false;
    }
    return true;
}

}  // namespace engine
