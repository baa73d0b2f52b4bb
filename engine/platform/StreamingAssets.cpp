#include "engine/platform/StreamingAssets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

/// Empty when `relativePath` stays below the root; otherwise why it does not.
std::string EscapeReason(std::string_view relativePath) {
    if (relativePath.empty()) {
        return "the path is empty";
    }
    if (relativePath.front() == '/') {
        return "the path is absolute";
    }
    if (relativePath.find('\0') != std::string_view::npos) {
        return "the path holds a NUL character";
    }
    std::size_t start = 0;
    while (start <= relativePath.size()) {
        auto end = relativePath.find('/', start);
        if (end == std::string_view::npos) {
            end = relativePath.size();
        }
        if (relativePath.substr(start, end - start) == "..") {
            return "the path leaves the folder through \"..\"";
        }
        start = end + 1;
    }
    return {};
}

constexpr std::string_view kFileScheme = "file://";

/// The part of `location` below `root` when it is a "file://" location of a file there, as the game's
/// streaming-path helper builds it; `location` itself otherwise. A "file://" location outside the root
/// gives an empty text, which is then refused.
std::string_view BelowRoot(std::string_view location, const std::string& rootPrefix) {
    if (!location.starts_with(kFileScheme)) {
        return location;
    }
    const std::string_view path = location.substr(kFileScheme.size());
    if (!path.starts_with(rootPrefix)) {
        return {};
    }
    return path.substr(rootPrefix.size());
}

std::string SystemError(int number) {
    return std::strerror(number);
}

/// True when `real`, a path with no links left, lies inside `root` once its links are resolved.
bool IsInside(const std::filesystem::path& real, const std::filesystem::path& root) {
    std::error_code error;
    const auto realRoot = std::filesystem::canonical(root, error);
    if (error) {
        return false;
    }
    const auto [rootEnd, at] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    return rootEnd == realRoot.end();
}

FileRequestResult ReadWholeFile(const std::filesystem::path& root, const std::filesystem::path& file) {
    FileRequestResult result;
    auto shownName = Printable(file.string());
    // A link inside the folder may point anywhere on the disk: the file is read where it really lies,
    // and only when that is inside the folder. A missing file keeps its own error from open().
    std::error_code resolveError;
    auto real = std::filesystem::canonical(file, resolveError);
    if (!resolveError && !IsInside(real, root)) {
        result.error =
            fmt::format("Refused to read \"{}\": it links to a file outside the streaming assets", shownName);
        return result;
    }
    const auto& opened = resolveError ? file : real;
    int descriptor =
        ::open(opened.c_str(),
               O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);  // a FIFO must not block the frame
    if (descriptor < 0) {
        result.error = fmt::format("Cannot read \"{}\": {}", shownName, SystemError(errno));
        return result;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.error = fmt::format("Cannot read \"{}\": it is not a regular file", shownName);
    } else if (static_cast<std::uintmax_t>(info.st_size) > StreamingAssets::kMaxFileBytes) {
        result.error = fmt::format("Cannot read \"{}\": {} bytes is more than the {} allowed", shownName,
                                   info.st_size, StreamingAssets::kMaxFileBytes);
    } else {
        result.bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < result.bytes.size()) {
            auto got = ::read(descriptor, result.bytes.data() + done, result.bytes.size() - done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                result.error = fmt::format("Cannot read \"{}\": {}", shownName, SystemError(errno));
                break;
            }
            if (got == 0) {
                break;  // the file shrank while being read: deliver what it holds now
            }
            done += static_cast<std::size_t>(got);
        }
        result.bytes.resize(done);
    }
    ::close(descriptor);
    if (!result.Ok()) {
        result.bytes.clear();
    }
    return result;
}

}  // namespace

StreamingAssets::StreamingAssets(std::filesystem::path root, MainThreadQueue& queue)
    : _root(std::move(root)), _queue(queue) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(_root, error);
    _rootPrefix = (error ? _root : absolute).lexically_normal().generic_string();
    if (!_rootPrefix.ends_with('/')) {
        _rootPrefix += '/';
    }
}

void StreamingAssets::Request(std::string_view relativePath, Callback callback) {
    assert(callback && "a file request needs a callback");
    if (!callback) {
        return;
    }
    const std::string_view below = BelowRoot(relativePath, _rootPrefix);
    auto escape = below.empty() && relativePath.starts_with(kFileScheme)
                      ? std::string("the location is outside the streaming-assets folder")
                      : EscapeReason(below);
    if (!escape.empty()) {
        auto error = fmt::format("Refused to read \"{}\" from the streaming assets: {}",
                                 Printable(relativePath), escape);
        Log::Error(error);
        _queue.Post([callback = std::move(callback), error = std::move(error)] {
            callback(FileRequestResult{.bytes = {}, .error = error});
        });
        return;
    }
    _queue.Post([callback = std::move(callback), root = _root, file = _root / below] {
        callback(ReadWholeFile(root, file));
    });
}

}  // namespace engine
