#pragma once

#include "tools/uiart/Canvas.h"

namespace uiart {

/// The glyphs of the interface, each drawn centred on (cx, cy) within a square of `size` pixels:
/// first the outline colour as a thick stroke round the whole shape, then the fill on top, so
/// overlapping parts read as one outlined shape.
enum class Glyph {
    Gear,
    SoundOn,
    SoundOff,
    ShockOn,
    ShockOff,
    Replay,
    Video,
    Arrow,
    Cart,
    Gift,
    Info,
    Lock,
    Check,
    Close,
    Star,
    Coins,
    Marks,  // colour-blind marks: a triangle, a circle and a square
    MarksOff,
    Calm,  // reduced motion: a wave that settles
    CalmOff,
    Hold,  // hold to charge: a ring round a charging dial
    HoldOff,
};

struct GlyphStyle {
    Rgba fill;
    Rgba outline;
    double outlineWidth;  // in pixels
};

void DrawGlyph(const Canvas& canvas, Glyph glyph, double cx, double cy, double size, const GlyphStyle& style);

/// A gold coin with a rim, a raised star and a shine.
void DrawCoin(const Canvas& canvas, double cx, double cy, double radius);
/// A cartoon hand pointing up with its index finger; the fingertip is at (tipX, tipY).
void DrawHand(const Canvas& canvas, double tipX, double tipY, double scale, Rgba outline);
/// A five-pointed star with rounded corners.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner);

}  // namespace uiart
