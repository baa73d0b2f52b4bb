/*
 * Draws interface art with cairo on one surface per Canvas and hands it out as straight RGBA
 * pixels. The shape methods take a callback that lays a path on the context it is given, then
 * fill, stroke or clip with that path; Shadow runs the same callback on a separate mask, so a
 * callback must use its argument and not the canvas's own context. Painting is immediate and later
 * calls cover earlier ones, so a shadow goes before its shape and a gloss after it. Text needs a
 * FontFace opened beforehand, and both text methods set it up through UseFont.
 */
#include "tools/uiart/Canvas.h"

#include "engine/core/Log.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace uiart {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Cairo takes straight colour here and premultiplies it itself, so an Rgba is passed on unchanged.
void SetSource(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

/// One pass of a box blur over rows (or columns, with the strides swapped) of an 8-bit mask.
void BoxBlurLine(std::uint8_t* data, int count, int step, int radius, std::vector<int>& scratch) {
    // The sums read from this copy, because the results overwrite the line in place and would
    // otherwise feed already blurred values into later pixels.
    scratch.assign(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        scratch[static_cast<std::size_t>(i)] = data[static_cast<std::ptrdiff_t>(i) * step];
    }
    const int window = 2 * radius + 1;
    int sum = 0;
    // Pixels beyond the ends count as 0 while the divisor stays the full window, so a shape
    // touching the border fades there.
    for (int i = -radius; i <= radius; ++i) {
        sum += (i >= 0 && i < count) ? scratch[static_cast<std::size_t>(i)] : 0;
    }
    for (int i = 0; i < count; ++i) {
        data[static_cast<std::ptrdiff_t>(i) * step] = static_cast<std::uint8_t>(sum / window);
        const int out = i - radius;
        const int in = i + radius + 1;
        sum -= (out >= 0) ? scratch[static_cast<std::size_t>(out)] : 0;
        sum += (in < count) ? scratch[static_cast<std::size_t>(in)] : 0;
    }
}

/// Three box blurs approach a Gaussian of about `blur` pixels.
void BlurMask(cairo_surface_t* mask, double blur) {
    // Cairo must finish pending drawing before its pixels are changed directly, and
    // cairo_surface_mark_dirty below tells it that they were.
    cairo_surface_flush(mask);
    // A blur of 9 gives radius 3; a blur of 0 still gives radius 1, so the mask is always softened
    // a little.
    const int radius = std::max(1, static_cast<int>(std::lround(blur / 3.0)));
    const int width = cairo_image_surface_get_width(mask);
    const int height = cairo_image_surface_get_height(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    std::uint8_t* data = cairo_image_surface_get_data(mask);
    std::vector<int> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) {
            BoxBlurLine(data + static_cast<std::ptrdiff_t>(y) * stride, width, 1, radius, scratch);
        }
        for (int x = 0; x < width; ++x) {
            // The mask has one byte per pixel, so column x starts at data + x and its next pixel
            // lies one stride further on.
            BoxBlurLine(data + x, height, stride, radius, scratch);
        }
    }
    cairo_surface_mark_dirty(mask);
}

}  // namespace

Rgba Hex(std::string_view hex) {
    assert((hex.size() == 7 || hex.size() == 9) && hex[0] == '#' && "colours are #RRGGBB or #RRGGBBAA");
    const auto byte = [&](std::size_t at) {
        return static_cast<double>(HexDigit(hex[at]) * 16 + HexDigit(hex[at + 1])) / 255.0;
    };
    // Offsets skip the "#": "#FF8000" gives 1.0, 128/255 (about 0.5) and 0.0, with alpha 1.0
    // because no fourth pair is present.
    return {byte(1), byte(3), byte(5), hex.size() == 9 ? byte(7) : 1.0};
}

Rgba Faded(Rgba c, double alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

Rgba Shade(Rgba c, double amount) {
    const double target = amount > 0.0 ? 1.0 : 0.0;
    const double t = std::abs(amount);
    return {c.r + (target - c.r) * t, c.g + (target - c.g) * t, c.b + (target - c.b) * t, c.a};
}

Canvas::Canvas(int width, int height)
    : _width(width),
      _height(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _cr(cairo_create(_surface)) {
    cairo_set_antialias(_cr, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    // The context was created from the surface and is released first.
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

void Canvas::RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Capped at half the shorter side so that the corners cannot overlap: a 100 by 20 box with
    // radius 15 gets radius 10 and round ends.
    const double r = std::min({radius, w * 0.5, h * 0.5});
    constexpr double kQuarter = std::numbers::pi / 2.0;
    // Keeps cairo from drawing a line from the previous point to the first arc. The straight sides
    // need no calls, since each cairo_arc connects itself to the end of the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kQuarter, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, kQuarter);
    cairo_arc(cr, x + r, y + h - r, r, kQuarter, 2.0 * kQuarter);
    cairo_arc(cr, x + r, y + r, r, 2.0 * kQuarter, 3.0 * kQuarter);
    cairo_close_path(cr);
}

void Canvas::Fill(const PathFn& path, Rgba colour) const {
    // Drops any path left on the context, which would otherwise be filled along with this one.
    cairo_new_path(_cr);
    path(_cr);
    SetSource(_cr, colour);
    cairo_fill(_cr);
}

// Parts of the path above y0 or below y1 take the nearer end colour, as cairo extends gradients
// that way by default.
void Canvas::FillVertical(const PathFn& path, Rgba top, Rgba bottom, double y0, double y1) const {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0.0, y0, 0.0, y1);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_new_path(_cr);
    path(_cr);
    cairo_set_source(_cr, gradient);
    cairo_fill(_cr);
    // The context keeps its own reference to the pattern, so this gives up only the one made here.
    cairo_pattern_destroy(gradient);
}

void Canvas::FillRadial(const PathFn& path, Rgba inner, Rgba outer, double cx, double cy,
                        double radius) const {
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0.0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, outer.r, outer.g, outer.b, outer.a);
    cairo_new_path(_cr);
    path(_cr);
    cairo_set_source(_cr, gradient);
    cairo_fill(_cr);
    cairo_pattern_destroy(gradient);
}

// The line is centred on the path, with half of `width` on each side.
void Canvas::Stroke(const PathFn& path, Rgba colour, double width) const {
    cairo_new_path(_cr);
    path(_cr);
    SetSource(_cr, colour);
    cairo_set_line_width(_cr, width);
    cairo_stroke(_cr);
}

void Canvas::Shadow(const PathFn& path, double dx, double dy, double blur, Rgba colour) const {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, _width, _height);
    cairo_t* cr = cairo_create(mask);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    // The offset is applied while the mask is drawn, so the mask itself is later laid on at (0,
    // 0).
    cairo_translate(cr, dx, dy);
    path(cr);
    // The shape is drawn fully opaque; the shadow's own alpha comes in once, when `colour` is
    // painted through the mask.
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 1.0);
    cairo_fill(cr);
    cairo_destroy(cr);
    BlurMask(mask, blur);
    SetSource(_cr, colour);
    cairo_mask_surface(_cr, mask, 0.0, 0.0);
    cairo_surface_destroy(mask);
}

void Canvas::Gloss(const PathFn& path, double y0, double y1, double strength) const {
    // A clip can only be narrowed, so the saved state is what lets later calls draw outside this
    // path again.
    cairo_save(_cr);
    cairo_new_path(_cr);
    path(_cr);
    cairo_clip(_cr);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0.0, y0, 0.0, y1);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, 1.0, 1.0, 1.0, strength);
    // The sheen weakens to 15% at y1 and stops there: a strength of 0.6 ends at 0.09.
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, 1.0, 1.0, 1.0, strength * 0.15);
    cairo_set_source(_cr, gradient);
    cairo_rectangle(_cr, 0.0, y0, _width, y1 - y0);
    cairo_fill(_cr);
    cairo_pattern_destroy(gradient);
    cairo_restore(_cr);
}

namespace {

// Hinting is off so that glyph shapes and advances are not rounded to whole pixels. Measuring and
// drawing both pass through here, which keeps their extents in agreement.
void UseFont(cairo_t* cr, const FontFace& font, double size) {
    cairo_set_font_face(cr, font.Face());
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

double Canvas::TextWidth(const FontFace& font, std::string_view text, double size) const {
    // Cairo expects a terminated string, which a string_view does not promise.
    const std::string owned(text);
    UseFont(_cr, font, size);
    cairo_text_extents_t extents;
    cairo_text_extents(_cr, owned.c_str(), &extents);
    // The advance includes the space around the letters, unlike the inked width by which Text
    // centres.
    return extents.x_advance;
}

void Canvas::Text(const FontFace& font, std::string_view text, double cx, double cy, double size, Rgba top,
                  Rgba bottom, Rgba outline, double outlineWidth) const {
    const std::string owned(text);
    UseFont(_cr, font, size);
    cairo_text_extents_t extents;
    cairo_text_extents(_cr, owned.c_str(), &extents);
    // Centres the inked box, not the advance or the baseline. For centre (100, 50), a box of 40 by
    // 20 and bearings 2 and -18, the origin is (78, 58) and the ink spans 80..120 and 40..60.
    const double x = cx - extents.width * 0.5 - extents.x_bearing;
    const double y = cy - extents.height * 0.5 - extents.y_bearing;
    const PathFn path = [&](cairo_t* cr) {
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, owned.c_str());
    };
    if (outlineWidth > 0.0) {
        // Half of a stroke falls inside the letters, where the fill drawn next covers it; doubling
        // the width leaves `outlineWidth` visible outside.
        Stroke(path, outline, outlineWidth * 2.0);
    }
    FillVertical(path, top, bottom, y + extents.y_bearing, y + extents.y_bearing + extents.height);
}

void Canvas::Paint(const Canvas& other, double x, double y, double scale) const {
    cairo_surface_flush(other._surface);
    cairo_save(_cr);
    cairo_translate(_cr, x, y);
    cairo_scale(_cr, scale, scale);
    // Set after the transform, because cairo fixes a source to the coordinates in force at that
    // moment. The filter belongs to this source and so has to follow it.
    cairo_set_source_surface(_cr, other._surface, 0.0, 0.0);
    cairo_pattern_set_filter(cairo_get_source(_cr), CAIRO_FILTER_GOOD);
    cairo_paint(_cr);
    cairo_restore(_cr);
}

engine::Image Canvas::ToImage() const {
    cairo_surface_flush(_surface);
    engine::Image image;
    image.width = _width;
    image.height = _height;
    image.pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4u);
    const int stride = cairo_image_surface_get_stride(_surface);
    const std::uint8_t* data = cairo_image_surface_get_data(_surface);
    for (int y = 0; y < _height; ++y) {
        // Rows are found by stride, since cairo may pad them, while the image is packed. Each
        // pixel is a 32-bit word in native byte order, so shifts pick the channels out on any
        // machine.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < _width; ++x) {
            const std::uint32_t argb = row[x];
            const std::uint32_t a = argb >> 24u;
            const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                             static_cast<std::size_t>(x)) *
                            4u;
            // Cairo keeps premultiplied colour; files want it straight.
            const auto straight = [a](std::uint32_t c) {
                // Adding a / 2 rounds to nearest: channel 64 at alpha 128 becomes 16384 / 128 =
                // 128. Alpha 0 has no colour to recover and would divide by zero.
                return a == 0 ? std::uint8_t{0}
                              : static_cast<std::uint8_t>(std::min(255u, (c * 255u + a / 2u) / a));
            };
            image.pixels[at + 0] = straight((argb >> 16u) & 0xFFu);
            image.pixels[at + 1] = straight((argb >> 8u) & 0xFFu);
            image.pixels[at + 2] = straight(argb & 0xFFu);
            image.pixels[at + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return image;
}

std::unique_ptr<FontFace> FontFace::Open(const std::string& file) {
    // Each handle is stored in this object as soon as it exists, so on an early return the
    // destructor releases just what was opened. The private constructor rules out make_unique.
    std::unique_ptr<FontFace> font(new FontFace());
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        engine::Log::Error("uiart: FreeType does not start");
        return nullptr;
    }
    font->_library = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
        engine::Log::Error("uiart: cannot open the font '{}' (is its Debian package installed?)", file);
        return nullptr;
    }
    font->_ftFace = face;
    font->_face = cairo_ft_font_face_create_for_ft_face(face, 0);
    return font;
}

// Releases in the reverse order of Open, because the cairo face uses the FreeType face, which in
// turn belongs to the library.
FontFace::~FontFace() {
    if (_face != nullptr) {
        cairo_font_face_destroy(_face);
    }
    if (_ftFace != nullptr) {
        FT_Done_Face(static_cast<FT_Face>(_ftFace));
    }
    if (_library != nullptr) {
        FT_Done_FreeType(static_cast<FT_Library>(_library));
    }
}

}  // namespace uiart
