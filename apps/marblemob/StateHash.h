#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace marblemob {

/// A digest of what a player sees of the run: the game state, the crowd's count and position, and the
/// enemy's main body. Two runs that agree on it every second played the same.
[[nodiscard]] std::uint64_t StateHash(engine::World& world);

/// The hashes of a run, one per second of game time, as text: a line "second hash" each.
[[nodiscard]] std::string HashesText(const std::vector<std::uint64_t>& hashes);
/// Null when the text has a bad line.
[[nodiscard]] std::optional<std::vector<std::uint64_t>> ParseHashes(const std::string& text);

}  // namespace marblemob
