/*
 * Counts down the number on a wall as balls tagged "BodyPart" hit it, and removes the wall at
 * zero. `Awake` copies the scene's number into the running count, and each counted hit lowers it,
 * redraws the text and knocks the ball away.
 */
#include "game/level/NumberWallTirgger.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "game/crowd/BodyPartFly.h"
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/level/KnockOff.h"

#include <string>

namespace game {

void NumberWallTirgger::ReadFields(engine::FieldReader& reader) {
    reader.Read("_text", _text);
    reader.Read("_originNumber", _originNumber);
}

void NumberWallTirgger::SetText(engine::TextMesh* text) {
    _text = engine::Ref<engine::TextMesh>(text);
}

void NumberWallTirgger::Awake() {
    _curNumber = _originNumber;
    _isDeath = false;
    Show();
}

void NumberWallTirgger::Show() {
    if (auto* text = _text.Get()) {
        text->SetText(std::to_string(_curNumber));
    }
}

void NumberWallTirgger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& ball = other.GetGameObject();
    if (!ball.CompareTag("BodyPart") || _isDeath) {
        return;
    }
    const glm::vec3 dir = KnockOffDirection(GetWorld().GetRandom());
    // During invincibility the ball stays and the number holds. The direction is already drawn, so
    // the random sequence moves on regardless.
    if (const auto* crowd = VoxelPlayerMgr::Instance(); crowd != nullptr && crowd->Invincible()) {
        return;
    }
    if (auto* fly = ball.GetComponent<BodyPartFly>()) {
        fly->Remove(ball, dir, false);
    }
    --_curNumber;
    Show();
    if (_curNumber == 0) {
        // Stops further balls from counting below zero while the wall awaits removal.
        _isDeath = true;
        // The trigger's parent goes, taking the whole wall with it; a trigger without a parent
        // removes itself.
        engine::Transform* wall = GetTransform().Parent();
        GetWorld().Destroy(wall != nullptr ? wall->GetGameObject() : GetGameObject());
    }
}

}  // namespace game
