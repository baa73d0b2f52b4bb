// Feeds arbitrary text as an animation clip (".anim") and as an animator controller
// (".controller"): each parser must refuse bad documents with an error line, and what it builds
// must keep the promises the animators rely on (keys and events by time, events within the clip,
// transitions between existing states and triggers).

#include <nlohmann/json.hpp>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "fuzz/FuzzSupport.h"

namespace {

using fuzz::Require;

template <class Keys>
bool ByTime(const Keys& keys) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].time < keys[i - 1].time) {
            return false;
        }
    }
    return true;
}

void CheckClip(const engine::AnimationClip& clip) {
    Require(clip.Length() >= 0.0f);
    Require(ByTime(clip.Events()));
    for (const auto& event : clip.Events()) {
        Require(event.time >= 0.0f && event.time <= clip.Length() && !event.function.empty());
    }
    for (const auto& curve : clip.Curves()) {
        Require(ByTime(curve.positions) && ByTime(curve.rotations));
        for (const float time : {-1.0f, 0.0f, clip.Length() * 0.5f, clip.Length(), clip.Length() + 1.0f}) {
            (void)curve.SamplePosition(time);
            (void)curve.SampleRotation(time);
        }
    }
}

void CheckController(const engine::AnimatorController& controller) {
    const int states = static_cast<int>(controller.States().size());
    const int triggers = static_cast<int>(controller.Triggers().size());
    Require(states > 0);
    Require(controller.DefaultState() >= 0 && controller.DefaultState() < states);
    for (int i = 0; i < states; ++i) {
        const auto& state = controller.States()[static_cast<std::size_t>(i)];
        Require(controller.FindState(state.name) == i);
        Require(state.speed >= 0.0f);
        Require(state.fullPathHash == engine::AnimatorController::StringToHash(state.fullPath));
        for (const auto& transition : controller.TransitionsFrom(i)) {
            Require(transition.from == i);
            Require(transition.to >= 0 && transition.to < states && transition.trigger < triggers);
        }
    }
    for (const auto& transition : controller.AnyStateTransitions()) {
        Require(transition.from == engine::AnimatorTransition::kAnyState);
        Require(transition.to >= 0 && transition.to < states);
        Require(transition.trigger >= 0 && transition.trigger < triggers);
    }
    for (int i = 0; i < triggers; ++i) {
        Require(controller.FindTrigger(controller.Triggers()[static_cast<std::size_t>(i)]) == i);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The files are read the way the loaders read them: the JSON parser first, then the builders.
    const auto document = nlohmann::json::parse(fuzz::AsText(data, size), nullptr, false);
    if (document.is_discarded()) {
        return 0;
    }
    const auto clip = engine::AnimationClip::FromJson(document, "fuzz.anim");
    if (clip) {
        CheckClip(*clip);
    }

    // States may name one clip that exists, "Anim/Clip"; any other path is missing.
    static const auto known = std::make_shared<const engine::AnimationClip>(
        1.0f, true, std::vector<engine::BoneCurve>{}, std::vector<engine::ClipEvent>{});
    const engine::AnimatorController::ClipSource clips =
        [](std::string_view path) -> std::shared_ptr<const engine::AnimationClip> {
        return path == "Anim/Clip" ? known : nullptr;
    };
    const auto controller = engine::AnimatorController::FromJson(document, "fuzz.controller", clips);
    if (controller) {
        CheckController(*controller);
    }
    return 0;
}
