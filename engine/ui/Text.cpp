/*
 * Turns UTF-8 text into placed glyph boxes and paints them. Setters that affect the layout only
 * mark it stale; `Paint` calls `Relayout` when that mark is set or when the box size or screen
 * scale differs from the last layout. `Relayout` decodes the text, lets `BreakLines` split it at a
 * trial size, then stores each visible glyph relative to the box's top-left corner. `PaintRun`
 * draws that stored list once per shadow, outline copy and fill. Everything laid out is in screen
 * pixels, while the settings are in design units.
 */
#include "engine/ui/Text.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIPainter.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> codes;
    // A code point takes at least one byte, so the byte count is enough room. The loop has no step
    // of its own: `NextCodePoint` moves `i`.
    codes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        codes.push_back(NextCodePoint(text, i, U'\uFFFD'));
    }
    return codes;
}

/// Chinese and Japanese characters may break a line on either side.
bool BreaksAnywhere(char32_t code) {
    // Hangul syllables start at U+AC00, outside these ranges, so they wrap at spaces as Latin
    // words do.
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFFEF);
}

}  // namespace

void Text::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        _dirty = true;
    }
}

void Text::SetFont(std::shared_ptr<UIFont> font) {
    if (font != _font) {
        _font = std::move(font);
        _dirty = true;
    }
}

void Text::SetFontSize(int size) {
    _fontSize = std::max(size, 1);
    _dirty = true;
}

void Text::SetAlignment(TextAnchor alignment) {
    _alignment = alignment;
    _dirty = true;
}

void Text::SetLineSpacing(float spacing) {
    _lineSpacing = spacing;
    _dirty = true;
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    _horizontal = mode;
    _dirty = true;
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    _vertical = mode;
    _dirty = true;
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
    _bestFit = on;
    // Limits given in the wrong order are swapped: (40, 10) becomes 10 to 40.
    _minSize = std::max(1, std::min(minSize, maxSize));
    _maxSize = std::max(minSize, maxSize);
    _dirty = true;
}

// Outline and shadow are applied while painting from the same placed glyphs, so neither setter
// needs a new layout.
void Text::SetOutline(bool on, const Color& color, glm::vec2 distance) {
    _outline = on;
    _outlineColor = color;
    _outlineDistance = distance;
}

void Text::SetShadow(bool on, const Color& color, glm::vec2 distance) {
    _shadow = on;
    _shadowColor = color;
    _shadowDistance = distance;
}

UIFont& Text::FontOrDefault() {
    if (!_font) {
        // The default is stored, so `GetFont` returns it from then on.
        _font = UIFont::Default();
    }
    return *_font;
}

// Fills `lines` with half-open index ranges into `_codes`, which must already be decoded. There is
// always at least one line, even for empty text, because the last `finish` runs unconditionally.
void Text::BreakLines(int pixelSize, float boxWidth, bool wrap, std::vector<Line>& lines, float& widest) {
    UIFont& font = FontOrDefault();
    lines.clear();
    widest = 0.0f;
    std::size_t begin = 0;
    std::size_t lastBreak = 0;  // index just after the last place the line may break; 0: none yet
    float pen = 0.0f;
    float penAtBreak = 0.0f;
    auto finish = [&](std::size_t end, float width) {
        lines.push_back({begin, end, width});
        widest = std::max(widest, width);
    };
    for (std::size_t i = 0; i < _codes.size(); ++i) {
        const char32_t code = _codes[i];
        if (code == U'\n') {
            // The newline belongs to neither line; "a\n" gives "a" and an empty second line.
            finish(i, pen);
            begin = i + 1;
            lastBreak = 0;
            pen = 0.0f;
            continue;
        }
        const float advance = font.GetGlyph(code, pixelSize).advance;
        // `i > begin` gives every line at least one character, so a box narrower than a glyph
        // cannot stall the loop. A space never starts a wrap; it may hang past the edge. The half
        // pixel absorbs rounding.
        if (wrap && pen + advance > boxWidth + 0.5f && i > begin && code != U' ') {
            // With advances of 10 and a width of 35, "ab cd" overflows at "c" (40). The last break
            // is index 3, after the space, so the line is [0, 2) with width 30 - 10 = 20, and the
            // next one starts at "c".
            if (lastBreak > begin) {
                // Back to the last break; a space there is dropped.
                const std::size_t end = _codes[lastBreak - 1] == U' ' ? lastBreak - 1 : lastBreak;
                const float width = _codes[lastBreak - 1] == U' '
                                        ? penAtBreak - font.GetGlyph(U' ', pixelSize).advance
                                        : penAtBreak;
                finish(end, width);
                begin = lastBreak;
                i = lastBreak - 1;  // the loop's step lands on the first character of the new line
                lastBreak = 0;
                pen = 0.0f;
                continue;
            }
            // No break in this line, so the word is cut before the current character, which is
            // then added to the new line below.
            finish(i, pen);
            begin = i;
            lastBreak = 0;
            pen = 0.0f;
        }
        pen += advance;
        // The look at the next character allows a break between a Latin word and a Chinese
        // character that follows it without a space.
        if (code == U' ' || BreaksAnywhere(code) ||
            (i + 1 < _codes.size() && BreaksAnywhere(_codes[i + 1]))) {
            lastBreak = i + 1;
            penAtBreak = pen;
        }
    }
    finish(_codes.size(), pen);
}

void Text::Relayout(float boxWidth, float boxHeight, float unitsToPixels) {
    UIFont& font = FontOrDefault();
    _codes = Decode(_text);
    const bool wrap = _horizontal == HorizontalWrapMode::Wrap;
    int size = _bestFit ? _maxSize : _fontSize;
    const int smallest = _bestFit ? _minSize : _fontSize;
    float widest = 0.0f;
    UIFont::Metrics metrics;
    int pixels = 1;
    // The descender is negative, so subtracting it adds depth. Three lines with step 24, ascender
    // 18 and descender -5 take 48 + 18 + 5 = 71. `metrics` is captured by reference, so each trial
    // size is measured with its own values.
    auto heightOf = [&](std::size_t count) {
        const float step = metrics.lineHeight * _lineSpacing;
        return count == 0 ? 0.0f
                          : step * static_cast<float>(count - 1) + metrics.ascender - metrics.descender;
    };
    // Best fit steps down one design unit at a time and breaks the lines afresh, since wrapping
    // changes with size. It stops at the smallest size even if that does not fit; without best fit
    // the first pass is final.
    for (;;) {
        pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * unitsToPixels)));
        metrics = font.GetMetrics(pixels);
        BreakLines(pixels, boxWidth, wrap, _lines, widest);
        const bool fits = heightOf(_lines.size()) <= boxHeight + 0.5f && (wrap || widest <= boxWidth + 0.5f);
        if (!_bestFit || fits || size <= smallest) {
            break;
        }
        --size;
    }
    _shownSize = size;
    _shownPixels = pixels;
    const float step = metrics.lineHeight * _lineSpacing;
    if (_vertical == VerticalWrapMode::Truncate) {
        std::size_t keep = _lines.size();
        // The first line is kept even when it alone is too tall.
        while (keep > 1 && heightOf(keep) > boxHeight + 0.5f) {
            --keep;
        }
        _lines.resize(keep);
    }
    _laidHeight = heightOf(_lines.size());
    // The anchors are numbered row by row: `MiddleRight` is 5, so column 5 % 3 = 2 and row 5 / 3 =
    // 1.
    const int column = static_cast<int>(_alignment) % 3;
    const int row = static_cast<int>(_alignment) / 3;
    // y points up from the box's top edge, so moving down is negative: 40 pixels of text centred
    // in 100 start at -30. Text taller than the box gives a positive value and sticks out above.
    const float top = row == 0   ? 0.0f
                      : row == 1 ? -(boxHeight - _laidHeight) * 0.5f
                                 : -(boxHeight - _laidHeight);
    _placed.clear();
    for (std::size_t k = 0; k < _lines.size(); ++k) {
        const Line& line = _lines[k];
        const float baseline = top - metrics.ascender - step * static_cast<float>(k);
        float pen = column == 0 ? 0.0f : column == 1 ? (boxWidth - line.width) * 0.5f : boxWidth - line.width;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const UIFont::Glyph& glyph = font.GetGlyph(_codes[i], pixels);
            if (glyph.page >= 0) {
                // Only the drawn position is rounded to whole pixels; `pen` keeps its fraction, so
                // errors do not add up along the line.
                const glm::vec2 min(std::round(pen + glyph.left),
                                    std::round(baseline + glyph.top) - glyph.size.y);
                // This points into the font's glyph cache, so the entry is usable only while that
                // font lives.
                _placed.push_back({min, min + glyph.size, &glyph});
            }
            pen += glyph.advance;
        }
    }
    _laidBox = {boxWidth, boxHeight};
    _laidScale = unitsToPixels;
    _dirty = false;
}

float Text::PreferredWidth() {
    _codes = Decode(_text);
    std::vector<Line> lines;
    float widest = 0.0f;
    // Measuring at four times the size makes the rounding of advances to whole pixels matter less.
    // `_codes` has been replaced, hence the stale mark.
    BreakLines(_fontSize * 4, 0.0f, false, lines, widest);  // at 4 pixels per unit, then back
    _dirty = true;
    return widest / 4.0f;
}

float Text::PreferredHeight() {
    RectTransform& rect = Rect();
    // At scale 1 pixels equal design units. This overwrites the lines and placed glyphs that
    // `Paint` uses, so they are marked stale afterwards. Under `Truncate` only the kept lines
    // count.
    Relayout(rect.Size().x, rect.Size().y, 1.0f);
    _dirty = true;
    return _laidHeight;
}

void Text::PaintRun(UIPainter& painter, glm::vec2 topLeft, glm::vec2 offset, const Color& color) {
    UIFont& font = *_font;
    int page = -1;
    std::shared_ptr<const Texture> texture;
    for (const Placed& placed : _placed) {
        const auto& glyph = *static_cast<const UIFont::Glyph*>(placed.glyph);
        if (glyph.page != page) {
            page = glyph.page;
            // Fetched after the layout has put its glyphs on the pages, so the texture includes
            // them; a run of glyphs on one page fetches it once.
            texture = font.PageTexture(page);
        }
        const UIRect box{topLeft + offset + placed.min, topLeft + offset + placed.max};
        painter.Quad(box, glyph.uvTopLeft, glyph.uvBottomRight, color, texture);
    }
}

void Text::Paint(UIPainter& painter) {
    if (_text.empty()) {
        return;
    }
    RectTransform& rect = Rect();
    const UIRect box = rect.UprightWorldRect();
    const float localWidth = rect.Size().x;
    // A rectangle 200 units wide that covers 300 pixels gives 1.5.
    const float unitsToPixels = localWidth > 0 ? box.Width() / localWidth : 1.0f;
    // Position is not compared: placed glyphs are relative to the corner, so moving the text
    // reuses the layout.
    if (_dirty || _laidScale != unitsToPixels || _laidBox != box.Size()) {
        Relayout(box.Width(), box.Height(), unitsToPixels);
    }
    if (!_font) {
        return;
    }
    const glm::vec2 topLeft(box.min.x, box.max.y);
    const Color color = DrawColor();
    // Later quads cover earlier ones, so the order is shadow, outline, text. Both effects multiply
    // their alpha by the text's, so they fade along with it.
    if (_shadow) {
        Color shadow = _shadowColor;
        shadow.a *= color.a;
        PaintRun(painter, topLeft, _shadowDistance * unitsToPixels, shadow);
    }
    if (_outline) {
        Color outline = _outlineColor;
        outline.a *= color.a;
        const glm::vec2 d = glm::abs(_outlineDistance) * unitsToPixels;
        for (const glm::vec2 offset :
             {glm::vec2(d.x, d.y), glm::vec2(-d.x, d.y), glm::vec2(d.x, -d.y), glm::vec2(-d.x, -d.y)}) {
            PaintRun(painter, topLeft, offset, outline);
        }
    }
    PaintRun(painter, topLeft, {0.0f, 0.0f}, color);
}

void Text::ReadFields(FieldReader& reader) {
    Graphic::ReadFields(reader);
    reader.Read("text", _text);
    reader.Read("font", _font);
    reader.Read("fontSize", _fontSize);
    _fontSize = std::max(_fontSize, 1);
    reader.Read("alignment", _alignment);
    reader.Read("lineSpacing", _lineSpacing);
    reader.Read("horizontalOverflow", _horizontal);
    reader.Read("verticalOverflow", _vertical);
    reader.Read("bestFit", _bestFit);
    reader.Read("minSize", _minSize);
    reader.Read("maxSize", _maxSize);
    // The fields were read straight into the members; passing them through the setter orders and
    // clamps them.
    SetBestFit(_bestFit, _minSize, _maxSize);
    reader.Read("outline", _outline);
    reader.Read("outlineColor", _outlineColor);
    reader.Read("outlineDistance", _outlineDistance);
    reader.Read("shadow", _shadow);
    reader.Read("shadowColor", _shadowColor);
    reader.Read("shadowDistance", _shadowDistance);
    _dirty = true;
}

}  // namespace engine::ui
