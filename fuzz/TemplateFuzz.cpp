// Feeds arbitrary text as a template (".prefab") and copies what parses into a headless engine with
// every engine and game component type known, as the game does when it instantiates a template:
// the component fields are read from the text then, so bad values must be refused there, and a copy
// destroyed again must leave nothing behind.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Prefab.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameTypes.h"

namespace {

using fuzz::Require;

const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "marblemob-template-fuzz-XXXXXX").string();
        Require(mkdtemp(pattern.data()) != nullptr);
        return std::filesystem::path(pattern);
    }();
    return folder;
}

std::unique_ptr<engine::Engine>& TheEngine() {
    static std::unique_ptr<engine::Engine> engine;
    return engine;
}

void ShutDown() {
    TheEngine().reset();
    std::error_code error;
    std::filesystem::remove_all(DataFolder(), error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzz::QuietLogs();
    engine::EngineConfig config;
    config.assetsRoot = MARBLEMOB_ASSETS;
    config.dataDir = DataFolder();
    config.headless = true;
    TheEngine() = engine::Engine::Create(std::move(config));
    Require(TheEngine() != nullptr);
    game::RegisterGameTypes();
    TheEngine()->GetWorld().CreateScene("Fuzz");
    TheEngine()->RunFrame(1.0f / 60.0f);
    std::atexit(ShutDown);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto prefab = engine::Prefab::Parse(fuzz::AsText(data, size), "fuzz.prefab");
    if (!prefab) {
        return 0;
    }
    auto& engine = *TheEngine();
    auto& world = engine.GetWorld();
    const std::size_t before = world.ObjectCount();
    engine::GameObject* copy = engine::Instantiate(*prefab, world);
    Require(copy != nullptr);
    Require(copy->Name().ends_with(engine::CloneSuffix));
    Require(world.ObjectCount() >= before + prefab->Document().ObjectCount());
    world.Destroy(*copy);
    engine.RunFrame(1.0f / 60.0f);
    Require(world.ObjectCount() == before);
    return 0;
}
