// Durable preference writes: each Set is a committed, synced transaction before it returns, so its
// cost is the disk's sync time. Put TMPDIR on the disk that holds the user's data folder to measure it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/Preferences.h"

namespace {

class ScratchFolder {
public:
    ScratchFolder() {
        auto pattern = (std::filesystem::temp_directory_path() / "marblemob-prefs-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            _path = pattern;
        }
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] std::filesystem::path File() const { return _path / "prefs.sqlite3"; }

private:
    std::filesystem::path _path;
};

void SetIntDistinctKeys(benchmark::State& state) {
    ScratchFolder folder;
    engine::Preferences prefs(folder.File());
    if (!prefs.IsPersistent()) {
        state.SkipWithError("the preferences file could not be opened");
        return;
    }
    int next = 0;
    for (auto _ : state) {
        if (!prefs.SetInt("Key" + std::to_string(next), next)) {
            state.SkipWithError("a write failed");
            break;
        }
        ++next;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SetIntDistinctKeys)->UseRealTime();

void SetIntOneKey(benchmark::State& state) {
    ScratchFolder folder;
    engine::Preferences prefs(folder.File());
    if (!prefs.IsPersistent()) {
        state.SkipWithError("the preferences file could not be opened");
        return;
    }
    int coin = 0;
    for (auto _ : state) {
        if (!prefs.SetInt("KeyCoin", ++coin)) {
            state.SkipWithError("a write failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SetIntOneKey)->UseRealTime();

// Reads come from memory; this shows what a Get costs next to a Set.
void GetIntAmongManyKeys(benchmark::State& state) {
    ScratchFolder folder;
    engine::Preferences prefs(folder.File());
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) {
        keys.push_back("Key" + std::to_string(i));
        prefs.SetInt(keys.back(), i);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs.GetInt(keys[next], -1));
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GetIntAmongManyKeys);

}  // namespace
