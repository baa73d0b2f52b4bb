/*
 * Moves RGBA pixel buffers between memory and image files, and measures how far two buffers
 * differ. A loaded image is copied out of the decoder's memory into its own vector, so it can be
 * written, compared or kept like one filled by hand. Failures reach the caller as false or an
 * empty optional, and the two file functions also log a line.
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

bool Image::WritePng(const std::filesystem::path& file) const {
    // The encoder reads width * height * 4 bytes without knowing the vector's length, so a 2 x 2
    // image must hold exactly 16.
    if (Empty() || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        Log::Error("Image: nothing to write to '{}'", file.string());
        return false;
    }
    if (stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        Log::Error("Image: cannot write '{}'", file.string());
        return false;
    }
    return true;
}

std::optional<Image> Image::ReadFile(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        Log::Error("Image: cannot read '{}': {}", file.string(), stbi_failure_reason());
        return std::nullopt;
    }
    Image image{width, height, {}};
    image.pixels.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    stbi_image_free(data);
    return image;
}

std::optional<ImageDifference> CompareImages(const Image& a, const Image& b, int channelTolerance) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) {
        return std::nullopt;
    }
    ImageDifference difference;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        bool differs = false;
        for (std::size_t c = 0; c < 4; ++c) {
            const int delta = std::abs(static_cast<int>(a.pixels[i + c]) - static_cast<int>(b.pixels[i + c]));
            // The maximum also counts differences within the tolerance: with tolerance 2, values
            // 100 and 102 raise it to 2 but leave the pixel uncounted.
            difference.maxChannelDifference = std::max(difference.maxChannelDifference, delta);
            differs = differs || delta > channelTolerance;
        }
        if (differs) {
            ++difference.differingPixels;
        }
    }
    return difference;
}

}  // namespace engine
