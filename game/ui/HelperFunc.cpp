/*
 * Resolves child paths to objects or components and resets transforms under a new parent. The
 * lookups all go through the private Find, which accepts a null start, and the GameObject
 * overloads forward to the Transform ones. A null start therefore takes the same path as a missing
 * child: one log line and a null result, which callers must check.
 */
#include "game/ui/HelperFunc.h"

#include "engine/ui/Image.h"
#include "game/ui/UIText.h"

namespace game {

engine::Transform* HelperFunc::Find(const engine::Transform* from, std::string_view path) {
    return from != nullptr ? from->Find(path) : nullptr;
}

engine::GameObject* HelperFunc::FindGo(const engine::Transform* tr, std::string_view goName) {
    engine::Transform* found = Find(tr, goName);
    if (found == nullptr) {
        engine::Log::Warning("cann't find go, name={} ", goName);
        return nullptr;
    }
    return &found->GetGameObject();
}

engine::GameObject* HelperFunc::FindGo(const engine::GameObject* go, std::string_view goName) {
    return FindGo(go != nullptr ? &go->GetTransform() : nullptr, goName);
}

UIText* HelperFunc::FindText(const engine::Transform* tr, std::string_view textName) {
    engine::Transform* found = Find(tr, textName);
    // A missing child and a child without the component both leave null here, so one check and one
    // message cover both cases.
    UIText* text = found != nullptr ? found->GetGameObject().GetComponent<UIText>() : nullptr;
    if (text == nullptr) {
        engine::Log::Error("cann't find UIText, textName={} ", textName);
    }
    return text;
}

UIText* HelperFunc::FindText(const engine::GameObject* go, std::string_view textName) {
    return FindText(go != nullptr ? &go->GetTransform() : nullptr, textName);
}

engine::ui::Image* HelperFunc::FindImage(const engine::Transform* tr, std::string_view imgName) {
    engine::Transform* found = Find(tr, imgName);
    auto* image = found != nullptr ? found->GetGameObject().GetComponent<engine::ui::Image>() : nullptr;
    if (image == nullptr) {
        engine::Log::Error("cann't find Image, imgName={} ", imgName);
    }
    return image;
}

engine::ui::Image* HelperFunc::FindImage(const engine::GameObject* go, std::string_view imgName) {
    return FindImage(go != nullptr ? &go->GetTransform() : nullptr, imgName);
}

void HelperFunc::InitLocalTrans(engine::GameObject* go, engine::Transform* parent) {
    if (go == nullptr) {
        return;
    }
    engine::Transform& transform = go->GetTransform();
    transform.SetParent(parent, false);
    // The pose is set after parenting because it is relative to the new parent. The quaternion
    // lists w first, so 1, 0, 0, 0 is the identity.
    transform.SetLocalPose(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f));
}

void HelperFunc::InitTrans(engine::GameObject* go, engine::Transform* parent) {
    if (go == nullptr) {
        return;
    }
    engine::Transform& transform = go->GetTransform();
    transform.SetParent(parent, false);
    // World position and rotation must follow SetParent, since a change of parent would move the
    // object again. The scale below is local, so scaling of the parent still applies.
    transform.SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
}

}  // namespace game
