/*
 * Builds materials from JSON and keeps their colours and floats in small name-value lists.
 * LoadFile reads the whole file and hands the text to Parse, which gives up with a logged error
 * and a null result at the first bad part, so a half-read material never gets out. The constructor
 * puts in default colours first, and the setters replace by name or append, so values from the
 * file override defaults without doubling a name.
 */
#include "engine/render/Material.h"

#include "engine/core/ColorJson.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>

namespace engine {
namespace {

// Matches exact spelling and case, so "toon" gives no value and Parse rejects the file.
std::optional<ShaderKind> ParseShader(const std::string& text) {
    if (text == "Toon") {
        return ShaderKind::Toon;
    }
    if (text == "Lit") {
        return ShaderKind::Lit;
    }
    if (text == "Unlit") {
        return ShaderKind::Unlit;
    }
    if (text == "Ramp") {
        return ShaderKind::Ramp;
    }
    return std::nullopt;
}

}  // namespace

Material::Material(ShaderKind shader, std::string name) : _shader(shader), _ownName(std::move(name)) {
    _colors.emplace_back("_Color", Color::White());
    if (shader == ShaderKind::Toon || shader == ShaderKind::Ramp) {
        // Only the constructor adds this default. SetShader leaves the colours alone, so a Lit
        // material switched to Toon reads white for "_SColor" until one is set.
        _colors.emplace_back("_SColor", Color{0.5f, 0.5f, 0.5f, 1.0f});
    }
}

std::shared_ptr<Material> Material::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Material: cannot read '{}'", file.string());
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto material = Parse(text.str(), file.string());
    if (material) {
        // Parse leaves the default name in place; the file's stem replaces it, so "props/ball.mat"
        // becomes "ball".
        material->_ownName = file.stem().string();
    }
    return material;
}

std::shared_ptr<Material> Material::Parse(std::string_view json, const std::string& origin) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches together with valid JSON that isn't an object.
    const auto root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("Material: '{}' is not a JSON object", origin);
        return nullptr;
    }
    // A file without a "shader" key is Lit; a key that holds a non-string or an unknown name is an
    // error.
    ShaderKind shader = ShaderKind::Lit;
    if (const auto it = root.find("shader"); it != root.end()) {
        const auto parsed = it->is_string() ? ParseShader(it->get<std::string>()) : std::nullopt;
        if (!parsed) {
            Log::Error("Material: '{}' names an unknown shader (Toon, Lit, Unlit or Ramp)", origin);
            return nullptr;
        }
        shader = *parsed;
    }
    auto material = std::make_shared<Material>(shader);
    if (const auto it = root.find("colors"); it != root.end()) {
        if (!it->is_object()) {
            Log::Error("Material: '{}': \"colors\" must be an object", origin);
            return nullptr;
        }
        for (const auto& [name, value] : it->items()) {
            const auto color = ParseColor(value);
            if (!color) {
                Log::Error("Material: '{}': colour '{}' must be [r, g, b(, a)] or \"#RRGGBB(AA)\"", origin,
                           name);
                return nullptr;
            }
            material->SetColor(name, *color);
        }
    }
    if (const auto it = root.find("floats"); it != root.end()) {
        if (!it->is_object()) {
            Log::Error("Material: '{}': \"floats\" must be an object", origin);
            return nullptr;
        }
        for (const auto& [name, value] : it->items()) {
            if (!value.is_number()) {
                Log::Error("Material: '{}': float '{}' must be a number", origin, name);
                return nullptr;
            }
            material->SetFloat(name, value.get<float>());
        }
    }
    return material;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(_shader, MaterialName() + " (Instance)");
    // Assignment replaces the defaults the constructor just added, so the copy has exactly this
    // material's values, and later changes to either stay apart.
    copy->_colors = _colors;
    copy->_floats = _floats;
    return copy;
}

bool Material::HasColor(std::string_view property) const {
    for (const auto& [name, value] : _colors) {
        if (name == property) {
            return true;
        }
    }
    return false;
}

Color Material::GetColor(std::string_view property) const {
    for (const auto& [name, value] : _colors) {
        if (name == property) {
            return value;
        }
    }
    // A missing colour and a stored white look the same here; HasColor tells them apart.
    return Color::White();
}

// Keeps each name at most once, which lets the look-ups stop at the first match.
void Material::SetColor(std::string_view property, const Color& color) {
    for (auto& [name, value] : _colors) {
        if (name == property) {
            value = color;
            return;
        }
    }
    _colors.emplace_back(std::string(property), color);
}

bool Material::HasFloat(std::string_view property) const {
    for (const auto& [name, value] : _floats) {
        if (name == property) {
            return true;
        }
    }
    return false;
}

float Material::GetFloat(std::string_view property, float fallback) const {
    for (const auto& [name, value] : _floats) {
        if (name == property) {
            return value;
        }
    }
    return fallback;
}

void Material::SetFloat(std::string_view property, float value) {
    for (auto& [name, current] : _floats) {
        if (name == property) {
            current = value;
            return;
        }
    }
    _floats.emplace_back(std::string(property), value);
}

}  // namespace engine
