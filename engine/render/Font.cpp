/*
 * Bakes a TrueType font's characters into one coverage atlas and lays out text as quads that point
 * into it. Loading a file leads to FromBytes, which checks the data, bakes the glyphs and stores
 * the metrics in pixels at the baking size. Layout then walks the text with a pen in those pixels
 * and scales its results to line heights.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace engine {

std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Font: cannot read '{}'", file.string());
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(bytes, file.string());
}

std::shared_ptr<Font> Font::FromBytes(const std::vector<std::uint8_t>& bytes, const std::string& origin) {
    stbtt_fontinfo info;
    // The size test must come first: the stb calls are given no length and read the header
    // straight away.
    if (bytes.size() < 12 || stbtt_GetFontOffsetForIndex(bytes.data(), 0) < 0 ||
        stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)) == 0) {
        Log::Error("Font: '{}' is not a TrueType font", origin);
        return nullptr;
    }
    auto font = std::make_shared<Font>();
    font->_atlas.assign(static_cast<std::size_t>(kAtlasWidth * kAtlasHeight), 0);
    std::vector<stbtt_bakedchar> baked(kCharCount);
    const int fit = stbtt_BakeFontBitmap(bytes.data(), 0, kBakeHeight, font->_atlas.data(), kAtlasWidth,
                                         kAtlasHeight, kFirstChar, kCharCount, baked.data());
    // stb returns a positive row number only when all the characters fitted; zero or a negative
    // count means some were left out, so the font is refused.
    if (fit <= 0) {
        Log::Error("Font: '{}' does not fit its atlas", origin);
        return nullptr;
    }
    for (const auto& c : baked) {
        // Order matters: entry i belongs to code kFirstChar + i, which is how Layout finds it.
        font->_chars.push_back({c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xadvance});
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // Turns font units into pixels, so that ascent to descent spans kBakeHeight.
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeHeight);
    font->_ascent = static_cast<float>(ascent) * scale;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // The top of the 'H' box is the capital height; a font without that glyph gets 0.7 of the
    // ascent.
    font->_capHeight = stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1) != 0
                           ? static_cast<float>(y1) * scale
                           : 0.7f * font->_ascent;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    // Remembers the attempt, not its success, so a missing font is looked for and logged just
    // once.
    static bool tried = false;
    if (!tried) {
        tried = true;
        font = LoadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    }
    return font;
}

std::vector<GlyphQuad> Font::Layout(std::string_view text, std::vector<float>* lineWidths) const {
    std::vector<GlyphQuad> quads;
    quads.reserve(text.size());
    const float unit = 1.0f / kBakeHeight;
    float penX = 0.0f;
    float baseline = 0.0f;
    int line = 0;
    if (lineWidths) {
        lineWidths->clear();
    }
    // NextCodePoint moves i past the bytes it reads, hence no step in the loop header.
    for (std::size_t i = 0; i < text.size();) {
        // Malformed bytes read as '?'.
        auto code = static_cast<std::uint32_t>(NextCodePoint(text, i, U'?'));
        if (code == '\n') {
            if (lineWidths) {
                lineWidths->push_back(penX * unit);
            }
            penX = 0.0f;
            baseline -= 1.0f;
            ++line;
            continue;
        }
        // Control codes such as a tab fall below the range and also become '?'.
        if (code < static_cast<std::uint32_t>(kFirstChar) ||
            code >= static_cast<std::uint32_t>(kFirstChar + kCharCount)) {
            code = '?';
        }
        const Baked& c = _chars[code - static_cast<std::uint32_t>(kFirstChar)];
        // A glyph with an empty box, such as a space, adds no quad but still moves the pen below.
        if (c.x1 > c.x0) {
            const float left = penX + c.xoff;
            const float top = -c.yoff;  // stb's y offset points down from the baseline
            const float width = static_cast<float>(c.x1 - c.x0);
            const float height = static_cast<float>(c.y1 - c.y0);
            // For a glyph 36 pixels high with yoff -36, top is 36, so the quad runs from the
            // baseline to 36 / 48 = 0.75 above it.
            quads.push_back(
                {{left * unit, baseline + (top - height) * unit},
                 {(left + width) * unit, baseline + top * unit},
                 {static_cast<float>(c.x0) / kAtlasWidth, static_cast<float>(c.y0) / kAtlasHeight},
                 {static_cast<float>(c.x1) / kAtlasWidth, static_cast<float>(c.y1) / kAtlasHeight},
                 line});
        }
        penX += c.xadvance;
    }
    // The last line has no newline to close it, so its width is added here; empty text therefore
    // yields one width of 0.
    if (lineWidths) {
        lineWidths->push_back(penX * unit);
    }
    return quads;
}

}  // namespace engine
