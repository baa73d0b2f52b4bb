#pragma once

#include "engine/core/Asset.h"
#include "engine/render/Image.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Texture;
}

namespace engine::ui {

/// A font for interface texts: one or more font files (TrueType, OpenType, collections) read by
/// FreeType, the first that has a character drawing it, so a Latin face can fall back to a face
/// with Chinese characters. Glyphs are rendered at the pixel size they are shown at, on first use,
/// into atlas pages of 512 x 512 that grow as needed.
///
/// Files: a ".ttf", ".otf" or ".ttc" in the resources is a font of that face with the system's
/// Chinese face (Debian's fonts-wqy-microhei) behind it. A ".font" file names the faces in order,
/// `{"faces": ["quicksand/Quicksand-Bold.ttf", "wqy/wqy-microhei.ttc"]}`, each found beside the
/// ".font" file or in the system's font folders (/usr/share/fonts/truetype, /usr/share/fonts/opentype).
class UIFont final : public Asset {
public:
    struct Glyph {
        int page = -1;  // -1: nothing to draw (a space)
        glm::vec2 uvTopLeft{0.0f};
        glm::vec2 uvBottomRight{0.0f};
        glm::vec2 size{0.0f};  // pixels
        float left = 0.0f;     // pen to the bitmap's left edge, pixels
        float top = 0.0f;      // baseline to the bitmap's top edge, pixels (up)
        float advance = 0.0f;  // pixels
    };
    struct Metrics {
        float ascender = 0.0f;    // pixels above the baseline
        float descender = 0.0f;   // pixels below the baseline (negative)
        float lineHeight = 0.0f;  // baseline to baseline, pixels
    };

    ~UIFont() override;

    /// Null, after an error line, when no face could be opened; faces that cannot be opened are
    /// reported and skipped.
    [[nodiscard]] static std::shared_ptr<UIFont> FromFiles(const std::vector<std::filesystem::path>& files,
                                                           const std::string& origin);
    /// A resource file as described above.
    [[nodiscard]] static std::shared_ptr<UIFont> LoadFile(const std::filesystem::path& file);
    /// DejaVu Sans with the Chinese face behind it, loaded once; null when neither is installed.
    [[nodiscard]] static std::shared_ptr<UIFont> Default();
    /// The system font folders' file at `relative`, or empty when none has it.
    [[nodiscard]] static std::filesystem::path FindSystemFont(const std::filesystem::path& relative);

    /// The glyph of `code` at `pixelSize` (1..512), rendered on first use. A character no face has
    /// shows the first face's replacement box.
    [[nodiscard]] const Glyph& GetGlyph(char32_t code, int pixelSize);
    [[nodiscard]] Metrics GetMetrics(int pixelSize);
    /// The atlas page's picture as of now (a new texture after glyphs were added).
    [[nodiscard]] std::shared_ptr<const Texture> PageTexture(int page);
    [[nodiscard]] int PageCount() const { return static_cast<int>(_pages.size()); }
    [[nodiscard]] std::size_t FaceCount() const { return _faces.size(); }

    UIFont() = default;

private:
    struct Page {
        Image image;
        std::shared_ptr<const Texture> texture;
        bool dirty = true;
        int shelfX = 0;
        int shelfY = 0;
        int shelfHeight = 0;
    };
    struct FaceHolder;

    bool Place(int width, int height, int& page, int& x, int& y);
    void SetSize(std::size_t face, int pixelSize);

    std::vector<std::unique_ptr<FaceHolder>> _faces;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    std::unordered_map<int, Metrics> _metrics;
    std::vector<Page> _pages;
};

}  // namespace engine::ui
