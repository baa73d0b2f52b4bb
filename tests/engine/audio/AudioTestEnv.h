#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace engine::test {

/// No test may reach the machine's sound card.
inline void UseDummyAudioDriver() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

/// A fresh folder under the system's temporary folder, removed with the object.
class ScratchDir {
public:
    ScratchDir() {
        std::random_device seed;
        _path = std::filesystem::temp_directory_path() / ("marblemob-audio-" + std::to_string(seed()));
        std::filesystem::create_directories(_path);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace engine::test
