/*
 * Loads font faces through FreeType and rasterises glyphs on demand into shared texture pages.
 * `GetGlyph` looks in its cache first; on a miss it picks the first face that has the character,
 * renders it, and asks `Place` for room on a page. `PageTexture` later turns a changed page into a
 * texture, so it has to be asked after the glyphs have been fetched. Faces are kept in fallback
 * order, and each remembers the pixel size last set on it.
 */
#include "engine/ui/UIFont.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine::ui {
namespace {

constexpr int kPageSize = 512;
// An empty pixel between neighbours keeps texture filtering from mixing one glyph into the next.
constexpr int kPadding = 1;
const char* const kChineseFace = "wqy/wqy-microhei.ttc";

/// One FreeType library for the process; faces are few and live as long as their fonts.
FT_Library Library() {
    // Runs once; if it fails, the null is kept and every later `FromFiles` returns null.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            Log::Error("UIFont: FreeType cannot start");
            return static_cast<FT_Library>(nullptr);
        }
        return made;
    }();
    return library;
}

float FromFixed(FT_Pos value) {
    // FreeType gives these values in 64ths of a pixel: 1184 is 18.5.
    return static_cast<float>(value) / 64.0f;
}

}  // namespace

struct UIFont::FaceHolder {
    FT_Face face = nullptr;
    // The size last set on the face; 0 means none yet.
    int pixelSize = 0;
    ~FaceHolder() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }
};

// Defined here because destroying the held faces needs the complete `FaceHolder`.
UIFont::~UIFont() = default;

std::filesystem::path UIFont::FindSystemFont(const std::filesystem::path& relative) {
    for (const char* folder :
         {"/usr/share/fonts/truetype", "/usr/share/fonts/opentype", "/usr/share/fonts"}) {
        std::error_code error;
        const auto candidate = std::filesystem::path(folder) / relative;
        // With the error code, a folder that cannot be read counts as not found instead of
        // throwing.
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return {};
}

// The order of `files` is the fallback order. A face that does not open is logged and skipped; the
// result is null only if FreeType did not start or no face opened.
std::shared_ptr<UIFont> UIFont::FromFiles(const std::vector<std::filesystem::path>& files,
                                          const std::string& origin) {
    FT_Library library = Library();
    if (library == nullptr) {
        return nullptr;
    }
    auto font = std::make_shared<UIFont>();
    for (const auto& file : files) {
        auto holder = std::make_unique<FaceHolder>();
        if (FT_New_Face(library, file.string().c_str(), 0, &holder->face) != 0) {
            // Left null so that the holder's destructor has nothing to release.
            holder->face = nullptr;
            Log::Error("UIFont: '{}': cannot open the face '{}'", origin, file.string());
            continue;
        }
        font->_faces.push_back(std::move(holder));
    }
    if (font->_faces.empty()) {
        Log::Error("UIFont: '{}' has no face that opens", origin);
        return nullptr;
    }
    return font;
}

std::shared_ptr<UIFont> UIFont::LoadFile(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> faces;
    if (file.extension() != ".font") {
        faces.push_back(file);
        // A plain font file gets the Chinese face as its fallback when the system has it.
        if (auto chinese = FindSystemFont(kChineseFace); !chinese.empty()) {
            faces.push_back(chinese);
        }
        return FromFiles(faces, file.string());
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Parsing reports errors by a discarded value, not an exception. A file that cannot be opened
    // gives empty text and ends up in the same branch.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("faces") || !json["faces"].is_array()) {
        Log::Error("UIFont: '{}' is not {{\"faces\": [file, ...]}}", file.string());
        return nullptr;
    }
    for (const auto& entry : json["faces"]) {
        if (!entry.is_string()) {
            Log::Error("UIFont: '{}': a face is not a file name", file.string());
            continue;
        }
        const std::filesystem::path relative(entry.get<std::string>());
        // Joining an absolute path to a folder would replace the folder altogether. The test for
        // ".." is on the text, so a name such as "a..b.ttf" is refused too.
        if (relative.is_absolute() || relative.string().find("..") != std::string::npos) {
            Log::Error("UIFont: '{}': the face '{}' must be a plain relative path", file.string(),
                       relative.string());
            continue;
        }
        std::error_code error;
        // A file beside the `.font` file takes precedence over a system font of the same name.
        const auto beside = file.parent_path() / relative;
        if (std::filesystem::is_regular_file(beside, error)) {
            faces.push_back(beside);
        } else if (auto system = FindSystemFont(relative); !system.empty()) {
            faces.push_back(system);
        } else {
            Log::Error("UIFont: '{}': no face '{}' beside it or in the system's fonts", file.string(),
                       relative.string());
        }
    }
    return faces.empty() ? nullptr : FromFiles(faces, file.string());
}

std::shared_ptr<UIFont> UIFont::Default() {
    // Looked up once per process; a null result is remembered as well.
    static std::shared_ptr<UIFont> font = [] {
        std::vector<std::filesystem::path> faces;
        for (const char* name : {"dejavu/DejaVuSans.ttf", kChineseFace}) {
            if (auto found = FindSystemFont(name); !found.empty()) {
                faces.push_back(found);
            }
        }
        return faces.empty() ? nullptr : FromFiles(faces, "default font");
    }();
    return font;
}

// The size is state of the face, shared by all callers, so it must be set just before metrics are
// read or a glyph is loaded.
void UIFont::SetSize(std::size_t face, int pixelSize) {
    FaceHolder& holder = *_faces[face];
    if (holder.pixelSize != pixelSize) {
        FT_Set_Pixel_Sizes(holder.face, 0, static_cast<FT_UInt>(pixelSize));
        holder.pixelSize = pixelSize;
    }
}

UIFont::Metrics UIFont::GetMetrics(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kPageSize);
    if (auto found = _metrics.find(pixelSize); found != _metrics.end()) {
        return found->second;
    }
    // Line metrics come from the first face alone, so fallback characters do not change the line
    // height.
    SetSize(0, pixelSize);
    const FT_Size_Metrics& m = _faces[0]->face->size->metrics;
    Metrics metrics{FromFixed(m.ascender), FromFixed(m.descender), FromFixed(m.height)};
    _metrics.emplace(pixelSize, metrics);
    return metrics;
}

// Packs glyphs left to right on shelves, each as tall as its tallest glyph. Only the last page is
// tried; space left on earlier pages is not revisited.
bool UIFont::Place(int width, int height, int& page, int& x, int& y) {
    // With the padding, the largest picture that fits is 511 pixels a side.
    if (width + kPadding > kPageSize || height + kPadding > kPageSize) {
        return false;
    }
    if (_pages.empty()) {
        _pages.emplace_back();
    }
    // The second attempt is for the fresh page added when the current one is full.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Page& current = _pages.back();
        if (current.image.Empty()) {
            current.image =
                Image{kPageSize, kPageSize, std::vector<std::uint8_t>(kPageSize * kPageSize * 4, 0)};
            // White everywhere: glyphs differ only in coverage, kept in alpha, so tints apply as they are.
            for (std::size_t i = 0; i < current.image.pixels.size(); i += 4) {
                current.image.pixels[i] = current.image.pixels[i + 1] = current.image.pixels[i + 2] = 255;
            }
        }
        // At `shelfX` 500 a glyph 20 wide needs 521 > 512, so a new shelf opens below; if the old
        // one was 30 tall, `shelfY` grows by 31.
        if (current.shelfX + width + kPadding > kPageSize) {
            current.shelfY += current.shelfHeight + kPadding;
            current.shelfX = 0;
            current.shelfHeight = 0;
        }
        if (current.shelfY + height + kPadding <= kPageSize) {
            page = static_cast<int>(_pages.size()) - 1;
            // A first glyph 20 wide covers columns 1 to 20 and the next begins at 22, leaving
            // column 21 empty.
            x = current.shelfX + kPadding;
            y = current.shelfY + kPadding;
            current.shelfX += width + kPadding;
            current.shelfHeight = std::max(current.shelfHeight, height);
            return true;
        }
        _pages.emplace_back();
    }
    return false;
}

const UIFont::Glyph& UIFont::GetGlyph(char32_t code, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kPageSize);
    // The clamped size fits in the low 16 bits, so keys cannot collide: "A" (0x41) at 28 pixels is
    // 0x41001C.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(code) << 16) | static_cast<std::uint64_t>(pixelSize);
    if (auto found = _glyphs.find(key); found != _glyphs.end()) {
        return found->second;
    }
    std::size_t faceIndex = 0;
    FT_UInt glyphIndex = 0;
    for (std::size_t i = 0; i < _faces.size(); ++i) {
        // Index 0 means the face lacks the character. If all do, face 0 draws its own
        // missing-glyph shape.
        glyphIndex = FT_Get_Char_Index(_faces[i]->face, code);
        if (glyphIndex != 0) {
            faceIndex = i;
            break;
        }
    }
    Glyph glyph;
    SetSize(faceIndex, pixelSize);
    FT_Face face = _faces[faceIndex]->face;
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.advance = FromFixed(slot->advance.x);
        glyph.left = static_cast<float>(slot->bitmap_left);
        glyph.top = static_cast<float>(slot->bitmap_top);
        const int width = static_cast<int>(bitmap.width);
        const int height = static_cast<int>(bitmap.rows);
        int page = 0;
        int x = 0;
        int y = 0;
        // A space has an advance but no picture, so it skips this block and takes no room on a
        // page.
        if (width > 0 && height > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY &&
            Place(width, height, page, x, y)) {
            Page& target = _pages[static_cast<std::size_t>(page)];
            for (int row = 0; row < height; ++row) {
                // `pitch` is the distance between rows in bytes, which can be more than the width.
                const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                for (int column = 0; column < width; ++column) {
                    // Four bytes a pixel, alpha last: the pixel at (1, 1) has its alpha at (512 +
                    // 1) * 4 + 3 = 2055.
                    const std::size_t at = (static_cast<std::size_t>(y + row) * kPageSize +
                                            static_cast<std::size_t>(x + column)) *
                                               4u +
                                           3u;
                    target.image.pixels[at] = source[column];
                }
            }
            target.dirty = true;
            glyph.page = page;
            glyph.size = {static_cast<float>(width), static_cast<float>(height)};
            const float inverse = 1.0f / static_cast<float>(kPageSize);
            glyph.uvTopLeft = glm::vec2(static_cast<float>(x), static_cast<float>(y)) * inverse;
            glyph.uvBottomRight =
                glm::vec2(static_cast<float>(x + width), static_cast<float>(y + height)) * inverse;
        }
    }
    // Glyphs that failed to load are cached too, so they are not tried again. `Text` keeps the
    // address of the result, so entries must stay where they are.
    return _glyphs.emplace(key, glyph).first->second;
}

std::shared_ptr<const Texture> UIFont::PageTexture(int page) {
    if (page < 0 || page >= PageCount()) {
        return nullptr;
    }
    Page& target = _pages[static_cast<std::size_t>(page)];
    // However many glyphs were added since the last call, the page is converted once. A new
    // texture object is made, so holders of the previous one keep it unchanged.
    if (target.dirty || !target.texture) {
        target.texture = std::make_shared<Texture>(target.image);
        target.dirty = false;
    }
    return target.texture;
}

}  // namespace engine::ui
