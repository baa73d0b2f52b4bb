/*
 * Turns the state of the world's pointer into callbacks, once per `OnUpdate`. One pair, given at
 * construction, reports the ground point under the pointer and the release; the other three, set
 * through `InitiHandler`, follow the press, the drag and the release in raw screen positions.
 * `TouchGround` links the two spaces by casting a ray from the main camera through the pointer's
 * pixel. Apart from the callbacks, nothing is remembered between frames.
 */
#include "game/control/InputCtrl.h"

#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <utility>

InputCtrl::InputCtrl(std::function<void(const glm::vec3&)> touchDownAction,
                     std::function<void()> touchUpAction)
    : _touchDownAction(std::move(touchDownAction)), _touchUpAction(std::move(touchUpAction)) {
}

void InputCtrl::InitiHandler(std::function<void(const glm::vec3&)> downAction,
                             std::function<void(const glm::vec3&)> moveAction,
                             std::function<void()> upAction) {
    _handlerDownAction = std::move(downAction);
    _handlerMoveAction = std::move(moveAction);
    _handlerUpAction = std::move(upAction);
}

void InputCtrl::OnUpdate(engine::World& world) {
    const engine::PointerInput* input = world.GetServices().input;
    if (input == nullptr) {
        return;
    }
    const glm::vec3 screen(input->Position(), 0.0f);
    if (input->Pressed()) {
        if (_handlerDownAction) {
            _handlerDownAction(screen);
        }
        TouchGround(world, screen);
    }
    // `Pressed` counts here too, so in the press frame the move handler runs after the down
    // handler, with the same position.
    if (input->Held() || input->Pressed()) {
        if (_handlerMoveAction) {
            _handlerMoveAction(screen);
        }
        TouchGround(world, screen);
    }
    if (input->Released()) {
        if (_touchUpAction) {
            _touchUpAction();
        }
        if (_handlerUpAction) {
            _handlerUpAction();
        }
    }
}

void InputCtrl::TouchGround(engine::World& world, const glm::vec3& screen) const {
    const auto& services = world.GetServices();
    engine::Camera* camera = engine::Camera::Main(world);
    // The size checks guard the divisions below, and without a ground callback the matrix inverse
    // and the cast are skipped.
    if (!_touchDownAction || camera == nullptr || services.physics == nullptr || services.screenWidth <= 0 ||
        services.screenHeight <= 0) {
        return;
    }
    // The pointer's pixel (origin bottom-left) through the camera's near and far planes.
    const float ndcX = screen.x / static_cast<float>(services.screenWidth) * 2.0f - 1.0f;
    // Pixels map to [-1, 1]: on a screen 1000 pixels high, y = 250 gives 250 / 1000 * 2 - 1 =
    // -0.5.
    const float ndcY = screen.y / static_cast<float>(services.screenHeight) * 2.0f - 1.0f;
    const glm::mat4 inverse = glm::inverse(camera->ProjectionMatrix() * camera->ViewMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(ndcX, ndcY, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndcX, ndcY, 1.0f, 1.0f);
    // The inverse projection can leave a w other than 1, so dividing by it is what yields world
    // positions.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    const glm::vec3 origin(nearPoint);
    engine::RaycastHit hit;
    if (services.physics->Raycast(origin, glm::vec3(farPoint) - origin, hit, 1000.0f,
                                  engine::LayerMask::GetMask({"Ground"}))) {
        _touchDownAction(hit.point);
    }
}
