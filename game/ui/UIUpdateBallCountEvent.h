#pragma once

namespace game {

/// The level's collected-ball count changed; read the count from the progress store.
struct UIUpdateBallCountEvent {};

}  // namespace game
