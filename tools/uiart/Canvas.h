#pragma once

#include "engine/render/Image.h"

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace uiart {

/// A colour with straight (not premultiplied) channels 0..1.
struct Rgba {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;
};

/// "#RRGGBB" or "#RRGGBBAA"; a programming error for anything else.
Rgba Hex(std::string_view hex);
/// `c` with its alpha multiplied by `alpha`.
Rgba Faded(Rgba c, double alpha);
/// `c` moved towards white (amount > 0) or black (amount < 0).
Rgba Shade(Rgba c, double amount);

class FontFace;

/// One picture being drawn: a cairo ARGB surface with the shapes the interface art is made of.
/// Every call draws with anti-aliasing; nothing reads the clock or the system, so the same calls
/// give the same pixels.
class Canvas {
public:
    using PathFn = std::function<void(cairo_t*)>;

    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    [[nodiscard]] cairo_t* Cr() const { return _cr; }
    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }

    /// Adds a rounded rectangle to the current path.
    static void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

    void Fill(const PathFn& path, Rgba colour) const;
    /// Fills with a gradient from `top` at y0 to `bottom` at y1.
    void FillVertical(const PathFn& path, Rgba top, Rgba bottom, double y0, double y1) const;
    /// Fills with a radial gradient from `inner` at (cx, cy) to `outer` at `radius`.
    void FillRadial(const PathFn& path, Rgba inner, Rgba outer, double cx, double cy, double radius) const;
    void Stroke(const PathFn& path, Rgba colour, double width) const;
    /// A soft shadow of `path`'s filled shape, moved by (dx, dy) and blurred by `blur` pixels.
    void Shadow(const PathFn& path, double dx, double dy, double blur, Rgba colour) const;
    /// A white sheen over the top part of `path`: the glossy highlight of candy buttons.
    void Gloss(const PathFn& path, double y0, double y1, double strength) const;

    /// Text centred on (cx, cy): an outline of `outlineWidth` in `outline`, then the letters in a
    /// vertical gradient from `top` to `bottom`. `size` is the font's em size in pixels.
    void Text(const FontFace& font, std::string_view text, double cx, double cy, double size, Rgba top,
              Rgba bottom, Rgba outline, double outlineWidth) const;
    /// The width the text takes at `size`.
    [[nodiscard]] double TextWidth(const FontFace& font, std::string_view text, double size) const;

    /// Draws `other` with its top-left corner at (x, y), scaled by `scale`.
    void Paint(const Canvas& other, double x, double y, double scale = 1.0) const;

    /// The pixels as straight RGBA rows from the top.
    [[nodiscard]] engine::Image ToImage() const;

private:
    int _width;
    int _height;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

/// A TrueType font opened through FreeType for cairo. Null (after an error line) when the file is
/// not there.
class FontFace {
public:
    [[nodiscard]] static std::unique_ptr<FontFace> Open(const std::string& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    [[nodiscard]] cairo_font_face_t* Face() const { return _face; }

private:
    FontFace() = default;
    void* _library = nullptr;  // FT_Library, kept out of this header
    void* _ftFace = nullptr;   // FT_Face
    cairo_font_face_t* _face = nullptr;
};

}  // namespace uiart
