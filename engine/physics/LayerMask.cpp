/*
 * Translates between layer names and numbers with one small fixed table, and builds bit masks from
 * names. Both lookups scan the table from the start, and the numbers have gaps, so an entry's
 * position is not its layer.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

#include <array>

namespace engine {
namespace {

struct NamedLayer {
    int layer;
    std::string_view name;
};

constexpr std::array<NamedLayer, 9> kNamedLayers{{
    {0, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore Raycast"},
    {4, "Water"},
    {5, "UI"},
    {8, "Ground"},
    {9, "BodyPart"},
    {10, "Obstacle"},
    {11, "Ragdoll"},
}};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const auto& entry : kNamedLayers) {
        // The match is exact, including case and spaces.
        if (entry.name == name) {
            return entry.layer;
        }
    }
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    for (const auto& entry : kNamedLayers) {
        if (entry.layer == layer) {
            return entry.name;
        }
    }
    return {};
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("Physics: no layer is named \"{}\"", name);
            continue;
        }
        // "Ground" (8) and "Obstacle" (10) give 0x100 | 0x400 = 0x500; naming a layer twice
        // changes nothing.
        mask |= Bit(layer);
    }
    return mask;
}

}  // namespace engine
