/*
 * Runs a Dear ImGui context as a frame-loop system and redraws its output as rectangles of the 2D
 * overlay. The constructor sets the style and bakes the font atlas into a texture; BeginFrame
 * feeds in screen size, time and pointer and opens the ImGui frame, and Render closes it and hands
 * the draw lists to Paint. The font texture ties the two ends together: its address is the texture
 * id stored in draw commands, which Paint compares to recognise glyphs.
 */
#include "engine/imgui/ImmediateGui.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/Texture.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

// Makes `context` current for the scope and restores the previous one: several worlds (tests) may
// each own a context.
class ContextScope {
public:
    // The initialiser reads the old context before the body replaces it; null is a valid previous
    // value and is restored as such.
    explicit ContextScope(ImGuiContext* context) : _previous(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(_previous); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* _previous;
};

// ImGui does the unpacking because the channel order inside an ImU32 is a build option of that
// library.
Color ToColor(ImU32 packed) {
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(packed);
    return Color{c.x, c.y, c.z, c.w};
}

}  // namespace

// CreateContext leaves the new context current only if there was none before. The scope then
// restores whichever was current, so with a single context the widgets called between BeginFrame
// and Render reach this one.
ImmediateGui::ImmediateGui(World& world) : _world(world), _context(ImGui::CreateContext()) {
    ContextScope scope(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no layout file written beside the game
    io.LogFilename = nullptr;
    ImGuiStyle& style = ImGui::GetStyle();
    // Square, fringe-free primitives: each one is a rectangle the 2D layer can draw.
    style.AntiAliasedFill = false;
    style.AntiAliasedLines = false;
    style.AntiAliasedLinesUseTex = false;
    // A rounded corner would arrive as a fan of triangles, which Paint cannot turn back into the
    // right rectangle.
    style.WindowRounding = 0.0f;
    style.FrameRounding = 0.0f;
    style.GrabRounding = 0.0f;
    style.WindowBorderSize = 0.0f;
    style.FrameBorderSize = 0.0f;
    RebuildFontTexture();
}

ImmediateGui::~ImmediateGui() {
    ImGui::DestroyContext(_context);
}

ImFont* ImmediateGui::AddFont(const std::filesystem::path& latinFile, float pixelSize,
                              const std::filesystem::path& extraFile, std::string_view extraGlyphs) {
    // With an error code, is_regular_file reports failure as false instead of throwing. Both paths
    // are checked before the atlas is touched, so a missing file leaves the current fonts as they
    // were.
    std::error_code error;
    for (const auto& file : {latinFile, extraFile}) {
        if (!file.empty() && !std::filesystem::is_regular_file(file, error)) {
            Log::Error("ImmediateGui: no font file '" + file.string() + "'");
            return nullptr;
        }
    }
    ContextScope scope(_context);
    ImGuiIO& io = ImGui::GetIO();
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    ImFont* font = io.Fonts->AddFontFromFileTTF(latinFile.string().c_str(), pixelSize, &config,
                                                io.Fonts->GetGlyphRangesDefault());
    if (font != nullptr && !extraFile.empty()) {
        ImFontGlyphRangesBuilder builder;
        // AddText is given no end pointer and reads up to a terminating zero, which a string_view
        // need not have; hence the copy.
        const std::string glyphs(extraGlyphs);
        builder.AddText(glyphs.c_str());
        // BuildRanges appends its ranges and a closing zero. Without the clear, the zero of an
        // earlier list would end the new one too soon.
        _extraRanges.clear();
        builder.BuildRanges(&_extraRanges);
        ImFontConfig merge = config;
        // Merge mode adds these glyphs to the font loaded just before, so the order of the two
        // loads matters and `font` covers both files.
        merge.MergeMode = true;
        if (io.Fonts->AddFontFromFileTTF(extraFile.string().c_str(), pixelSize, &merge, _extraRanges.Data) ==
            nullptr) {
            font = nullptr;
        }
    }
    if (font == nullptr) {
        Log::Error("ImmediateGui: cannot read the font '" + latinFile.string() + "'");
        // The Latin font may already be in the atlas when the extra file fails. Once emptied, the
        // atlas gets ImGui's built-in font when the rebuild bakes it again.
        io.Fonts->Clear();
        RebuildFontTexture();
        return nullptr;
    }
    io.FontDefault = font;
    _addedFont = true;
    RebuildFontTexture();
    return font;
}

// Works on the current context, so callers need a ContextScope open. Asking for the pixels builds
// the atlas if necessary; they belong to the atlas and are copied, four bytes each (512 by 64
// gives 131072 bytes).
void ImmediateGui::RebuildFontTexture() {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(pixels,
                        pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    _fontTexture = std::make_shared<Texture>(std::move(image));
    // Draw commands carry this pointer as their texture id. It must be set again after each
    // rebuild, or Paint would no longer match text to `_fontTexture`.
    io.Fonts->SetTexID(static_cast<ImTextureID>(_fontTexture.get()));
}

void ImmediateGui::BeginFrame(World& world) {
    ContextScope scope(_context);
    ImGuiIO& io = ImGui::GetIO();
    const Services& services = world.GetServices();
    const float width = services.screenWidth > 0 ? static_cast<float>(services.screenWidth) : 540.0f;
    const float height = services.screenHeight > 0 ? static_cast<float>(services.screenHeight) : 960.0f;
    io.DisplaySize = ImVec2(width, height);
    // ImGui asserts on a zero time step after its first frame, so a paused or very short frame
    // counts as one millisecond.
    io.DeltaTime = std::max(world.GetTime().UnscaledDeltaTime(), 1.0f / 1000.0f);
    if (const PointerInput* input = services.input) {
        // The pointer's origin is the bottom-left pixel; the widgets' is the top-left one.
        const glm::vec2 position = input->Position();
        // At height 960, pointer row 0 becomes 959 and row 959 becomes 0.
        io.MousePos = ImVec2(position.x, height - 1.0f - position.y);
        io.MouseDown[0] = input->Held() || input->Pressed();
    }
    ImGui::NewFrame();
    _inFrame = true;
}

// Does nothing without a matching BeginFrame. The ImGui frame is closed even when there is no
// overlay, so the next NewFrame is legal; the quad count is then 0.
void ImmediateGui::Render(World& world) {
    if (!_inFrame) {
        return;
    }
    ContextScope scope(_context);
    ImGui::Render();
    _inFrame = false;
    _lastQuads = 0;
    if (Overlay2D* overlay = world.GetServices().overlay) {
        Paint(*ImGui::GetDrawData(), *overlay);
    }
}

void ImmediateGui::Paint(const ImDrawData& data, Overlay2D& overlay) {
    for (int list = 0; list < data.CmdListsCount; ++list) {
        const ImDrawList& drawList = *data.CmdLists[list];
        for (const ImDrawCmd& command : drawList.CmdBuffer) {
            if (command.UserCallback != nullptr) {
                continue;
            }
            const bool textured = command.TextureId == static_cast<ImTextureID>(_fontTexture.get());
            // Rectangles come as six indices: a b c, a c d, corners in order around the quad.
            for (unsigned i = 0; i + 6 <= command.ElemCount; i += 6) {
                // Indices count from the command's own vertex offset, not from the start of the
                // list's buffer. Corners a and c are diagonal, so these two vertices give the
                // whole rectangle.
                const ImDrawIdx* idx = drawList.IdxBuffer.Data + command.IdxOffset + i;
                const ImDrawVert* base = drawList.VtxBuffer.Data + command.VtxOffset;
                const ImDrawVert& a = base[idx[0]];
                const ImDrawVert& c = base[idx[2]];
                // Tests only that both triangles share the diagonal a-c, not that the sides are
                // axis-aligned; the style set in the constructor has to ensure that.
                if (idx[3] != idx[0] || idx[4] != idx[2]) {
                    continue;  // not a rectangle
                }
                ImVec2 min(std::min(a.pos.x, c.pos.x), std::min(a.pos.y, c.pos.y));
                ImVec2 max(std::max(a.pos.x, c.pos.x), std::max(a.pos.y, c.pos.y));
                // Each texture coordinate follows the corner that supplied the position, so a
                // picture whose a lies right of c keeps its mirroring.
                const ImVec2 uvMin(a.pos.x <= c.pos.x ? a.uv.x : c.uv.x,
                                   a.pos.y <= c.pos.y ? a.uv.y : c.uv.y);
                const ImVec2 uvMax(a.pos.x <= c.pos.x ? c.uv.x : a.uv.x,
                                   a.pos.y <= c.pos.y ? c.uv.y : a.uv.y);
                // Clipping by the command's rectangle, whole rectangles only: tools draw inside it.
                if (max.x <= command.ClipRect.x || max.y <= command.ClipRect.y ||
                    min.x >= command.ClipRect.z || min.y >= command.ClipRect.w || max.x <= min.x ||
                    max.y <= min.y) {
                    continue;
                }
                const glm::vec2 topLeft(min.x, min.y);
                const glm::vec2 size(max.x - min.x, max.y - min.y);
                // The colour comes from corner a alone, so a gradient shows as one flat colour.
                if (textured && (uvMin.x != uvMax.x || uvMin.y != uvMax.y)) {
                    overlay.DrawImage(topLeft, size, _fontTexture, ToColor(a.col), {uvMin.x, uvMin.y},
                                      {uvMax.x, uvMax.y});
                } else {
                    overlay.DrawRect(topLeft, size,
                                     ToColor(a.col));  // a solid rectangle samples one white texel
                }
                ++_lastQuads;
            }
        }
    }
}

}  // namespace engine
