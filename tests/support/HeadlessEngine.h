#pragma once

#include "engine/app/Engine.h"
#include "engine/input/ScriptedPointerBackend.h"

#include <filesystem>
#include <memory>

namespace testing_support {

/// A headless engine on the shipped assets, keeping its preferences in `dataDir`, steered by a
/// scripted pointer (left in `pointer`). Fields of `config` other than those are kept; null when the
/// engine cannot be made.
inline std::unique_ptr<engine::Engine> CreateHeadlessEngine(const std::filesystem::path& dataDir,
                                                            engine::ScriptedPointerBackend*& pointer,
                                                            engine::EngineConfig config = {}) {
    config.assetsRoot = MARBLEMOB_ASSETS;
    config.dataDir = dataDir;
    config.headless = true;
    auto backend = std::make_unique<engine::ScriptedPointerBackend>();
    pointer = backend.get();
    config.pointerBackend = std::move(backend);
    return engine::Engine::Create(std::move(config));
}

}  // namespace testing_support
