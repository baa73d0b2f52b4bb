#pragma once

#include "engine/ui/Graphic.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class UIFont;

/// Where a text sits in its rectangle.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
/// Wrap: lines break at spaces (or anywhere in a word that is too long, and between Chinese
/// characters) to fit the width. Overflow: lines run past the edges.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
/// Truncate: lines that do not fit the height are left out. Overflow: they show below.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

/// UTF-8 text in the object's rectangle: font and size (design units), alignment, line spacing,
/// wrapping, best fit (the largest size from `MaxSize` down to `MinSize` at which it fits), and an
/// outline or a drop shadow. "\n" breaks a line. The layout is kept until the text, its settings,
/// its size or the screen scale change.
class Text : public Graphic {
public:
    [[nodiscard]] const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    [[nodiscard]] const std::shared_ptr<UIFont>& GetFont() const { return _font; }
    /// Null: the default font.
    void SetFont(std::shared_ptr<UIFont> font);
    [[nodiscard]] int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    [[nodiscard]] TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    [[nodiscard]] float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    void SetVerticalOverflow(VerticalWrapMode mode);
    /// Best fit between `minSize` and `maxSize` (design units); off: always `FontSize`.
    void SetBestFit(bool on, int minSize = 10, int maxSize = 40);
    [[nodiscard]] bool BestFit() const { return _bestFit; }

    /// Four copies of the text under it, moved by ±`distance` (design units) on both axes.
    void SetOutline(bool on, const Color& color = Color::Black(), glm::vec2 distance = {1.0f, -1.0f});
    /// One copy under it, moved by `distance` (design units; y up).
    void SetShadow(bool on, const Color& color = {0, 0, 0, 0.5f}, glm::vec2 distance = {1.0f, -1.0f});

    /// Width of the text laid out in one run per line at `FontSize`, in design units.
    [[nodiscard]] float PreferredWidth();
    /// Height of the text as laid out in the rectangle, in design units.
    [[nodiscard]] float PreferredHeight();
    /// The size the last layout used (best fit changes it), design units.
    [[nodiscard]] int ShownFontSize() const { return _shownSize; }
    /// Lines of the last layout.
    [[nodiscard]] int LineCount() const { return static_cast<int>(_lines.size()); }

    void Paint(UIPainter& painter) override;
    void ReadFields(FieldReader& reader) override;

private:
    struct Placed {
        glm::vec2 min;  // pixels from the box's top-left, x right, y up (so y <= 0 inside)
        glm::vec2 max;
        const void* glyph;
    };
    struct Line {
        std::size_t begin;
        std::size_t end;
        float width;
    };

    UIFont& FontOrDefault();
    void Relayout(float boxWidth, float boxHeight, float unitsToPixels);
    void BreakLines(int pixelSize, float boxWidth, bool wrap, std::vector<Line>& lines, float& widest);
    void PaintRun(UIPainter& painter, glm::vec2 topLeft, glm::vec2 offset, const Color& color);

    std::string _text;
    std::shared_ptr<UIFont> _font;
    int _fontSize = 28;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    float _lineSpacing = 1.0f;
    HorizontalWrapMode _horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode _vertical = VerticalWrapMode::Truncate;
    bool _bestFit = false;
    int _minSize = 10;
    int _maxSize = 40;
    bool _outline = false;
    Color _outlineColor = Color::Black();
    glm::vec2 _outlineDistance{1.0f, -1.0f};
    bool _shadow = false;
    Color _shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 _shadowDistance{1.0f, -1.0f};

    // The last layout and what it was made for.
    bool _dirty = true;
    glm::vec2 _laidBox{-1.0f};
    float _laidScale = -1.0f;
    std::vector<char32_t> _codes;
    std::vector<Line> _lines;
    std::vector<Placed> _placed;
    int _shownSize = 0;
    int _shownPixels = 0;
    float _laidHeight = 0.0f;  // pixels
};

}  // namespace engine::ui
