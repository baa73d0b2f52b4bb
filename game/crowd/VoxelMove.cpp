/*
 * Moves the crowd each frame: forward by translating its own transform, sideways by easing the
 * local x of _horizontalMoveTr towards _curX. OnIniti puts it at rest, and the first press
 * accepted in OnUpdate starts the run.
 */
#include "game/crowd/VoxelMove.h"

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"

#include <algorithm>

namespace game {

void VoxelMove::ReadFields(engine::FieldReader& reader) {
    reader.Read("_leftBorder", _leftBorder);
    reader.Read("_rightBorder", _rightBorder);
    reader.Read("_verticleSpeed", _verticleSpeed);
    reader.Read("_horizontalSpeed", _horizontalSpeed);
    reader.Read("_lerpSpeed", _lerpSpeed);
    reader.Read("_horizontalMoveTr", _horizontalMoveTr);
}

void VoxelMove::OnIniti() {
    _curX = 0.0f;
    _isStop = true;
    _isOnUi = false;
}

void VoxelMove::OnUpdate(bool isCanControl) {
    auto& world = GetWorld();
    const float dt = world.GetTime().DeltaTime();
    const engine::PointerInput* input = world.GetServices().input;
    if (isCanControl && input != nullptr) {
        const glm::vec3 pointer(input->Position(), 0.0f);
        // A press over the interface still starts the run, but leaves steering off until the next
        // OnIniti.
        if (input->Pressed()) {
            if (_pointerOverUi && _pointerOverUi()) {
                _isOnUi = true;
            }
            // Starting from the press point makes the first travel 0, so the target does not jump
            // from where the last drag ended.
            _lastPos = pointer;
            _isStop = false;
        }
        if (input->Held() && !_isOnUi) {
            _curX = std::clamp(_curX + (pointer.x - _lastPos.x) * dt * _horizontalSpeed, _leftBorder,
                               _rightBorder);
            if (auto* side = _horizontalMoveTr.Get()) {
                glm::vec3 local = side->LocalPosition();
                // At 0.02 s and a _lerpSpeed of 15 this closes 0.3 of the gap; the cap at 1 stops
                // a long frame from overshooting.
                local.x += (_curX - local.x) * std::min(dt * _lerpSpeed, 1.0f);
                local.z = 0.0f;
                side->SetLocalPosition(local);
            }
            _lastPos = pointer;
        }
    }
    // Stands outside the control check, so a started run goes on while control is withheld.
    if (!_isStop) {
        GetTransform().Translate({0.0f, 0.0f, dt * _verticleSpeed});
    }
}

}  // namespace game
