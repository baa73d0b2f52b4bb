#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MainThreadQueue.h"

namespace engine {

/// What a file request delivers: the file's bytes, or an error text that names the file.
struct FileRequestResult {
    std::vector<std::uint8_t> bytes;
    /// Empty when the file was read.
    std::string error;

    [[nodiscard]] bool Ok() const { return error.empty(); }
};

/// Asynchronous reads of the files shipped under one root folder (the game's streaming-assets folder).
/// A request completes on the main thread during a later frame's completion phase, never inside
/// `Request`; the file is read when the request completes, so nothing runs on another thread.
class StreamingAssets {
public:
    using Callback = std::function<void(const FileRequestResult&)>;

    /// Files larger than this are refused rather than read into memory.
    static constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;

    /// `queue` must outlive every request; this object need not (a pending request keeps its own copy
    /// of the root).
    StreamingAssets(std::filesystem::path root, MainThreadQueue& queue);

    /// Reads `relativePath` ("/"-separated, below the root) and hands the result to `callback` in a later
    /// frame. A "file://" location of a file below the root (the absolute, normalised root, "/" and the
    /// relative path, as `RootLocation() + relativePath`) reads that file; one elsewhere is refused. A path
    /// that would leave the root (absolute, or with a ".." segment) is refused: an error line now and an
    /// error result later. A missing or unreadable file gives an error result only; the caller decides how to
    /// report it.
    void Request(std::string_view relativePath, Callback callback);

    [[nodiscard]] const std::filesystem::path& Root() const { return _root; }
    /// "file://" + the absolute, normalised root + "/": a relative path appended to it is a location
    /// that `Request` reads.
    [[nodiscard]] std::string RootLocation() const { return "file://" + _rootPrefix; }

private:
    std::filesystem::path _root;
    /// The absolute, normalised root with a trailing "/".
    std::string _rootPrefix;
    MainThreadQueue& _queue;
};

}  // namespace engine
