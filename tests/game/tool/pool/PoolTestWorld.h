#pragma once

#include "engine/core/FieldReader.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/scene/Prefab.h"
#include "game/tool/loader/AssetManager.h"
#include "game/tool/pool/PoolTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace game::pool_test {

/// Stands in for a particle emitter: what the pools read of one.
class PoolTestEmitter final : public engine::Component {
public:
    float duration = 0.0f;
    float startLifetime = 0.0f;
    void ReadFields(engine::FieldReader& reader) override {
        reader.Read("duration", duration);
        reader.Read("startLifetime", startLifetime);
    }
};

/// A world with the pool templates as its resources and an asset loader in its main scene.
class PoolTestWorld : public ::testing::Test {
protected:
    PoolTestWorld() {
        RegisterPoolTypes();
        engine::TypeRegistry::Global().Register<PoolTestEmitter>("PoolTestEmitter");
        engine::RegisterSceneAssetKinds(resources);
        world.GetServices().resources = &resources;
        world.CreateObject("AssetManager").AddComponent<AssetManager>();
    }
    ~PoolTestWorld() override { AssetManager::Clear(); }

    /// An inactive object carrying a new `T`, so its fields can be set before it wakes.
    template <class T>
    T& Dormant(const std::string& name) {
        auto& object = world.CreateObject(name);
        object.SetActive(false);
        return object.AddComponent<T>();
    }
    void Frames(int count, float seconds = 0.25f) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame(seconds);
        }
    }
    std::shared_ptr<engine::Prefab> Template(const std::string& path) {
        return resources.Load<engine::Prefab>(path);
    }

    engine::World world;
    engine::FrameLoop loop{world};
    engine::Scene& scene = world.CreateScene("Main", 0);
    engine::Resources resources{std::string(MARBLEMOB_TEST_ASSETS) + "/Resources/PoolTest",
                                world.Completions()};
};

}  // namespace game::pool_test
