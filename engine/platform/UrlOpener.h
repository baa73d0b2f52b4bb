#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Opens web addresses in the user's browser through `xdg-open`.
class UrlOpener {
public:
    /// Starts the program `argv[0]` with the arguments `argv`, without a shell. Returns true when it
    /// started; otherwise false with `error` set.
    using Launcher = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

    /// Launches `xdg-open` as a detached process (ProcessLauncher::StartDetached).
    UrlOpener();
    /// Uses `launcher` instead, so that tests can see the command without starting a browser.
    explicit UrlOpener(Launcher launcher);

    /// Opens `url` when it is an http:// or https:// address (scheme in any case, with a host, no
    /// spaces or control characters, at most kMaxUrlLength bytes). Anything else is refused with an
    /// error line. Returns true when the browser launcher was started; it does not wait for the page.
    bool OpenUrl(std::string_view url);

    /// Empty when `url` may be opened; otherwise why not.
    [[nodiscard]] static std::string RefusalReason(std::string_view url);

    static constexpr std::size_t kMaxUrlLength = 8192;

private:
    Launcher _launcher;
};

}  // namespace engine
