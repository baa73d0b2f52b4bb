#pragma once

namespace engine {
class Engine;
}

namespace marblemob {

/// Opens the steering tuning scene: a runner on a test track steered by `PlayerMovePart`, with the
/// tuning overlay and its panel (the template "Prefab/Tools/Tuning"). False (with an error line) when
/// the template is missing.
bool BuildTuningScene(engine::Engine& engine);

}  // namespace marblemob
