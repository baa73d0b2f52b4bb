#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

namespace engine {

/// A world with one object and the tween system in its frame loop. Frames default to 1/8 s, a binary
/// fraction, so that tween times add up exactly.
class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.125f;

    TweenFixture() { loop.AddSystem(tweens); }

    void Frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame(seconds);
        }
    }
    /// Seconds of game time, as a float for comparisons.
    [[nodiscard]] float Now() { return static_cast<float>(world.GetTime().GameTime()); }

    World world;
    FrameLoop loop{world};
    TweenManager tweens;
    Scene& scene = world.CreateScene("Main", 0);
    GameObject& object = world.CreateObject("Target");
    Transform& target = object.GetTransform();
};

}  // namespace engine
