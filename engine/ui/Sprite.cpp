/*
 * Builds sprites from textures and maps sprite pixels to texture coordinates. LoadFile first makes
 * a sprite of the whole picture, then lets an optional JSON side file set its border and pivot and
 * narrow its rectangle, which is accepted only when it lies within the picture.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine::ui {
namespace {

// Needs exactly `count` numbers. On false, `out` may be partly overwritten, so callers use it only
// after true.
bool ReadNumbers(const nlohmann::json& value, float* out, std::size_t count) {
    if (!value.is_array() || value.size() != count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}

/// Applies a side file; false (after an error line) when it is unreadable or malformed.
bool ApplySideFile(Sprite& sprite, glm::vec4& rect, const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Parsing without exceptions gives a discarded value on bad text. A file that cannot be opened
    // leaves the text empty and ends up there as well.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("Sprite: '{}' is not a JSON object", file.string());
        return false;
    }
    bool ok = true;
    float values[4] = {0, 0, 0, 0};
    // The key is checked first because indexing a const JSON object needs it to exist. An absent
    // key keeps the current value.
    if (json.contains("rect")) {
        if (ReadNumbers(json["rect"], values, 4)) {
            // Handed back to the caller, which checks it against the picture's size; border and
            // pivot go straight to the sprite.
            rect = {values[0], values[1], values[2], values[3]};
        } else {
            ok = false;
        }
    }
    if (json.contains("border")) {
        if (ReadNumbers(json["border"], values, 4)) {
            sprite.SetBorder({values[0], values[1], values[2], values[3]});
        } else {
            ok = false;
        }
    }
    if (json.contains("pivot")) {
        if (ReadNumbers(json["pivot"], values, 2)) {
            sprite.SetPivot({values[0], values[1]});
        } else {
            ok = false;
        }
    }
    if (!ok) {
        Log::Error("Sprite: '{}': rect and border take four numbers, pivot two", file.string());
    }
    return ok;
}

}  // namespace

Sprite::Sprite(std::shared_ptr<const Texture> texture, glm::vec4 rect)
    : _texture(std::move(texture)), _rect(rect) {
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture) {
    if (!texture) {
        return nullptr;
    }
    // The size is read before the pointer is moved into the sprite, as `texture` is null
    // afterwards.
    const glm::vec4 rect(0.0f, 0.0f, static_cast<float>(texture->Width()),
                         static_cast<float>(texture->Height()));
    return std::make_shared<Sprite>(std::move(texture), rect);
}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::filesystem::path& file) {
    auto sprite = FromTexture(Texture::LoadFile(file));
    if (!sprite) {
        return nullptr;
    }
    auto side = file;
    // Appends to the full name, keeping the picture's own extension.
    side += ".sprite.json";
    std::error_code error;
    // With the error code, a failed lookup does not throw and counts as having no side file.
    if (std::filesystem::exists(side, error)) {
        glm::vec4 rect = sprite->_rect;
        if (ApplySideFile(*sprite, rect, side)) {
            // Still the whole picture's size, since `_rect` has not been narrowed yet.
            const glm::vec2 textureSize = sprite->Size();
            // In a picture 64 wide, x 32 with width 32 just fits, while x 40 with width 32 reaches
            // 72 and is refused. The sprite then keeps the whole picture.
            if (rect.x < 0 || rect.y < 0 || rect.z <= 0 || rect.w <= 0 || rect.x + rect.z > textureSize.x ||
                rect.y + rect.w > textureSize.y) {
                Log::Error("Sprite: '{}': the rectangle leaves the picture", side.string());
            } else {
                sprite->_rect = rect;
            }
        }
    }
    return sprite;
}

glm::vec2 Sprite::Uv(glm::vec2 pixelFromTopLeft) const {
    const glm::vec2 textureSize(static_cast<float>(_texture->Width()),
                                static_cast<float>(_texture->Height()));
    // Divides by the texture's size and not the sprite's: in a 128 by 64 texture with the
    // rectangle at (32, 16), the point (16, 16) gives (48 / 128, 32 / 64) = (0.375, 0.5).
    return (glm::vec2(_rect.x, _rect.y) + pixelFromTopLeft) / textureSize;
}

}  // namespace engine::ui
