/*
 * Connects animation to the engine's two registries, so that file extensions lead to loader
 * functions and a component name leads to its class.
 */
#include "engine/anim/AnimAssetKinds.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAnimAssetKinds(Resources& resources) {
    resources.RegisterKind<AnimationClip>({".anim"}, [](const std::filesystem::path& file) {
        return std::shared_ptr<Asset>(AnimationClip::LoadFile(file));
    });
    resources.RegisterKind<AnimatorController>(
        {".controller"}, [&resources](const std::filesystem::path& file) {
            // A controller names its clips by path, and this callback resolves them. Loading a
            // controller can therefore call `Load` again on the same `resources` before the outer
            // load is done.
            const AnimatorController::ClipSource clips = [&resources](std::string_view path) {
                return std::shared_ptr<const AnimationClip>(resources.Load<AnimationClip>(path));
            };
            return std::shared_ptr<Asset>(AnimatorController::LoadFile(file, clips));
        });
}

void RegisterAnimTypes() {
    TypeRegistry::Global().Register<Animator>("Animator");
}

}  // namespace engine
