/*
 * Decodes an image file into a CPU-side Texture; no GPU work happens here.
 */
#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) {
    auto image = Image::ReadFile(file);
    return image ? std::make_shared<Texture>(std::move(*image)) : nullptr;
}

}  // namespace engine
