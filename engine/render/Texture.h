#pragma once

#include "engine/core/Asset.h"
#include "engine/render/Image.h"

#include <filesystem>
#include <memory>

namespace engine {

/// An RGBA image to draw with (2D layer sprites). The GPU copy is made on first use and dropped
/// when the texture dies; it is not updated afterwards.
class Texture final : public Asset {
public:
    explicit Texture(Image image) : _image(std::move(image)) {}
    /// Null, after an error line, when the file is not a readable image.
    [[nodiscard]] static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file);

    [[nodiscard]] const Image& GetImage() const { return _image; }
    [[nodiscard]] int Width() const { return _image.width; }
    [[nodiscard]] int Height() const { return _image.height; }

private:
    Image _image;
};

}  // namespace engine
