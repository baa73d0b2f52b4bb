#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Random;
}

namespace game {

/// A weighted lottery over a list of possibilities: each is drawn with a chance proportional to its
/// rarity. With take-away on, a drawn possibility is finished and cannot come up again until `Clear`.
class ChanceRoll {
public:
    struct Possibility {
        std::int32_t index = 0;
        float rarity = 0.0f;
        bool finished = false;
    };

    explicit ChanceRoll(bool takeAway) : takeAwayPossibilityAfterRoll(takeAway) {}

    /// Appends a possibility with weight `rarity`; its index is its position in the list.
    void Add(float rarity);
    void Clear() { _possibilities.clear(); }
    [[nodiscard]] int Count() const { return static_cast<int>(_possibilities.size()); }
    /// The index of the drawn possibility, or -1 when every possibility is finished (or none exists).
    /// Draws from the current world's random source.
    int Roll();
    /// The same, drawing from `random`.
    int Roll(engine::Random& random);

    [[nodiscard]] const std::vector<Possibility>& Possibilities() const { return _possibilities; }

    bool takeAwayPossibilityAfterRoll;

private:
    std::vector<Possibility> _possibilities;
};

}  // namespace game
