#pragma once

namespace engine {

class Resources;

/// Teaches `resources` to load `AnimationClip` (".anim") and `AnimatorController` (".controller")
/// assets. Controllers load their clips through `resources` as well, so clips are shared through its
/// cache; `resources` must outlive the registration (it owns the loaders).
void RegisterAnimAssetKinds(Resources& resources);

/// Registers the component type "Animator" (scene fields: "controller" as {"resource": path}, "speed").
void RegisterAnimTypes();

}  // namespace engine
