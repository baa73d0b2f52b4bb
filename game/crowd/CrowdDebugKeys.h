#pragma once

#include "engine/core/Component.h"

#include <string_view>

namespace engine {
class World;
}

namespace game {

/// Keys for trying the crowd by hand in the running game (`marblemob --debug-keys`), typed as
/// text through the engine's keyboard input, so that they leave the steering keys alone:
///
/// | key       | call                                                       |
/// |-----------|------------------------------------------------------------|
/// | `+` `=`   | `Add(10)`                                                  |
/// | `-`       | `Sub(10)`                                                  |
/// | `]`       | `Add` up to the next figure's capacity (one figure up)     |
/// | `[`       | `Sub` down into the previous figure (one figure down)      |
/// | `.`       | knocks the last ball off as an obstacle would (`SubOne`)   |
/// | `1`–`4`   | `ChangeVoxelType` Vehicle, Firearm, Dinosaur, Animal       |
/// | `5`–`8`   | `ChangeColor` with one of four colour pairs                |
/// | `p`       | play: from the level's start to `LevelPlaying`             |
/// | `b`       | battle: from `LevelPlaying` to `Battle`                    |
///
/// Acts on the crowd tagged "Player"; does nothing while there is none.
class CrowdDebugKeys final : public engine::Component {
public:
    /// Acts on every key of `text`, in order.
    static void Apply(engine::World& world, std::string_view text);
    void Update() override;
};

}  // namespace game
