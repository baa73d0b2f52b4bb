#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Color.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// How a material is shaded. "Toon": two tones, "_Color" where the light falls and "_SColor" in the
/// shade, split at "_Threshold" (N·L, default 0.1) with an edge of "_Smoothness" (default 0.05).
/// "Lit": "_Color" times ambient plus directional light. "Unlit": "_Color" as it is. "Ramp": the toon
/// tones plus a highlight band of "_HColor" (its alpha is the strength, default white at 0.5) where
/// N·L passes "_Highlight" (default 0.8), and a rim of light of strength "_Rim" (default 0.35) on
/// lit edges: a bright, clean look for props and the track.
enum class ShaderKind { Toon, Lit, Unlit, Ramp };

/// A shader and its named colour and float properties. Shared by every mesh renderer that uses it
/// as its shared material; `Clone` makes an own instance. Property look-ups compare names, so keep
/// them out of per-ball loops: the renderer reads a material once per batch.
class Material final : public Asset {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = "Material");

    /// Reads a ".mat" file: {"shader": "Toon"|"Lit"|"Unlit", "colors": {"_Color": [r,g,b(,a)] or
    /// "#RRGGBB(AA)"}, "floats": {"_Threshold": 0.1}}. Null after an error line naming the file.
    [[nodiscard]] static std::shared_ptr<Material> LoadFile(const std::filesystem::path& file);
    /// The same, from JSON text; `origin` names it in error lines.
    [[nodiscard]] static std::shared_ptr<Material> Parse(std::string_view json, const std::string& origin);

    /// A copy with the same shader and property values, named "<name> (Instance)".
    [[nodiscard]] std::shared_ptr<Material> Clone() const;

    [[nodiscard]] ShaderKind Shader() const { return _shader; }
    void SetShader(ShaderKind shader) { _shader = shader; }
    /// The name given at construction or by the file; `Asset::Name` for loaded materials.
    [[nodiscard]] const std::string& MaterialName() const { return Name().empty() ? _ownName : Name(); }

    [[nodiscard]] bool HasColor(std::string_view property) const;
    /// White when the material has no such colour.
    [[nodiscard]] Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& color);
    [[nodiscard]] bool HasFloat(std::string_view property) const;
    /// `fallback` when the material has no such float.
    [[nodiscard]] float GetFloat(std::string_view property, float fallback = 0.0f) const;
    void SetFloat(std::string_view property, float value);

    /// "_Color", the main colour.
    [[nodiscard]] Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& color) { SetColor("_Color", color); }

private:
    ShaderKind _shader;
    std::string _ownName;
    std::vector<std::pair<std::string, Color>> _colors;
    std::vector<std::pair<std::string, float>> _floats;
};

}  // namespace engine
