/*
 * Fills a new, active scene from a single template, in place of the main scene that BootGame would
 * otherwise load.
 */
#include "apps/marblemob/Tuning.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/scene/Prefab.h"

namespace marblemob {

bool BuildTuningScene(engine::Engine& engine) {
    auto& world = engine.GetWorld();
    auto& scene = world.CreateScene("Tuning");
    world.SetActiveScene(scene);
    auto prefab = engine.GetResources().Load<engine::Prefab>("Prefab/Tools/Tuning");
    // The null test comes first, so a template that failed to load is not dereferenced.
    if (!prefab || engine::Instantiate(*prefab, world) == nullptr) {
        engine::Log::Error("marblemob: the tuning scene's template 'Prefab/Tools/Tuning' could not be made");
        return false;
    }
    return true;
}

}  // namespace marblemob
