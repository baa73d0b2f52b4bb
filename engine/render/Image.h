#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

/// 8-bit RGBA pixels, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    [[nodiscard]] bool Empty() const { return width <= 0 || height <= 0; }
    /// Channel `c` (0 red .. 3 alpha) of pixel (x, y); no bounds check.
    [[nodiscard]] std::uint8_t At(int x, int y, int c) const {
        return pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)) *
                          4u +
                      static_cast<std::size_t>(c)];
    }

    /// Writes a PNG; false after an error line.
    [[nodiscard]] bool WritePng(const std::filesystem::path& file) const;
    /// Reads a PNG (or any format stb_image knows) as RGBA; none after an error line.
    [[nodiscard]] static std::optional<Image> ReadFile(const std::filesystem::path& file);
};

/// How far two images of one size differ: pixels any of whose channels differ by more than the
/// tolerance, and the largest channel difference seen.
struct ImageDifference {
    std::size_t differingPixels = 0;
    int maxChannelDifference = 0;
    [[nodiscard]] double Fraction(const Image& image) const {
        return image.Empty() ? 1.0
                             : static_cast<double>(differingPixels) /
                                   (static_cast<double>(image.width) * static_cast<double>(image.height));
    }
};

/// Compares two images of the same size (none when the sizes differ).
[[nodiscard]] std::optional<ImageDifference> CompareImages(const Image& a, const Image& b,
                                                           int channelTolerance);

}  // namespace engine
