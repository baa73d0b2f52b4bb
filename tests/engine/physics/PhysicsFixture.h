/*
 * Sets up a small physics world for a test: helpers place boxes and balls in it, Steps advances it
 * by equal time steps, and a recorder component collects the trigger reports that come back.
 * GoogleTest builds a new fixture object for each test, so no objects carry over from one to the
 * next.
 */
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::physics_test {

/// Notes every trigger report with the other collider's object name.
class TriggerRecorder final : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        names.push_back(other.GetGameObject().Name());
        last = &other;
    }
    std::vector<std::string> names;
    // Not owned: usable only while that collider exists, and null until the first report.
    Collider* last = nullptr;
};

class PhysicsFixture : public ::testing::Test {
protected:
    // Must stay first: scene and physics are initialised from it in declaration order, and
    // destruction runs in reverse, so physics goes before world.
    World world;
    Scene& scene = world.CreateScene("Main", 0);
    PhysicsWorld physics{world};

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            physics.Step(0.02f);
        }
    }

    GameObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, bool trigger,
                    Transform* parent = nullptr) {
        GameObject& object = world.CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        auto& collider = object.AddComponent<BoxCollider>();
        collider.SetSize(size);
        collider.SetIsTrigger(trigger);
        return object;
    }

    GameObject& Ball(const std::string& name, const glm::vec3& position, float radius, bool trigger,
                     Transform* parent = nullptr) {
        GameObject& object = world.CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        auto& collider = object.AddComponent<SphereCollider>();
        collider.SetRadius(radius);
        collider.SetIsTrigger(trigger);
        return object;
    }
};

}  // namespace engine::physics_test
