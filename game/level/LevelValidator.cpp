/*
 * Checks a parsed level scene and collects every problem it meets as a line of text instead of
 * stopping at the first. `Flatten` turns the object tree into a list of records with world
 * matrices, and the checks pick objects from that list by tag or component type. The crowd's
 * position, its borders and the z of the finish lines are found first and used by the later
 * checks, so the sections must keep their order.
 */
#include "game/level/LevelValidator.h"

#include "engine/scene/SceneDocument.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace game {
namespace {

/// An object of the file with its world matrix and the chain of names that leads to it.
struct Placed {
    // Points into the scene document, which must outlive the record.
    const engine::ObjectEntry* entry;
    glm::mat4 world;
    std::string path;
    const Placed* parent;
    // True for an object tagged "Enemy" and for everything below it.
    bool underEnemy;
};

// Adds an object before its children, so the parent's matrix, path and enemy flag are ready when a
// child needs them.
void Flatten(const engine::ObjectEntry& entry, const Placed* parent,
             std::vector<std::unique_ptr<Placed>>& out) {
    // Scale applies first, then rotation, then translation; the parent's matrix goes on the left
    // to carry the result into the world.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), entry.position) * glm::mat4_cast(entry.rotation) *
                      glm::scale(glm::mat4(1.0f), entry.scale);
    auto placed = std::make_unique<Placed>();
    placed->entry = &entry;
    placed->world = parent != nullptr ? parent->world * local : local;
    placed->path = parent != nullptr ? parent->path + "/" + entry.name : entry.name;
    placed->parent = parent;
    placed->underEnemy = (parent != nullptr && parent->underEnemy) || (entry.tag && *entry.tag == "Enemy");
    // The plain pointer is taken before the move empties `placed`. It stays valid as `out` grows,
    // because the vector moves only the owning pointers and not the records, and children keep it
    // as their parent.
    const Placed* self = placed.get();
    out.push_back(std::move(placed));
    for (const auto& child : entry.children) {
        Flatten(child, self, out);
    }
}

// Returns the first component of the type, or null; further ones of the same type are not looked
// at.
const engine::ComponentEntry* FindComponent(const engine::ObjectEntry& entry, std::string_view type) {
    for (const auto& component : entry.components) {
        if (component.type == type) {
            return &component;
        }
    }
    return nullptr;
}

// A missing field and one that is not a number give the same empty result, so the caller can tell
// "not set" from a real 0.
std::optional<float> NumberField(const engine::ComponentEntry& component, const char* name) {
    const auto it = component.fields.find(name);
    if (it == component.fields.end() || !it->is_number()) {
        return std::nullopt;
    }
    return it->get<float>();
}

glm::vec3 VectorField(const engine::ComponentEntry& component, const char* name, glm::vec3 fallback) {
    const auto it = component.fields.find(name);
    if (it == component.fields.end() || !it->is_array() || it->size() != 3) {
        return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

/// The world x range and z of an object's trigger box (or of the object itself, without one).
struct Extent {
    float minX;
    float maxX;
    float z;
};

// Without a box the size stays zero and the extent shrinks to the object's own x. A box that
// leaves out its size counts as 1 unit on each side.
Extent ExtentOf(const Placed& placed) {
    glm::vec3 center(0.0f);
    glm::vec3 size(0.0f);
    if (const auto* box = FindComponent(*placed.entry, "BoxCollider")) {
        center = VectorField(*box, "center", glm::vec3(0.0f));
        size = VectorField(*box, "size", glm::vec3(1.0f));
    }
    const glm::vec3 worldCenter = glm::vec3(placed.world * glm::vec4(center, 1.0f));
    float half = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // Each box axis adds the part of its half size that points along world x, so rotation and
        // parent scale count, and the absolute value takes care of mirrored axes. A box 4 wide and
        // 1 deep, turned 90 degrees about the vertical, has a half width of 0.5.
        half += std::abs(placed.world[axis][0]) * size[axis] * 0.5f;
    }
    return {worldCenter.x - half, worldCenter.x + half, worldCenter.z};
}

}  // namespace

std::vector<std::string> LevelValidator::Validate(const engine::SceneDocument& document) {
    std::vector<std::string> problems;
    // Puts the document's source in front of each line, so callers need not add it.
    const auto report = [&](std::string line) {
        problems.push_back(document.Source() + ": " + std::move(line));
    };

    std::vector<std::unique_ptr<Placed>> all;
    for (const auto& root : document.Roots()) {
        Flatten(root, nullptr, all);
    }
    // Compares the tag exactly and keeps document order; objects without a tag never match.
    const auto tagged = [&](std::string_view tag) {
        std::vector<const Placed*> found;
        for (const auto& placed : all) {
            if (placed->entry->tag && *placed->entry->tag == tag) {
                found.push_back(placed.get());
            }
        }
        return found;
    };
    const auto withComponent = [&](std::string_view type) {
        std::vector<const Placed*> found;
        for (const auto& placed : all) {
            if (FindComponent(*placed->entry, type) != nullptr) {
                found.push_back(placed.get());
            }
        }
        return found;
    };

    // The crowd and its borders.
    const auto players = tagged("Player");
    float crowdX = 0.0f;
    float crowdZ = 0.0f;
    // Stay empty unless there is exactly one crowd and its VoxelMove sets them, which turns off
    // the checks that depend on borders.
    std::optional<float> left;
    std::optional<float> right;
    if (players.size() != 1) {
        report(fmt::format("{} objects tagged \"Player\"; a level needs exactly one crowd", players.size()));
    } else {
        const Placed& crowd = *players.front();
        crowdX = crowd.world[3].x;
        crowdZ = crowd.world[3].z;
        const auto* move = FindComponent(*crowd.entry, "VoxelMove");
        if (move == nullptr) {
            report(fmt::format("'{}' has no VoxelMove, so the crowd has no borders", crowd.path));
        } else {
            left = NumberField(*move, "_leftBorder");
            right = NumberField(*move, "_rightBorder");
            if (!left || !right) {
                report(fmt::format("'{}': VoxelMove sets no _leftBorder and _rightBorder", crowd.path));
            } else if (*left > *right) {
                // Equal borders pass: they leave no room to steer but are still in order.
                report(fmt::format("'{}': left border {} is right of the right border {}", crowd.path, *left,
                                   *right));
            }
        }
    }

    // The enemy, with the body that passes over the boards.
    const auto enemies = tagged("Enemy");
    std::optional<float> enemyZ;
    if (enemies.size() != 1) {
        report(fmt::format("{} objects tagged \"Enemy\"; a level needs exactly one enemy", enemies.size()));
    } else {
        enemyZ = enemies.front()->world[3].z;
        if (FindComponent(*enemies.front()->entry, "Enemy") == nullptr) {
            report(fmt::format("'{}' is tagged \"Enemy\" but has no Enemy component", enemies.front()->path));
        }
        const auto hips = tagged("Hip");
        // The hip may sit at any depth below the enemy; a "Hip" tag elsewhere in the scene does
        // not count.
        const bool hipInEnemy =
            std::any_of(hips.begin(), hips.end(), [](const Placed* hip) { return hip->underEnemy; });
        if (!hipInEnemy) {
            report("the enemy has no body tagged \"Hip\"");
        }
    }

    // The finish.
    std::optional<float> sprintZ;
    std::optional<float> endZ;
    // Borders in the wrong order count as unknown, so they are reported once and not again for
    // every line and gate.
    const bool bordersKnown = left && right && *left <= *right;
    const auto spansTrack = [&](const Placed& line) {
        const Extent extent = ExtentOf(line);
        // Borders are offsets from the crowd's starting x. With the crowd at x 1 and borders of -4
        // and 4, a line has to cover at least -3 to 5.
        return !bordersKnown || (extent.minX <= crowdX + *left && extent.maxX >= crowdX + *right);
    };
    // Each type is paired with the variable that receives its z. On a wrong count the variable
    // stays empty, and the order checks that need it are skipped.
    for (const auto& [type, slot] :
         {std::pair{"SprintLineTrigger", &sprintZ}, std::pair{"EndLineTirgger", &endZ}}) {
        const auto lines = withComponent(type);
        if (lines.size() != 1) {
            report(fmt::format("{} objects with {}; a level needs exactly one", lines.size(), type));
            continue;
        }
        *slot = lines.front()->world[3].z;
        if (!spansTrack(*lines.front())) {
            report(fmt::format("'{}' does not span the track between the borders", lines.front()->path));
        }
    }
    // Both comparisons are strict: a crowd at 0, a sprint line at 80 and an end line at 100 pass,
    // while two at the same z do not.
    if (sprintZ && endZ && !(crowdZ < *sprintZ && *sprintZ < *endZ)) {
        report("the sprint line must lie between the crowd's start and the end line");
    }
    if (endZ && enemyZ && !(*endZ < *enemyZ)) {
        report("the enemy must stand beyond the end line");
    }
    const auto managers = withComponent("ScoreBoardMgr");
    if (managers.size() != 1) {
        report(fmt::format("{} score-board managers; a level needs exactly one", managers.size()));
    } else {
        const auto& fields = FindComponent(*managers.front()->entry, "ScoreBoardMgr")->fields;
        // A missing count reads as 0 and is then reported below as too small.
        const int total = fields.value("_totalTimes", 0);
        const int per = fields.value("_perCount", 0);
        const auto colours = fields.find("_totalColors");
        const std::size_t colourCount = colours != fields.end() && colours->is_array() ? colours->size() : 0;
        // The presence test has to come first: `fields` is const, and indexing a const JSON object
        // needs a key that exists.
        if (!fields.contains("_parent") || !fields["_parent"].is_object()) {
            report("the score-board manager has no parent for its boards");
        }
        if (total < 1 || per < 1) {
            // Comes before the colour count, which divides by `per`.
            report(fmt::format("the score-board manager builds {} boards in groups of {}", total, per));
        } else if (colourCount < static_cast<std::size_t>((total + per - 1) / per)) {
            // One colour per group, with a part-filled last group counted as a whole one: 25
            // boards in groups of 10 need (25 + 9) / 10 = 3 colours. Extra colours are accepted.
            report(fmt::format("{} boards in groups of {} need {} colours, not {}", total, per,
                               (total + per - 1) / per, colourCount));
        }
    }

    // Door pairs: the doors under one parent (or a lone door) form a pair, which must stand more than
    // 2 units past the pair before it, or its first door would be taken for the other one.
    std::map<const void*, std::vector<const Placed*>> pairs;
    for (const Placed* door : withComponent("MathDoor")) {
        // Doors with the same parent share its record as key; a door at the root uses its own
        // record and so forms a pair alone.
        const void* key = door->parent != nullptr ? static_cast<const void*>(door->parent) : door;
        pairs[key].push_back(door);
    }
    std::vector<std::pair<float, std::string>> pairZ;
    for (const auto& [key, doors] : pairs) {
        float lowest = doors.front()->world[3].z;
        float highest = lowest;
        for (const Placed* door : doors) {
            lowest = std::min(lowest, door->world[3].z);
            highest = std::max(highest, door->world[3].z);
        }
        // Exactly 2 is allowed here, because `MathDoor` also ignores a door at exactly that
        // distance.
        if (highest - lowest > 2.0f) {
            report(fmt::format("the doors of '{}' stand {} apart: more than 2, so both would fire",
                               doors.front()->path, highest - lowest));
        }
        pairZ.emplace_back(
            lowest, doors.front()->parent != nullptr ? doors.front()->parent->path : doors.front()->path);
    }
    // The map is ordered by address, which says nothing about the track, so the pairs are sorted
    // by z before neighbours are compared.
    std::sort(pairZ.begin(), pairZ.end());
    for (std::size_t i = 1; i < pairZ.size(); ++i) {
        // Measured between the lowest z of each pair, and exactly 2 is too close here: pairs at 10
        // and 12 are reported, pairs at 10 and 12.5 pass.
        if (pairZ[i].first - pairZ[i - 1].first <= 2.0f) {
            report(fmt::format("'{}' stands {} past '{}': door pairs need more than 2 units between them",
                               pairZ[i].second, pairZ[i].first - pairZ[i - 1].first, pairZ[i - 1].second));
        }
    }

    // Every gate must be reachable: within the borders' reach across, and before steering stops.
    if (bordersKnown) {
        for (const char* type :
             {"MathDoor", "VoxelDoorTrigger", "ColourVoxelTirgger", "PaintKettleTrigger"}) {
            for (const Placed* gate : withComponent(type)) {
                const Extent extent = ExtentOf(*gate);
                // Touching the reachable range is enough; a gate need not lie wholly inside it.
                // With a range of -3 to 5, a gate from 4 to 8 passes and one from 6 to 8 is
                // reported.
                if (extent.maxX < crowdX + *left || extent.minX > crowdX + *right) {
                    report(fmt::format("'{}' ({}) lies outside the borders' reach, x {} to {}", gate->path,
                                       type, extent.minX, extent.maxX));
                }
                // Uses the z of the box centre, not of the object. A gate level with the start or
                // the sprint line is reported; without a known sprint line only the start counts.
                if (extent.z <= crowdZ || (sprintZ && extent.z >= *sprintZ)) {
                    report(
                        fmt::format("'{}' ({}) is not on the stretch between the start and the sprint line",
                                    gate->path, type));
                }
            }
        }
    }
    return problems;
}

}  // namespace game
