#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/TweenManager.h"
#include "game/GameTypes.h"
#include "game/ui/EventManager.h"

#include <gtest/gtest.h>

#include <string>

namespace game::level_test {

/// A world with physics, tweens and the game's packaged resources, driven one physics step per frame.
class LevelTestWorld : public ::testing::Test {
protected:
    LevelTestWorld() {
        engine::RegisterPhysicsTypes();
        engine::RegisterRenderTypes();
        RegisterGameTypes();
        engine::RegisterSceneAssetKinds(resources);
        engine::RegisterRenderAssetKinds(resources);
        world.GetServices().resources = &resources;
        world.GetServices().tweens = &tweens;
        world.GetServices().physics = &physics;
        loop.AddSystem(physics);
        loop.AddSystem(tweens);
    }
    ~LevelTestWorld() override { Tool::EventManager::ResetForTests(); }

    /// An inactive object carrying a new `T`, so its fields can be set before it wakes.
    template <class T>
    T& Dormant(const std::string& name, engine::Transform* parent = nullptr) {
        auto& object = world.CreateObject(name, parent);
        object.SetActive(false);
        return object.template AddComponent<T>();
    }
    /// Frames of exactly one physics step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame(engine::Time::kFixedDeltaTime);
        }
    }
    [[nodiscard]] double Now() { return world.GetTime().GameTime(); }

    engine::LogCapture capture;
    engine::World world;
    engine::Scene& scene = world.CreateScene("Level", 1);
    engine::FrameLoop loop{world};
    engine::PhysicsWorld physics{world};
    engine::TweenManager tweens;
    engine::Resources resources{std::string(MARBLEMOB_ASSETS) + "/Resources", world.Completions()};
};

}  // namespace game::level_test
