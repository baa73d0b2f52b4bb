/*
 * Draws by laying the unfinished possibilities end to end as spans as long as their rarity and
 * finding the span that holds a random point. Add fills the list, and Roll may mark entries
 * finished.
 */
#include "game/level/ChanceRoll.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace game {

void ChanceRoll::Add(float rarity) {
    _possibilities.push_back({static_cast<std::int32_t>(_possibilities.size()), rarity, false});
}

int ChanceRoll::Roll() {
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        // With no current world there is no random source, so the result is -1 here too.
        return -1;
    }
    return Roll(world->GetRandom());
}

int ChanceRoll::Roll(engine::Random& random) {
    float total = 0.0f;
    for (const auto& possibility : _possibilities) {
        if (!possibility.finished) {
            total += possibility.rarity;
        }
    }
    // Value() is uniform in [0, 1] with both ends possible, as the draw needs.
    const float r = random.Value() * total;
    // Summing in the same order as above makes the last end equal total, so r at the very top
    // still hits.
    float start = 0.0f;
    for (auto& possibility : _possibilities) {
        if (possibility.finished) {
            continue;
        }
        const float end = start + possibility.rarity;
        // Rarities 1 and 3 give spans 0..1 and 1..4, so r = 2.5 draws index 1; a shared edge goes
        // to the earlier one.
        if (start <= r && r <= end) {
            if (takeAwayPossibilityAfterRoll) {
                possibility.finished = true;
            }
            return possibility.index;
        }
        start = end;
    }
    return -1;
}

}  // namespace game
