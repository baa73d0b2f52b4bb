#pragma once

#include <glm/vec3.hpp>
#include <functional>

namespace engine {
class World;
}

/// Reports where the primary pointer touches the ground (the layer "Ground") and its raw screen
/// positions. Its owner calls `OnUpdate` every frame; each callback is skipped when it is not set.
class InputCtrl {
public:
    InputCtrl(std::function<void(const glm::vec3&)> touchDownAction, std::function<void()> touchUpAction);

    void InitiHandler(std::function<void(const glm::vec3&)> downAction,
                      std::function<void(const glm::vec3&)> moveAction, std::function<void()> upAction);

    /// Reads the pointer of `world` and casts from its main camera, at most 1000 units.
    void OnUpdate(engine::World& world);

private:
    void TouchGround(engine::World& world, const glm::vec3& screen) const;

    std::function<void(const glm::vec3&)> _touchDownAction;
    std::function<void()> _touchUpAction;
    std::function<void(const glm::vec3&)> _handlerDownAction;
    std::function<void(const glm::vec3&)> _handlerMoveAction;
    std::function<void()> _handlerUpAction;
};
