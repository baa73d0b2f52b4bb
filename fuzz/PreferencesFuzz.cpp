// Writes arbitrary bytes as the preferences file and opens the store on it, as the game does at
// start-up. A damaged or foreign file must be moved aside or left alone with an error line, never
// crash the store; and a change the store says reached the file must be there when it opens again.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Preferences.h"
#include "fuzz/FuzzSupport.h"

namespace {

using fuzz::Require;

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        // SQLite syncs the file at every close: in memory (/dev/shm) that costs nothing, on a disk it
        // slows the run twentyfold. TMPDIR, when set, still decides.
        std::error_code error;
        const bool memory =
            std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", error);
        const auto parent =
            memory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        std::string pattern = (parent / "marblemob-prefs-fuzz-XXXXXX").string();
        Require(mkdtemp(pattern.data()) != nullptr);
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void EmptyFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        std::filesystem::remove_all(entry.path());
    }
}

void RemoveFolder() {
    std::error_code error;
    std::filesystem::remove_all(Folder(), error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzz::QuietLogs();
    (void)Folder();
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EmptyFolder();
    const auto file = Folder() / "preferences.db";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        Require(out.good());
    }
    bool saved = false;
    {
        engine::Preferences preferences(file);
        // Keys the game reads at start-up, of both kinds.
        (void)preferences.GetString("StoreData");
        (void)preferences.GetInt("Level", 1);
        (void)preferences.HasKey("Coin");
        saved = preferences.SetInt("fuzz.check", 7);
        Require(preferences.GetInt("fuzz.check") == 7);
        Require(!saved || preferences.IsPersistent());
    }
    if (saved) {
        const engine::Preferences reopened(file);
        Require(reopened.IsPersistent());
        Require(reopened.GetInt("fuzz.check") == 7);
    }
    EmptyFolder();
    return 0;
}
