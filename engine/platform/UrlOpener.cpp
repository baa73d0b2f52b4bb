/*
 * Judges an address first and launches second: OpenUrl starts nothing unless RefusalReason returns
 * an empty text. The checks go from scheme and length through ASCII spaces and controls to UTF-8
 * decoding and finally the host, which is cut out using the scheme length found at the start. The
 * launcher is a stored function, so the same checks apply whichever one was given at construction.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/platform/ProcessLauncher.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kShownUrlLength = 200;

// Only `text` is folded to lower case, so `prefix` must already be lower case or its capitals
// never match.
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

/// The address as it may appear in a log line: control characters would forge lines of their own,
/// and direction overrides would turn the line around, so a refused address shows ASCII only.
std::string Shown(std::string_view url) {
    std::string shown;
    for (char letter : url.substr(0, kShownUrlLength)) {
        auto code = static_cast<unsigned char>(letter);
        shown += (code < 0x20 || code >= 0x7f) ? '?' : letter;
    }
    if (url.size() > kShownUrlLength) {
        shown += "...";
    }
    return shown;
}

/// Spaces, invisible format characters and direction controls: an address holding one can look like
/// another address to the player (or hide what follows).
bool IsDeceptive(char32_t point) {
    // The ASCII space and controls are not listed because RefusalReason rejects those bytes before
    // any decoding.
    return (point >= 0x80 && point <= 0xA0) || point == 0xAD || point == 0x061C || point == 0x1680 ||
           point == 0x180E || (point >= 0x2000 && point <= 0x200F) || (point >= 0x2028 && point <= 0x202F) ||
           (point >= 0x205F && point <= 0x206F) || point == 0x3000 || point == 0xFEFF ||
           (point >= 0xFFF9 && point <= 0xFFFB) || (point >= 0xE0000 && point <= 0xE007F);
}

/// Empty when `text` is valid UTF-8 without deceptive characters; otherwise why not.
std::string UnicodeRefusal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t point = 0;
        char32_t smallest = 0;
        // 0xC0 and 0xC1 could only begin overlong forms, and bytes above 0xF4 only points beyond
        // 0x10FFFF; like a stray continuation byte, they end in the last branch.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1Fu;
            smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0Fu;
            smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07u;
            smallest = 0x10000;
        } else {
            return "the address is not valid UTF-8";
        }
        // A sequence cut off by the end of the text must be caught here, before the loop below
        // reads its continuation bytes.
        if (i + length > text.size()) {
            return "the address is not valid UTF-8";
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                return "the address is not valid UTF-8";
            }
            // Each continuation byte adds six bits: E2 80 AE goes from 0x2 to 0x80 to 0x202E,
            // which IsDeceptive then refuses.
            point = (point << 6) | (next & 0x3Fu);
        }
        // Overlong forms fail on `smallest`: E0 80 AF decodes to 0x2F, below the 0x800 that three
        // bytes must reach.
        if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return "the address is not valid UTF-8";
        }
        if (IsDeceptive(point)) {
            return "the address holds an invisible, space or direction character";
        }
        i += length;
    }
    return {};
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
    // Bytes from 0x80 up pass this loop and are left to UnicodeRefusal.
    for (char letter : url) {
        auto code = static_cast<unsigned char>(letter);
        if (code <= 0x20 || code == 0x7f) {
            return "the address holds a space or a control character";
        }
    }
    if (auto reason = UnicodeRefusal(url.substr(schemeLength)); !reason.empty()) {
        return reason;
    }
    // The host is what follows the last '@' of the part before the path, without the port.
    const auto authorityEnd = std::min(url.find_first_of("/?#", schemeLength), url.size());
    std::string_view host = url.substr(schemeLength, authorityEnd - schemeLength);
    if (const auto at = host.rfind('@'); at != std::string_view::npos) {
        host.remove_prefix(at + 1);
    }
    // A bracketed IPv6 host has colons of its own, so it is not cut at the first one.
    if (!host.empty() && host.front() != '[') {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty() || host == "[]") {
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
    // The address is a single argument, and having passed the scheme check it cannot begin with
    // "-" and be taken for an option.
    std::vector<std::string> argv{"xdg-open", std::string(url)};
    std::string error;
    // Calling an empty std::function would throw, so that case is tested first and reported as a
    // failed start.
    if (!_launcher || !_launcher(argv, error)) {
        Log::Error("Cannot open \"{}\": xdg-open did not start ({})", Shown(url), error);
        return false;
    }
    return true;
}

}  // namespace engine
