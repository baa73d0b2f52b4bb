#pragma once

#include "engine/core/FrameLoop.h"

#include <filesystem>
#include <memory>
#include <string_view>

#include <imgui.h>

namespace engine {

class Overlay2D;
class Texture;
class World;

/// Immediate-mode widgets (Dear ImGui) drawn over the picture, for tools such as tuning overlays.
///
/// As a frame-loop system registered after the interface and before the renderer: `BeginFrame`
/// starts an immediate-mode frame fed by the world's pointer and screen size, so components may call
/// ImGui widgets from their `Update` or `LateUpdate`; `Render` turns what they drew into rectangles of
/// the renderer's 2D layer, drawn on top of the interface. Widgets draw square and without
/// anti-aliased fringes, so every primitive is an axis-aligned rectangle of the 2D layer (pictures of
/// other shapes are left out). Without a 2D layer (nothing is drawn), widgets still answer presses.
/// Owns its ImGui context. Main thread only.
class ImmediateGui final : public System {
public:
    explicit ImmediateGui(World& world);
    ~ImmediateGui() override;
    ImmediateGui(const ImmediateGui&) = delete;
    ImmediateGui& operator=(const ImmediateGui&) = delete;

    /// Adds a font at `pixelSize` and makes it the default: Latin text from `latinFile`, and the code
    /// points of `extraGlyphs` (UTF-8) from `extraFile` merged into it (faces for Chinese often have
    /// no Latin letters or digits). An empty `extraFile` takes every glyph from `latinFile`. Null (error
    /// logged) when a file cannot be read. Call before the first frame or between frames.
    ImFont* AddFont(const std::filesystem::path& latinFile, float pixelSize,
                    const std::filesystem::path& extraFile = {}, std::string_view extraGlyphs = {});
    /// True once `AddFont` succeeded: the default font is no longer the built-in one.
    [[nodiscard]] bool HasAddedFont() const { return _addedFont; }

    /// True between `BeginFrame` and `Render`: widgets may be called.
    [[nodiscard]] bool InFrame() const { return _inFrame; }
    /// Rectangles handed to the 2D layer by the last `Render`.
    [[nodiscard]] int LastQuadCount() const { return _lastQuads; }

    void BeginFrame(World& world) override;
    void Render(World& world) override;

private:
    void RebuildFontTexture();
    void Paint(const ImDrawData& data, Overlay2D& overlay);

    World& _world;
    ImGuiContext* _context = nullptr;
    std::shared_ptr<Texture> _fontTexture;
    bool _inFrame = false;
    bool _addedFont = false;
    ImVector<unsigned short> _extraRanges;  // read by the atlas when it is built
    int _lastQuads = 0;
};

}  // namespace engine
