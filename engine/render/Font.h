#pragma once

#include "engine/core/Asset.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One character's rectangle, in units of the font's line height (1 = one line), y up, the pen
/// starting at (0, 0) on the first line's baseline; uvs into the atlas (v down).
struct GlyphQuad {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 uvMin;
    glm::vec2 uvMax;
    int line = 0;
};

/// A TrueType font baked once into a single-channel atlas (Latin-1: codes 32..255), for world-space
/// and 2D text. Characters outside that range show as '?'.
class Font final : public Asset {
public:
    /// Null, after an error line, when the file cannot be read or is not a font.
    [[nodiscard]] static std::shared_ptr<Font> LoadFile(const std::filesystem::path& file);
    [[nodiscard]] static std::shared_ptr<Font> FromBytes(const std::vector<std::uint8_t>& bytes,
                                                         const std::string& origin);
    /// DejaVu Sans from the system's font folder (Debian's fonts-dejavu-core), loaded once; null after
    /// an error line when it is not installed.
    [[nodiscard]] static std::shared_ptr<Font> Default();

    /// Height above the baseline of the tallest letters, in line heights.
    [[nodiscard]] float Ascent() const { return _ascent / kBakeHeight; }
    /// Height of a capital letter ('H'), in line heights.
    [[nodiscard]] float CapHeight() const { return _capHeight / kBakeHeight; }
    [[nodiscard]] int AtlasWidth() const { return kAtlasWidth; }
    [[nodiscard]] int AtlasHeight() const { return kAtlasHeight; }
    /// Coverage 0..255, row by row from the top.
    [[nodiscard]] const std::vector<std::uint8_t>& Atlas() const { return _atlas; }

    /// Quads for UTF-8 `text`; "\n" starts a new line one unit lower. `lineWidths` (if given) gets
    /// the advance width of each line, in the same units.
    [[nodiscard]] std::vector<GlyphQuad> Layout(std::string_view text,
                                                std::vector<float>* lineWidths = nullptr) const;

private:
    static constexpr int kAtlasWidth = 1024;
    static constexpr int kAtlasHeight = 512;
    static constexpr float kBakeHeight = 48.0f;
    static constexpr int kFirstChar = 32;
    static constexpr int kCharCount = 224;

    struct Baked {
        std::uint16_t x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };

    std::vector<std::uint8_t> _atlas;
    std::vector<Baked> _chars;
    float _ascent = 0.0f;  // pixels at the baking size
    float _capHeight = 0.0f;
};

}  // namespace engine
