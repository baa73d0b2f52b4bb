#pragma once

#include <cstdint>
#include <string>

namespace game {

/// One panel of the registry: its name (also its template's and its class's) and its layer.
struct UIInfo {
    UIInfo(std::string name, std::int32_t layer) : Name(std::move(name)), Layer(layer) {}
    std::string Name;
    /// Index of the layer container, 0..3.
    std::int32_t Layer;
};

}  // namespace game
