/*
 * Builds buttons, lettering and ribbons by stacking simple shapes on a canvas from back to front,
 * so the order of the calls is what gives depth. A round button is a square candy button whose
 * corner radius is half its side, with a glyph on top. Sizes follow the height or canvas given,
 * and some have a floor so that small pictures keep a visible lip and outline.
 */
#include "tools/uiart/Style.h"

#include <algorithm>

namespace uiart {

void CandyButton(const Canvas& canvas, double x, double y, double w, double h, double radius,
                 const Tone& tone) {
    // The floor takes over below a height of 50: at 40 the lip is 4, not 3.2.
    const double lip = std::max(4.0, h * 0.08);
    const double line = std::max(2.5, h * 0.03);
    const Canvas::PathFn whole = [=](cairo_t* cr) { Canvas::RoundedRect(cr, x, y, w, h, radius); };
    const Canvas::PathFn face = [=](cairo_t* cr) { Canvas::RoundedRect(cr, x, y, w, h - lip, radius); };
    canvas.Shadow(whole, 0.0, h * 0.05, std::max(6.0, h * 0.1), Faded(palette::kInk, 0.35));
    // The stroke is centred on the edge and the fill then hides its inner half, so double width
    // leaves `line` showing. That part falls outside (x, y, w, h), so callers need a margin.
    canvas.Stroke(whole, palette::kInk, line * 2.0);
    canvas.Fill(whole, tone.lip);
    // The face stops `lip` short of the bottom, which leaves a strip of the lip colour in view.
    canvas.FillVertical(face, tone.light, tone.dark, y, y + h - lip);
    canvas.Stroke(
        [=](cairo_t* cr) {
            // The radius shrinks with the inset to keep the corners concentric with the face.
            Canvas::RoundedRect(cr, x + line, y + line, w - 2 * line, h - lip - 2 * line, radius - line);
        },
        Faded(Shade(tone.light, 0.5), 0.6), line * 0.8);
    const double inset = std::min(w, h) * 0.08;
    const Canvas::PathFn shine = [=](cairo_t* cr) {
        Canvas::RoundedRect(cr, x + inset, y + inset * 0.7, w - 2 * inset, (h - lip) * 0.42, radius * 0.7);
    };
    canvas.FillVertical(shine, Hex("#FFFFFF90"), Hex("#FFFFFF10"), y + inset * 0.7,
                        y + inset * 0.7 + (h - lip) * 0.42);
}

void RoundButton(const Canvas& canvas, const Tone& tone, Glyph glyph) {
    const double size = std::min(canvas.Width(), canvas.Height());
    const double margin = size * 0.08;
    const double d = size - 2 * margin;
    CandyButton(canvas, margin, margin * 0.7, d, d, d * 0.5, tone);
    // Must match the lip in CandyButton, where h is `d`, or the glyph sits off the face's centre.
    const double lip = std::max(4.0, d * 0.08);
    DrawGlyph(canvas, glyph, size * 0.5, margin * 0.7 + (d - lip) * 0.5, d * 0.56,
              {Hex("#FFFFFF"), tone.lip, std::max(2.5, d * 0.045)});
}

void Label(const Canvas& canvas, const ArtFonts& fonts, std::string_view text, double cx, double cy,
           double size, const Tone& tone) {
    // The lower copy goes first, so the white text covers all but its bottom edge.
    canvas.Text(fonts.display, text, cx, cy + size * 0.06, size, tone.lip, tone.lip, tone.lip, size * 0.1);
    canvas.Text(fonts.display, text, cx, cy, size, Hex("#FFFFFF"), Hex("#FFF6D8"), tone.lip, size * 0.09);
}

void Ribbon(const Canvas& canvas, double x, double y, double w, double h, const Tone& tone) {
    const double tail = h * 0.55;
    const double drop = h * 0.22;
    const double line = std::max(3.0, h * 0.04);
    // The tails sit behind the band, lower and darker, with a notch cut in their ends.
    for (const double side : {-1.0, 1.0}) {
        const double edge = side < 0 ? x : x + w;
        const Canvas::PathFn tailPath = [=](cairo_t* cr) {
            // `side` points outwards, so this end is tucked under the band: with h = 100 it lies
            // 16.5 inside the edge, and the outer end 41.25 beyond it.
            const double inner = edge - side * tail * 0.3;
            const double outer = edge + side * tail * 0.75;
            cairo_move_to(cr, inner, y + drop);
            cairo_line_to(cr, outer, y + drop);
            cairo_line_to(cr, outer - side * tail * 0.35, y + drop + h * 0.5);
            cairo_line_to(cr, outer, y + drop + h);
            cairo_line_to(cr, inner, y + drop + h);
            cairo_close_path(cr);
        };
        canvas.Stroke(tailPath, palette::kInk, line * 2.0);
        canvas.FillVertical(tailPath, tone.dark, tone.lip, y + drop, y + drop + h);
    }
    const Canvas::PathFn band = [=](cairo_t* cr) {
        cairo_move_to(cr, x, y);
        // The curve peaks at 0.09 h above y, three quarters of the control points' 0.12 h, so the
        // gradient below starts at 0.1 h.
        cairo_curve_to(cr, x + w * 0.3, y - h * 0.12, x + w * 0.7, y - h * 0.12, x + w, y);
        cairo_line_to(cr, x + w, y + h);
        cairo_curve_to(cr, x + w * 0.7, y + h * 0.88, x + w * 0.3, y + h * 0.88, x, y + h);
        cairo_close_path(cr);
    };
    canvas.Shadow(band, 0.0, h * 0.08, h * 0.12, Faded(palette::kInk, 0.35));
    canvas.Stroke(band, palette::kInk, line * 2.0);
    canvas.FillVertical(band, tone.light, tone.dark, y - h * 0.1, y + h);
    canvas.Gloss(band, y - h * 0.1, y + h * 0.45, 0.35);
}

}  // namespace uiart
