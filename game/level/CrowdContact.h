#pragma once

namespace engine {
class Collider;
}

namespace game {

class VoxelPlayerMgr;

/// The crowd manager that owns `other`, recognised as the gates recognise the crowd: the entering
/// collider's parent object carries it. Null for anything else.
[[nodiscard]] VoxelPlayerMgr* CrowdOf(const engine::Collider& other);

}  // namespace game
