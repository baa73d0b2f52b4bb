/*
 * Builds and paints small vector drawings with cairo. GlyphParts turns a glyph into an ordered
 * list of parts, each a deferred path in a square from -1 to 1; DrawGlyph scales the context to
 * the wanted size and plays that list twice, first for outlines and then for fills. The paths run
 * after GlyphParts has returned, so their lambdas hold copies of what they need. DrawCoin works
 * directly in the caller's coordinates, while DrawHand scales to units of its own; both layer
 * their shapes back to front. StarPath just adds a path, which its caller then fills or strokes.
 */
#include "tools/uiart/Icons.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace uiart {

namespace {

constexpr double kPi = std::numbers::pi;

/// One piece of a glyph in its unit square (-1..1): a filled shape, or a line of `lineWidth`.
struct Part {
    Canvas::PathFn path;
    // Zero marks a filled shape: DrawGlyph tests for a width above zero to choose between stroking
    // and filling. The width is in glyph units, so 0.12 on a glyph of size 80 comes out 4.8 pixels
    // wide.
    double lineWidth = 0.0;
    // Read for filled parts alone. With it set, a contour inside another becomes a hole whichever
    // way the two are wound.
    bool evenOdd = false;
};

Part Filled(Canvas::PathFn path, bool evenOdd = false) {
    return {std::move(path), 0.0, evenOdd};
}
Part Line(Canvas::PathFn path, double width) {
    return {std::move(path), width, false};
}

// The new sub-path keeps cairo_arc from joining its start to the current point with a straight
// line, so circles can follow other shapes in one path.
void Circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0.0, 2.0 * kPi);
}

// Begins with a move, so it never connects to an earlier shape in the path, and closes itself, so
// callers don't repeat the first point.
void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) {
            cairo_move_to(cr, x, y);
            first = false;
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void Speaker(std::vector<Part>& parts) {
    parts.push_back(Filled([](cairo_t* cr) {
        // The box ends at x = -0.36 and the cone starts at -0.45, so the two overlap and leave no
        // seam.
        Canvas::RoundedRect(cr, -0.78, -0.3, 0.42, 0.6, 0.08);
        Polygon(cr, {{-0.45, -0.3}, {0.05, -0.72}, {0.05, 0.72}, {-0.45, 0.3}});
    }));
}

void Phone(std::vector<Part>& parts) {
    parts.push_back(Filled(
        [](cairo_t* cr) {
            // The second rectangle is the screen, cut out by the even-odd rule. It spans y from
            // -0.52 to 0.40 inside a body from -0.72 to 0.72, which leaves 0.2 above it and a
            // deeper 0.32 below.
            Canvas::RoundedRect(cr, -0.36, -0.72, 0.72, 1.44, 0.16);
            Canvas::RoundedRect(cr, -0.22, -0.52, 0.44, 0.92, 0.05);
        },
        true));
}

void ShakeLines(std::vector<Part>& parts) {
    // The sign mirrors one zigzag to both sides: x swings between 0.6 and 0.74 on the right, and
    // between -0.6 and -0.74 on the left. `side` is captured by value because the path is run long
    // after this loop.
    for (const double side : {-1.0, 1.0}) {
        parts.push_back(Line(
            [side](cairo_t* cr) {
                const double x = side * 0.6;
                cairo_move_to(cr, x, -0.45);
                cairo_line_to(cr, x + side * 0.14, -0.22);
                cairo_line_to(cr, x, 0.0);
                cairo_line_to(cr, x + side * 0.14, 0.22);
                cairo_line_to(cr, x, 0.45);
            },
            0.12));
    }
}

void Slash(std::vector<Part>& parts) {
    parts.push_back(Line(
        [](cairo_t* cr) {
            cairo_move_to(cr, -0.72, -0.72);
            cairo_line_to(cr, 0.72, 0.72);
        },
        0.16));
}

void MarkShapes(std::vector<Part>& parts) {
    parts.push_back(Filled([](cairo_t* cr) {
        // The three shapes are kept apart so that each gets its own outline: the triangle ends at
        // y = -0.14, the circle starts at 0.1 and the square at 0.12, with 0.22 between those two
        // sideways.
        Polygon(cr, {{0.0, -0.8}, {0.38, -0.14}, {-0.38, -0.14}});
        Circle(cr, -0.4, 0.4, 0.3);
        Canvas::RoundedRect(cr, 0.12, 0.12, 0.56, 0.56, 0.06);
    }));
}

void SettlingWave(std::vector<Part>& parts) {
    parts.push_back(Line(
        [](cairo_t* cr) {
            // Samples 49 points of a sine with 2.5 periods whose height falls linearly from 0.5 to
            // 0. Halfway, at i = 24, t is 0.5, so x is 0 and y is 0.5 * 0.5 * sin(2.5 pi) = 0.25.
            // Fewer steps would show corners at the crests.
            constexpr int kSteps = 48;
            for (int i = 0; i <= kSteps; ++i) {
                const double t = static_cast<double>(i) / kSteps;
                const double y = 0.5 * (1.0 - t) * std::sin(t * 2.5 * 2.0 * kPi);
                if (i == 0) {
                    cairo_move_to(cr, -0.8 + 1.6 * t, y);
                } else {
                    cairo_line_to(cr, -0.8 + 1.6 * t, y);
                }
            }
        },
        0.14));
}

void ChargeDial(std::vector<Part>& parts) {
    parts.push_back(Line(
        [](cairo_t* cr) {
            cairo_new_sub_path(cr);
            // With its width of 0.12 the ring covers radii 0.60 to 0.72, which leaves a gap of
            // 0.16 round the dial of radius 0.44.
            cairo_arc(cr, 0.0, 0.0, 0.66, 0.0, 2.0 * kPi);
        },
        0.12));
    parts.push_back(Filled([](cairo_t* cr) {
        // Starting at the centre makes a pie slice instead of a bare arc: cairo joins the centre
        // to the arc's start, and closing the path returns to it. With y pointing down, the sweep
        // from -pi/2 to pi runs clockwise from twelve o'clock to nine, three quarters of a turn.
        cairo_move_to(cr, 0.0, 0.0);
        cairo_arc(cr, 0.0, 0.0, 0.44, -kPi / 2.0, kPi);
        cairo_close_path(cr);
    }));
}

// List order is painting order within each pass of DrawGlyph, so a later part covers an earlier
// one. Variants share a base helper and append to it, such as Slash after ChargeDial. A value with
// no case here yields an empty list, for which DrawGlyph paints nothing.
std::vector<Part> GlyphParts(Glyph glyph) {
    std::vector<Part> parts;
    switch (glyph) {
        case Glyph::Gear:
            parts.push_back(Filled(
                [](cairo_t* cr) {
                    constexpr int kTeeth = 8;
                    cairo_new_sub_path(cr);
                    for (int i = 0; i < kTeeth * 4; ++i) {
                        // Four points make one tooth, two on the outer radius and two on the
                        // inner. The half-step shift centres the first tooth on angle 0: points 0
                        // and 1 lie at -5.625 and +5.625 degrees, and the next tooth is centred on
                        // 45. The first cairo_line_to acts as a move, as the new sub-path has no
                        // current point.
                        const double angle = (static_cast<double>(i) - 0.5) * 2.0 * kPi / (kTeeth * 4);
                        const double r = (i % 4 < 2) ? 0.86 : 0.64;
                        cairo_line_to(cr, r * std::cos(angle), r * std::sin(angle));
                    }
                    cairo_close_path(cr);
                    // Becomes the axle hole through the even-odd rule passed below.
                    Circle(cr, 0.0, 0.0, 0.27);
                },
                true));
            break;
        case Glyph::SoundOn:
            Speaker(parts);
            // Two quarter-circle waves share a centre at x = 0.1, just right of the cone's edge at
            // 0.05. Each lambda copies its radius, since the loop variable is gone by the time the
            // path is drawn.
            for (const double r : {0.32, 0.62}) {
                parts.push_back(Line(
                    [r](cairo_t* cr) {
                        cairo_new_sub_path(cr);
                        cairo_arc(cr, 0.1, 0.0, r, -kPi / 4.0, kPi / 4.0);
                    },
                    0.13));
            }
            break;
        case Glyph::SoundOff:
            Speaker(parts);
            parts.push_back(Line(
                [](cairo_t* cr) {
                    cairo_move_to(cr, 0.3, -0.3);
                    cairo_line_to(cr, 0.8, 0.3);
                    // A second move within one path keeps the strokes of the cross apart while
                    // they share a single part and width.
                    cairo_move_to(cr, 0.8, -0.3);
                    cairo_line_to(cr, 0.3, 0.3);
                },
                0.15));
            break;
        case Glyph::ShockOn:
            Phone(parts);
            ShakeLines(parts);
            break;
        case Glyph::ShockOff:
            Phone(parts);
            parts.push_back(Line(
                [](cairo_t* cr) {
                    cairo_move_to(cr, -0.72, -0.72);
                    cairo_line_to(cr, 0.72, 0.72);
                },
                0.16));
            break;
        case Glyph::Replay:
            parts.push_back(Line(
                [](cairo_t* cr) {
                    cairo_new_sub_path(cr);
                    // Sweeps clockwise from -63 to 225 degrees, 288 in all, and so leaves a gap of
                    // 72 degrees at the upper left and top.
                    cairo_arc(cr, 0.0, 0.05, 0.56, -kPi * 0.35, kPi * 1.25);
                },
                0.22));
            parts.push_back(Filled([](cairo_t* cr) {
                // This angle, the radius 0.56 and the centre height 0.05 repeat those of the arc
                // above, which puts the arrowhead on the arc's starting end, at about (0.25,
                // -0.45). Change them together or the head comes off the line.
                const double a = -kPi * 0.35;
                const double x = 0.56 * std::cos(a);
                const double y = 0.05 + 0.56 * std::sin(a);
                Polygon(cr, {{x - 0.34, y - 0.26}, {x + 0.3, y - 0.28}, {x + 0.06, y + 0.34}});
            }));
            break;
        case Glyph::Video:
            parts.push_back(Filled([](cairo_t* cr) {
                Canvas::RoundedRect(cr, -0.82, -0.48, 1.12, 0.96, 0.18);
                // The lens starts at x = 0.22, inside the body that ends at 0.30, so the two join
                // without a gap.
                Polygon(cr, {{0.22, -0.08}, {0.82, -0.46}, {0.82, 0.46}, {0.22, 0.08}});
            }));
            parts.push_back(Filled([](cairo_t* cr) {
                Polygon(cr, {{-0.42, -0.26}, {-0.02, 0.0}, {-0.42, 0.26}});
            }));
            break;
        case Glyph::Arrow:
            parts.push_back(Filled([](cairo_t* cr) {
                Polygon(cr, {{-0.7, -0.2},
                             {0.05, -0.2},
                             {0.05, -0.55},
                             {0.75, 0.0},
                             {0.05, 0.55},
                             {0.05, 0.2},
                             {-0.7, 0.2}});
            }));
            break;
        case Glyph::Cart:
            parts.push_back(Line(
                [](cairo_t* cr) {
                    cairo_move_to(cr, -0.85, -0.62);
                    cairo_line_to(cr, -0.6, -0.62);
                    // The handle's line runs down behind the basket and turns into the rail under
                    // it. The basket is a later part, so its fill goes over the line.
                    cairo_line_to(cr, -0.38, 0.3);
                    cairo_line_to(cr, 0.55, 0.3);
                },
                0.13));
            parts.push_back(Filled([](cairo_t* cr) {
                Polygon(cr, {{-0.52, -0.42}, {0.82, -0.42}, {0.62, 0.16}, {-0.38, 0.16}});
                Circle(cr, -0.28, 0.58, 0.15);
                Circle(cr, 0.46, 0.58, 0.15);
            }));
            break;
        case Glyph::Gift:
            parts.push_back(Filled([](cairo_t* cr) {
                Canvas::RoundedRect(cr, -0.66, -0.2, 1.32, 0.9, 0.1);
                Canvas::RoundedRect(cr, -0.8, -0.44, 1.6, 0.34, 0.1);
                cairo_new_sub_path(cr);
                // The scale squashes a circle into an ellipse 0.28 by 0.168 in half-axes.
                // cairo_restore brings back the transform but keeps the path, so the outline is
                // later stroked with an even pen instead of a squashed one. The loops reach down
                // to about y = -0.41, into the lid that starts at -0.44.
                cairo_save(cr);
                cairo_translate(cr, -0.26, -0.58);
                cairo_scale(cr, 1.0, 0.6);
                cairo_arc(cr, 0.0, 0.0, 0.28, 0.0, 2.0 * kPi);
                cairo_restore(cr);
                cairo_new_sub_path(cr);
                cairo_save(cr);
                cairo_translate(cr, 0.26, -0.58);
                cairo_scale(cr, 1.0, 0.6);
                cairo_arc(cr, 0.0, 0.0, 0.28, 0.0, 2.0 * kPi);
                cairo_restore(cr);
            }));
            break;
        case Glyph::Info:
            parts.push_back(Filled([](cairo_t* cr) {
                Circle(cr, 0.0, -0.5, 0.17);
                Canvas::RoundedRect(cr, -0.15, -0.2, 0.3, 0.86, 0.12);
            }));
            break;
        case Glyph::Lock:
            parts.push_back(Line(
                [](cairo_t* cr) {
                    cairo_move_to(cr, -0.36, -0.05);
                    cairo_line_to(cr, -0.36, -0.3);
                    // The arc starts at (-0.36, -0.3), exactly where the left leg ends, so the
                    // shackle is one unbroken line over the top. Both legs stop at y = -0.05, a
                    // little inside the body that begins at -0.1.
                    cairo_arc(cr, 0.0, -0.3, 0.36, kPi, 2.0 * kPi);
                    cairo_line_to(cr, 0.36, -0.05);
                },
                0.18));
            parts.push_back(Filled(
                [](cairo_t* cr) {
                    Canvas::RoundedRect(cr, -0.62, -0.1, 1.24, 0.9, 0.16);
                    Circle(cr, 0.0, 0.26, 0.12);
                    Canvas::RoundedRect(cr, -0.05, 0.3, 0.1, 0.26, 0.04);
                },
                true));
            break;
        case Glyph::Check:
            parts.push_back(Line(
                [](cairo_t* cr) {
                    cairo_move_to(cr, -0.56, 0.02);
                    cairo_line_to(cr, -0.16, 0.42);
                    cairo_line_to(cr, 0.6, -0.42);
                },
                0.3));
            break;
        case Glyph::Close:
            parts.push_back(Line(
                [](cairo_t* cr) {
                    cairo_move_to(cr, -0.45, -0.45);
                    cairo_line_to(cr, 0.45, 0.45);
                    cairo_move_to(cr, 0.45, -0.45);
                    cairo_line_to(cr, -0.45, 0.45);
                },
                0.28));
            break;
        case Glyph::Star:
            // A star reaches further up than down from its centre. Moving it 0.06 lower gives a
            // span of -0.84 to about 0.79, close to even about the middle.
            parts.push_back(Filled([](cairo_t* cr) { StarPath(cr, 0.0, 0.06, 0.9, 0.42); }));
            break;
        case Glyph::Coins:
            // A little pile: two coins below, one resting on them.
            for (const auto& [x, y] : {std::pair{-0.36, 0.28}, std::pair{0.36, 0.28}, std::pair{0.0, -0.3}}) {
                // Each coin is a part of its own because neighbours overlap: in one even-odd path
                // the shared areas would cancel out and turn into holes.
                parts.push_back(Filled(
                    [x = x, y = y](cairo_t* cr) {
                        Circle(cr, x, y, 0.46);
                        Circle(cr, x, y, 0.2);
                    },
                    true));
            }
            break;
        case Glyph::Marks:
            MarkShapes(parts);
            break;
        case Glyph::MarksOff:
            MarkShapes(parts);
            Slash(parts);
            break;
        case Glyph::Calm:
            SettlingWave(parts);
            break;
        case Glyph::CalmOff:
            SettlingWave(parts);
            Slash(parts);
            break;
        case Glyph::Hold:
            ChargeDial(parts);
            break;
        case Glyph::HoldOff:
            ChargeDial(parts);
            Slash(parts);
            break;
    }
    return parts;
}

}  // namespace

// Visits ten points 36 degrees apart, even ones on the outer radius and odd ones on the inner,
// starting from the top point at -pi/2. The edges are straight, so the look of the corners depends
// on how the caller strokes the path.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double angle = -kPi / 2.0 + static_cast<double>(i) * kPi / 5.0;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

void DrawGlyph(const Canvas& canvas, Glyph glyph, double cx, double cy, double size,
               const GlyphStyle& style) {
    const auto parts = GlyphParts(glyph);
    // Half the size maps the range -1 to 1 onto the full square. The size must be above zero: the
    // outline is divided by this value, and cairo rejects a scale of zero.
    const double unit = size * 0.5;
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, unit, unit);
    // Converts pixels to glyph units to undo the scale just set. For size 80 and an outline of 5,
    // the unit is 40 and the outline 0.125.
    const double outline = style.outlineWidth / unit;
    for (const auto& part : parts) {
        // Finishes each outline before any fill starts, so fills hide the outlines where parts
        // meet. Half of a stroke lies on each side of its path, hence the doubling: a line of 0.13
        // is stroked 0.38 wide here and keeps a rim of 0.125 on both sides once filled.
        canvas.Stroke(part.path, style.outline, part.lineWidth + 2.0 * outline);
    }
    for (const auto& part : parts) {
        if (part.lineWidth > 0.0) {
            canvas.Stroke(part.path, style.fill, part.lineWidth);
        } else {
            // Set right before each fill, so a solid shape never inherits even-odd from a part
            // with holes.
            cairo_set_fill_rule(cr, part.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
            canvas.Fill(part.path, style.fill);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        }
    }
    cairo_restore(cr);
}

void DrawCoin(const Canvas& canvas, double cx, double cy, double radius) {
    // Makes a path for a disc of radius `r`, moved down by `dy`. Both lambdas capture by value, so
    // the returned path doesn't depend on this call's locals.
    const auto disc = [=](double r, double dy) { return [=](cairo_t* cr) { Circle(cr, cx, cy + dy, r); }; };
    // Lies a tenth of the radius lower than the face, so a crescent of it stays visible below as
    // the coin's thickness. The coin thus reaches 1.1 radii below its centre.
    canvas.Fill(disc(radius, radius * 0.1), Hex("#C26A00"));
    canvas.FillVertical(disc(radius, 0.0), Hex("#FFE45C"), Hex("#F7A400"), cy - radius, cy + radius);
    canvas.Stroke(disc(radius * 0.97, 0.0), Hex("#B35F00"), radius * 0.07);
    // Runs dark to light, the reverse of the face above, which makes the middle look sunk inside
    // the rim. Its gradient spans the full coin, so this smaller disc shows just the inner part of
    // the range.
    canvas.FillVertical(disc(radius * 0.74, 0.0), Hex("#F9A800"), Hex("#FFD633"), cy - radius, cy + radius);
    canvas.Fill([=](cairo_t* cr) { StarPath(cr, cx, cy + radius * 0.04, radius * 0.5, radius * 0.22); },
                Hex("#FFF3B0"));
    canvas.Stroke([=](cairo_t* cr) { StarPath(cr, cx, cy + radius * 0.04, radius * 0.5, radius * 0.22); },
                  Hex("#E08A00"), radius * 0.05);
    canvas.Gloss(disc(radius * 0.97, 0.0), cy - radius, cy, 0.45);
}

void DrawHand(const Canvas& canvas, double tipX, double tipY, double scale, Rgba outline) {
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_translate(cr, tipX, tipY);
    cairo_scale(cr, scale, scale);
    // In hand units: the fingertip at (0, 0), the wrist about 1.9 below.
    const Canvas::PathFn finger = [](cairo_t* c) { Canvas::RoundedRect(c, -0.17, 0.0, 0.34, 1.1, 0.17); };
    const Canvas::PathFn palm = [](cairo_t* c) {
        Canvas::RoundedRect(c, -0.2, 0.62, 0.95, 0.95, 0.26);
        Canvas::RoundedRect(c, 0.14, 0.56, 0.3, 0.5, 0.15);
        Canvas::RoundedRect(c, 0.43, 0.62, 0.3, 0.48, 0.15);
    };
    const Canvas::PathFn thumb = [](cairo_t* c) {
        cairo_save(c);
        // Moves the origin to the thumb's pivot and then tilts by 0.7 radians, about 40 degrees,
        // to the left. The order matters: rotating first would swing the pivot itself about the
        // fingertip.
        cairo_translate(c, -0.18, 0.98);
        cairo_rotate(c, -0.7);
        Canvas::RoundedRect(c, -0.15, -0.42, 0.3, 0.62, 0.15);
        cairo_restore(c);
    };
    const Canvas::PathFn cuff = [](cairo_t* c) { Canvas::RoundedRect(c, -0.14, 1.5, 0.84, 0.34, 0.08); };
    const double line = 0.09;
    // Strokes the outlines of the four pieces before the fills, as DrawGlyph does, so no line
    // crosses the hand where they overlap. The fills cover the inner half, which leaves 0.09
    // outside: about 8.3 pixels at a scale of 92.
    for (const auto* path : {&finger, &palm, &thumb, &cuff}) {
        canvas.Stroke(*path, outline, line * 2.0);
    }
    const Rgba skin = Hex("#FFE3C8");
    const Rgba skinShade = Hex("#FFC49A");
    // Fill order sets the overlaps: the finger goes over the palm, and the cuff, from 1.5 down,
    // hides the palm's lower edge at 1.57.
    canvas.FillVertical(palm, skin, skinShade, 0.6, 1.6);
    canvas.FillVertical(thumb, skin, skinShade, 0.6, 1.4);
    canvas.FillVertical(finger, Hex("#FFF1E4"), skin, 0.0, 1.1);
    canvas.FillVertical(cuff, Hex("#4FC3FF"), Hex("#2489E0"), 1.5, 1.84);
    canvas.Stroke(
        [](cairo_t* c) {
            // Sits where the two folded fingers meet, one ending at x = 0.44 and the other
            // starting at 0.43, since their shared fill shows no border.
            cairo_move_to(c, 0.44, 0.7);
            cairo_line_to(c, 0.44, 0.95);
        },
        Faded(outline, 0.5), 0.05);
    canvas.Fill([](cairo_t* c) { Canvas::RoundedRect(c, -0.1, 0.06, 0.2, 0.22, 0.08); }, Hex("#FFFFFFB0"));
    cairo_restore(cr);
}

}  // namespace uiart
