/*
 * Changes the crowd's size when the crowd enters a door, and shows the operation on the door's
 * label. `Awake` finds the label and `Start` writes it, so an operation given through `Set` before
 * `Start` is the one shown. On contact the door turns its operation into a number of members to
 * add or remove, then leaves its z with the crowd, which is how a neighbouring door knows to stay
 * idle.
 */
#include "game/level/MathDoor.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/level/CrowdContact.h"

#include <algorithm>
#include <cmath>

namespace game {

std::string MathDoor::Sign(MathOperate operate) {
    switch (operate) {
        case MathOperate::加法:
            return "+";
        case MathOperate::减法:
            return "-";
        case MathOperate::乘法:
            return "x";
        case MathOperate::除法:
            return "÷";
    }
    return {};
}

int MathDoor::Apply(MathOperate operate, int value, int count) {
    switch (operate) {
        case MathOperate::加法:
            return count + value;
        case MathOperate::减法:
            // Takes away no more than there is: 5 minus 8 gives 0, not -3.
            return count - std::min(count, value);
        case MathOperate::乘法:
            return count * value;
        case MathOperate::除法:
            return value == 0 ? count : count / value;
    }
    return count;
}

void MathDoor::ReadFields(engine::FieldReader& reader) {
    reader.Read("_value", _value);
    reader.Read("_curMathOperate", _curMathOperate);
}

void MathDoor::Set(MathOperate operate, int value) {
    _curMathOperate = operate;
    _value = value;
}

void MathDoor::Awake() {
    if (engine::Transform* count = GetTransform().Find("Count")) {
        _text = engine::Ref<engine::TextMesh>(
            count->GetGameObject().GetComponentInChildren<engine::TextMesh>(true));
    }
}

void MathDoor::Start() {
    const std::string sign = Sign(_curMathOperate);
    // With no "Count" child, no text mesh in it or an unknown operation, the label keeps its text.
    if (auto* text = _text.Get(); text != nullptr && !sign.empty()) {
        text->SetText(sign + std::to_string(_value));
    }
}

void MathDoor::OnTriggerEnter(engine::Collider& other) {
    VoxelPlayerMgr* crowd = CrowdOf(other);
    if (crowd == nullptr || _spent) {
        return;
    }
    const float z = GetTransform().Position().z;
    // The crowd holds the z of the last door used. After a door at 40, one at 41 does nothing and
    // one at 43 fires.
    if (std::abs(z - crowd->TriggerZ()) <= 2.0f) {
        return;
    }
    VoxelPlayerMgr& single = *VoxelPlayerMgr::Instance();
    const int n = crowd->Count();
    const int v = _value;
    switch (_curMathOperate) {
        case MathOperate::加法:
            single.Add(v);
            break;
        case MathOperate::减法:
            // An invincible crowd loses nothing at a minus or divide door, yet the door is used
            // up.
            if (!crowd->Invincible()) {
                single.Sub(std::min(n, v));
            }
            break;
        case MathOperate::乘法:
            // Only the difference is added: 10 members times 3 adds 20.
            single.Add(n * v - n);
            break;
        case MathOperate::除法:
            if (!crowd->Invincible() && v != 0) {
                // Integer division rounds the remaining count down: 10 divided by 3 removes 7 and
                // leaves 3.
                single.Sub(n - n / v);
            }
            break;
    }
    // Spent at once: the object goes only at the end of the frame, and a second contact in the same
    // step must not fire it again.
    _spent = true;
    GetWorld().Destroy(GetGameObject());
    crowd->SetTriggerZ(z);
}

}  // namespace game
