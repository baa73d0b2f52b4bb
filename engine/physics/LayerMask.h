#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

/// The named physics layers and masks built from them. A layer is a `GameObject::Layer` (0..31); a
/// mask has bit n set for layer n. The names are fixed here so that scenes and code agree:
///   0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
///   8 "Ground" (what steering rays look for), 9 "BodyPart" (the crowd's balls), 10 "Obstacle",
///   11 "Ragdoll". Other numbers are valid layers without a name.
class LayerMask {
public:
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
    static constexpr int kDefault = 0;
    static constexpr int kGround = 8;
    static constexpr int kBodyPart = 9;

    /// The layer number of `name`, or -1 when no layer has that name.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    /// The name of `layer`, or empty when it has none.
    [[nodiscard]] static std::string_view LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing (and log a warning).
    [[nodiscard]] static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    [[nodiscard]] static constexpr std::uint32_t Bit(int layer) {
        return (layer >= 0 && layer < 32) ? (1u << static_cast<unsigned>(layer)) : 0u;
    }
};

}  // namespace engine
