#include "engine/platform/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

std::optional<AppendFile> AppendFile::Open(const std::filesystem::path& file, std::string& error) {
    // O_NOFOLLOW: a symlink in the file's place fails with ELOOP. O_NONBLOCK: a FIFO without a reader
    // fails with ENXIO at once instead of waiting for one; with a reader, fstat below refuses it.
    const int descriptor =
        ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        error = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        error = "it is not a regular file";
        return std::nullopt;
    }
    // Writes to a regular file never block anyway; dropping the flag keeps them plain.
    (void)::fcntl(descriptor, F_SETFL, O_APPEND);
    return AppendFile(descriptor);
}

AppendFile::~AppendFile() {
    if (_descriptor >= 0) {
        ::close(_descriptor);
    }
}

AppendFile::AppendFile(AppendFile&& other) noexcept : _descriptor(std::exchange(other._descriptor, -1)) {
}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
    if (this != &other) {
        if (_descriptor >= 0) {
            ::close(_descriptor);
        }
        _descriptor = std::exchange(other._descriptor, -1);
    }
    return *this;
}

bool AppendFile::Append(std::string_view bytes, std::string& error) {
    while (!bytes.empty()) {
        const auto written = ::write(_descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error = written < 0 ? std::strerror(errno) : "nothing was written";
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace engine
