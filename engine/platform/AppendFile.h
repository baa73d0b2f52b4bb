#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A record file the game appends lines to (event reports and the like), opened so that what lies at
/// its path cannot take the process anywhere it should not go: a symlink is refused (nothing is
/// written through it to its target), and so is anything but a regular file (a FIFO would block the
/// open or every write; a device would take the lines). The file is created (mode 0600) when missing.
class AppendFile {
public:
    /// The opened file, or none with `error` saying why.
    [[nodiscard]] static std::optional<AppendFile> Open(const std::filesystem::path& file,
                                                        std::string& error);

    ~AppendFile();
    AppendFile(AppendFile&& other) noexcept;
    AppendFile& operator=(AppendFile&& other) noexcept;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    /// Appends all of `bytes` at the end of the file; false with `error` set when the system refused.
    bool Append(std::string_view bytes, std::string& error);

private:
    explicit AppendFile(int descriptor) : _descriptor(descriptor) {}

    int _descriptor = -1;
};

}  // namespace engine
