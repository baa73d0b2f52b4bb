/*
 * Reduces the state of a run to one number and converts lists of such numbers to text and back.
 * Values enter the hash in a fixed order, so changing what is added, or the order, makes existing
 * recordings differ on replay. HashesText and ParseHashes share the line format and must change
 * together.
 */
#include "apps/marblemob/StateHash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/flow/GameMgr.h"
#include "game/level/Enemy.h"

#include <bit>
#include <sstream>

namespace marblemob {
namespace {

/// FNV-1a over 32-bit words.
struct Fnv {
    std::uint64_t value = 1469598103934665603ull;
    void Add(std::uint32_t word) {
        // Shifts take the lowest byte first whatever the machine's byte order: 0x01020304 goes in
        // as 4, 3, 2, 1.
        for (int i = 0; i < 4; ++i) {
            value ^= (word >> (8 * i)) & 0xFFu;
            value *= 1099511628211ull;
        }
    }
    void Add(float number) { Add(std::bit_cast<std::uint32_t>(number)); }
};

}  // namespace

std::uint64_t StateHash(engine::World& world) {
    Fnv fnv;
    auto* mgr = world.FindObjectOfType<game::GameMgr>();
    const auto state = mgr != nullptr ? mgr->CurGameState() : std::nullopt;
    // Adding 1 keeps 0 free for a missing manager or state.
    fnv.Add(state ? static_cast<std::uint32_t>(*state) + 1u : 0u);
    if (auto* crowd = world.FindObjectOfType<game::VoxelPlayerMgr>()) {
        fnv.Add(static_cast<std::uint32_t>(crowd->Count()));
        const auto position = crowd->GetTransform().Position();
        fnv.Add(position.x);
        fnv.Add(position.z);
        for (auto* child : crowd->GetTransform().Children()) {
            fnv.Add(child->LocalPosition().x);
        }
    }
    if (auto* enemy = world.FindObjectOfType<game::Enemy>(); enemy != nullptr && enemy->BattleTransform()) {
        const auto position = enemy->BattleTransform()->Position();
        fnv.Add(position.y);
        fnv.Add(position.z);
    }
    return fnv.value;
}

std::string HashesText(const std::vector<std::uint64_t>& hashes) {
    std::ostringstream out;
    for (std::size_t second = 0; second < hashes.size(); ++second) {
        // The base sticks to the stream: without std::dec, second 10 would be written as "a".
        out << second + 1 << ' ' << std::hex << hashes[second] << std::dec << '\n';
    }
    return out.str();
}

std::optional<std::vector<std::uint64_t>> ParseHashes(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::uint64_t> hashes;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) {
            continue;
        }
        std::istringstream fields(line);
        std::size_t second = 0;
        std::uint64_t hash = 0;
        // The seconds must run 1, 2, 3 with no gap or repeat; empty text gives an empty list, not
        // a failure.
        if (!(fields >> second >> std::hex >> hash) || second != hashes.size() + 1) {
            return std::nullopt;
        }
        hashes.push_back(hash);
    }
    return hashes;
}

}  // namespace marblemob
