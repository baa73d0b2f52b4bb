/*
 * Lists the interface sprites as recipes: a folder, a name, a pixel size, optional borders and a
 * function that draws the picture. Building the list paints nothing; each stored function does its
 * work when it is later called with a canvas and fonts. The drawing helpers come first, followed
 * by the Add functions, which append recipes by group, and SpriteCatalogue joins the groups in a
 * fixed order. Since the functions outlive the loops that create them, they copy loop values and
 * refer to tones by pointers to palette objects at namespace scope. Many coordinates are tied to
 * the canvas size given beside them, so change the two together.
 */
#include "tools/uiart/SpriteCatalogue.h"

#include <cmath>
#include <numbers>

namespace uiart {

namespace {

using palette::kInk;
constexpr double kPi = std::numbers::pi;

const char* const kMain = "UI/Atlas/main";
const char* const kIcons = "UI/Atlas/Icons";
const char* const kTexture = "UI/Texture";
const char* const kPictures = "UI";

// Leaves the borders at the recipe's own defaults; wrap the result in Sliced to set them. `draw`
// is stored and runs later, so it must not capture references to locals of the caller.
SpriteRecipe Make(const char* folder, std::string name, int w, int h,
                  std::function<void(const Canvas&, const ArtFonts&)> draw) {
    SpriteRecipe recipe;
    recipe.folder = folder;
    recipe.name = std::move(name);
    recipe.width = w;
    recipe.height = h;
    recipe.draw = std::move(draw);
    return recipe;
}

// Gives the four sides the same border. Callers keep twice the border within the shorter side: 60
// on a 360 by 128 button leaves 240 by 8 in the middle, while 18 on a bar 36 high leaves no middle
// row at all.
SpriteRecipe Sliced(SpriteRecipe recipe, int border) {
    for (int& side : recipe.border) {
        side = border;
    }
    return recipe;
}

/// A wide candy button filling its canvas (less room for its shadow).
void WideButton(const Canvas& c, const Tone& tone) {
    // The margin scales with the height, and the smaller top offset leaves more room underneath.
    // At a height of 128 it is 11.52: the button starts at 6.9, is 104.96 high and ends near
    // 111.9, with about 16 left for the shadow.
    const double m = c.Height() * 0.09;
    CandyButton(c, m, m * 0.6, c.Width() - 2 * m, c.Height() - 2 * m, (c.Height() - 2 * m) * 0.42, tone);
}

/// Where a wide button's face is centred vertically (above its lip).
double FaceMiddle(const Canvas& c) {
    // Repeats the margin and top offset of WideButton, so the two must change together. The lip
    // takes 8 percent of the button's height, but at least 4. At a canvas height of 128 the lip is
    // 8.4 and the result about 55.2, well above the canvas middle of 64.
    const double m = c.Height() * 0.09;
    const double h = c.Height() - 2 * m;
    return m * 0.6 + (h - std::max(4.0, h * 0.08)) * 0.5;
}

/// A wide button with a glyph on the left and a label beside it.
void LabelledButton(const Canvas& c, const ArtFonts& f, const Tone& tone, Glyph glyph, const char* text) {
    // Painted first, because the glyph and the label go on top of it.
    WideButton(c, tone);
    const double mid = FaceMiddle(c);
    const double size = c.Height() * 0.36;
    // The text is measured before anything is placed, so that glyph, gap and label can be centred
    // as one group. Nothing shrinks to fit: a text too long for the canvas makes `left` negative
    // and runs over both sides.
    const double labelWidth = c.TextWidth(f.display, text, size);
    const double glyphSize = c.Height() * 0.46;
    const double total = glyphSize + c.Height() * 0.08 + labelWidth;
    const double left = (c.Width() - total) * 0.5;
    // DrawGlyph takes a centre, hence the half glyph added to the left edge. The outline grows
    // with the button, about 5.4 pixels at a height of 136.
    DrawGlyph(c, glyph, left + glyphSize * 0.5, mid, glyphSize,
              {Hex("#FFFFFF"), tone.lip, c.Height() * 0.04});
    // Label is given the middle of the text, so half the measured width is added after the glyph
    // and the gap.
    Label(c, f, text, left + glyphSize + c.Height() * 0.08 + labelWidth * 0.5, mid, size, tone);
}

void Pill(const Canvas& c, Rgba fill, Rgba edge) {
    // The edge is 3 wide and centred on the path, so it reaches 1.5 into this margin and stays
    // clear of the canvas border. A corner radius of half the height turns the ends into half
    // circles.
    const double m = 4.0;
    const Canvas::PathFn path = [&](cairo_t* cr) {
        Canvas::RoundedRect(cr, m, m, c.Width() - 2 * m, c.Height() - 2 * m, (c.Height() - 2 * m) * 0.5);
    };
    c.Fill(path, fill);
    c.Stroke(path, edge, 3.0);
}

/// A bar's frame: a dark, rounded trough with a white rim.
void BarFrame(const Canvas& c) {
    const double m = 4.0;
    const double h = c.Height() - 2 * m;
    const Canvas::PathFn outer = [&](cairo_t* cr) {
        Canvas::RoundedRect(cr, m, m, c.Width() - 2 * m, h, h * 0.5);
    };
    c.Shadow(outer, 0, 2, 5, Faded(kInk, 0.4));
    c.Fill(outer, kInk);
    c.Stroke(outer, Hex("#FFFFFF"), 4.0);
    // The trough's inset decides which fill fits. For energy_frame, 64 high, it is 12.96 and the
    // trough is 38.08 high, around an energy_fill of 36; for loading_frame, 52 high, the trough is
    // 29.92, around a loading_fill of 28. Check those sizes when changing the factor.
    const double in = h * 0.16 + m;
    c.FillVertical(
        [&](cairo_t* cr) {
            Canvas::RoundedRect(cr, in, in, c.Width() - 2 * in, c.Height() - 2 * in,
                                (c.Height() - 2 * in) * 0.5);
        },
        Hex("#151C40"), Hex("#38447A"), in, c.Height() - in);
}

/// A bar's fill: a glossy rounded capsule in a left-to-right gradient.
void BarFill(const Canvas& c, Rgba from, Rgba to) {
    // Uses the whole canvas without a margin, since BarFrame supplies the surround.
    const double h = c.Height();
    const Canvas::PathFn capsule = [&](cairo_t* cr) { Canvas::RoundedRect(cr, 0, 0, c.Width(), h, h * 0.5); };
    // Built with cairo directly because the colour runs along the bar, whereas FillVertical runs
    // from top to bottom. Both stops have a fixed alpha of 1, so any alpha in `from` or `to` is
    // ignored.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, c.Width(), 0);
    cairo_pattern_add_color_stop_rgba(gradient, 0, from.r, from.g, from.b, 1);
    cairo_pattern_add_color_stop_rgba(gradient, 1, to.r, to.g, to.b, 1);
    // Drops any path left in the context, which the fill below would otherwise paint as well.
    cairo_new_path(c.Cr());
    capsule(c.Cr());
    cairo_set_source(c.Cr(), gradient);
    cairo_fill(c.Cr());
    // cairo_set_source holds its own reference to the pattern, so this gives up the one from its
    // creation; without it every bar would leak a gradient.
    cairo_pattern_destroy(gradient);
    // A pale strip over the upper part gives the gloss. It is inset by a quarter of the height at
    // each end to stay within the rounded caps.
    c.FillVertical(
        [&](cairo_t* cr) {
            Canvas::RoundedRect(cr, h * 0.25, h * 0.12, c.Width() - h * 0.5, h * 0.32, h * 0.16);
        },
        Hex("#FFFFFFA0"), Hex("#FFFFFF20"), h * 0.12, h * 0.44);
}

/// A white card with a soft shadow; `tint` washes its face.
void Card(const Canvas& c, Rgba top, Rgba bottom, Rgba edge) {
    // The radius is a fixed 26 instead of a share of the size, so a corner ends 34 pixels from the
    // side and fits the 40 pixel borders of the store cards. The card starts at 4.8 and ends 11.2
    // above the canvas bottom, which leaves room for the shadow.
    const double m = 8.0;
    const Canvas::PathFn path = [&](cairo_t* cr) {
        Canvas::RoundedRect(cr, m, m * 0.6, c.Width() - 2 * m, c.Height() - 2 * m, 26);
    };
    c.Shadow(path, 0, 5, 10, Faded(kInk, 0.3));
    c.FillVertical(path, top, bottom, m, c.Height() - m);
    c.Stroke(path, edge, 4.0);
}

void Balls(const Canvas& c, double cx, double cy, double spread, double size) {
    const Tone tones[] = {palette::kPink,  palette::kBlue,   palette::kYellow,
                          palette::kGreen, palette::kPurple, palette::kOrange};
    // Each row holds an x offset, a y offset and a size factor. The x offset counts in full
    // spreads and the y offset in half spreads, so the balls form a wide, flat ring. In the logo
    // the third row gives x = 320 + 292 = 612, y = 190 - 0.3 * 146 = 146.2 and a radius of 23.4.
    const double placements[][3] = {{-1.0, -0.2, 1.0}, {-0.78, 0.55, 0.7},   {1.0, -0.3, 0.9},
                                    {0.82, 0.5, 0.65}, {-0.45, -0.75, 0.55}, {0.55, -0.8, 0.5}};
    int i = 0;
    for (const auto& p : placements) {
        const double x = cx + p[0] * spread;
        const double y = cy + p[1] * spread * 0.5;
        const double r = size * p[2];
        // The remainder keeps the index inside the six tones, even if more placements are added.
        const Tone& tone = tones[i++ % 6];
        const Canvas::PathFn disc = [=](cairo_t* cr) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
        };
        // Stroked before the fill, which covers the inner half and leaves a rim a tenth of the
        // radius wide.
        c.Stroke(disc, kInk, r * 0.2);
        // The gradient's centre and the white spot share one offset to the upper left, so both
        // suggest the same light.
        c.FillRadial(disc, Shade(tone.light, 0.4), tone.dark, x - r * 0.35, y - r * 0.4, r * 1.3);
        c.Fill(
            [=](cairo_t* cr) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x - r * 0.35, y - r * 0.4, r * 0.22, 0, 2 * kPi);
            },
            Hex("#FFFFFFC0"));
    }
}

/// A title lettered big, in a gradient, with a thick navy outline and a drop shadow.
void Title(const Canvas& c, const ArtFonts& f, const char* text, double cx, double cy, double size, Rgba top,
           Rgba bottom) {
    // The shadow is the same text in one faded ink, lower by 8 percent of the size and with a
    // thicker outline, so it shows all round. At size 150 it drops 12 pixels and has an outline of
    // 19.5 against 15. It must come first, as the real lettering covers it.
    c.Text(f.display, text, cx, cy + size * 0.08, size, Faded(kInk, 0.6), Faded(kInk, 0.6), Faded(kInk, 0.6),
           size * 0.13);
    c.Text(f.display, text, cx, cy, size, top, bottom, kInk, size * 0.1);
}

void Rays(const Canvas& c, Rgba colour, int count) {
    const double cx = c.Width() * 0.5;
    const double cy = c.Height() * 0.5;
    // Half the diagonal, so the rays head for the corners and not just the nearest sides.
    const double r = std::hypot(cx, cy);
    for (int i = 0; i < count; ++i) {
        const double a0 = 2 * kPi * i / count;
        // Each ray takes half of its share of the circle and the other half stays empty. With 14
        // rays the share is about 25.7 degrees and the ray about 12.9. A count of zero draws
        // nothing, as the loop is skipped before any division.
        const double a1 = a0 + kPi / count;
        // The wedge ends in a straight edge, not an arc, but the colour has already faded out at
        // 0.95 of the radius. From five rays up that edge lies beyond the fade and stays
        // invisible; with fewer it would cut into it.
        c.FillRadial(
            [=](cairo_t* cr) {
                cairo_move_to(cr, cx, cy);
                cairo_line_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
                cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
                cairo_close_path(cr);
            },
            colour, Faded(colour, 0.0), cx, cy, r * 0.95);
    }
}

void Sky(const Canvas& c, Rgba top, Rgba bottom) {
    c.FillVertical([&](cairo_t* cr) { cairo_rectangle(cr, 0, 0, c.Width(), c.Height()); }, top, bottom, 0,
                   c.Height());
    // Soft round bubbles give the flat gradient some depth without drawing the eye.
    const double bubbles[][3] = {{0.15, 0.12, 0.16}, {0.85, 0.22, 0.22}, {0.3, 0.55, 0.12},
                                 {0.78, 0.7, 0.18},  {0.1, 0.88, 0.2},   {0.55, 0.35, 0.08}};
    // Columns are x, y and radius as fractions, with the radius taken from the width alone so the
    // bubbles stay round on a tall canvas. On a width of 375 the second has a radius of 82.5 at x
    // = 318.75, so the canvas edge cuts it off. The fade to clear leaves no visible rim.
    for (const auto& b : bubbles) {
        const double x = b[0] * c.Width();
        const double y = b[1] * c.Height();
        const double r = b[2] * c.Width();
        c.FillRadial(
            [=](cairo_t* cr) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, r, 0, 2 * kPi);
            },
            Hex("#FFFFFF30"), Hex("#FFFFFF00"), x, y, r);
    }
}

void AddButtons(std::vector<SpriteRecipe>& out) {
    // Holds pointers to the palette's tones. The lambda below copies the pointer, not the table
    // entry, so it stays valid after this array is gone.
    const std::pair<const char*, const Tone*> plain[] = {{"btn_green", &palette::kGreen},
                                                         {"btn_orange", &palette::kOrange},
                                                         {"btn_blue", &palette::kBlue},
                                                         {"btn_pink", &palette::kPink},
                                                         {"btn_grey", &palette::kGrey}};
    for (const auto& [name, tone] : plain) {
        // The corner's curve ends about 55.6 pixels from the side, margin plus radius, which is
        // why the 60 pixel border keeps the rounded ends out of the stretched middle.
        out.push_back(Sliced(Make(kMain, name, 360, 128,
                                  [tone = tone](const Canvas& c, const ArtFonts&) { WideButton(c, *tone); }),
                             60));
    }
    // Has no borders, unlike the plain buttons: the lettering is part of the picture, and
    // stretching the middle would distort it.
    out.push_back(Make(kMain, "btn_revive", 400, 136, [](const Canvas& c, const ArtFonts& f) {
        LabelledButton(c, f, palette::kGreen, Glyph::Video, "REVIVE");
    }));
    out.push_back(Make(kMain, "btn_replay", 360, 128, [](const Canvas& c, const ArtFonts& f) {
        LabelledButton(c, f, palette::kOrange, Glyph::Replay, "REPLAY");
    }));
    // Placed by hand because LabelledButton puts its glyph on the left, and here the arrow follows
    // the word. The centres are fixed shares of the width, 158.4 and 273.6 out of 360, so a longer
    // word could run into the arrow.
    out.push_back(Make(kMain, "btn_next", 360, 128, [](const Canvas& c, const ArtFonts& f) {
        WideButton(c, palette::kGreen);
        const double mid = FaceMiddle(c);
        Label(c, f, "NEXT", c.Width() * 0.44, mid, c.Height() * 0.38, palette::kGreen);
        DrawGlyph(c, Glyph::Arrow, c.Width() * 0.76, mid, c.Height() * 0.42,
                  {Hex("#FFFFFF"), palette::kGreen.lip, 5});
    }));
    out.push_back(
        Sliced(Make(kMain, "btn_nothanks", 300, 84,
                    [](const Canvas& c, const ArtFonts&) { Pill(c, Hex("#1A224A66"), Hex("#FFFFFF55")); }),
               40));
    // Switches come in pairs of equal size, green for on and grey for off, so one can replace the
    // other without a shift. A name added here needs a glyph that GlyphParts handles, or the
    // button stays blank.
    const std::tuple<const char*, const Tone*, Glyph> round[] = {
        {"btn_setting", &palette::kBlue, Glyph::Gear},
        {"btn_sound_on", &palette::kGreen, Glyph::SoundOn},
        {"btn_sound_off", &palette::kGrey, Glyph::SoundOff},
        {"btn_shock_on", &palette::kGreen, Glyph::ShockOn},
        {"btn_shock_off", &palette::kGrey, Glyph::ShockOff},
        {"btn_marks_on", &palette::kGreen, Glyph::Marks},
        {"btn_marks_off", &palette::kGrey, Glyph::MarksOff},
        {"btn_calm_on", &palette::kGreen, Glyph::Calm},
        {"btn_calm_off", &palette::kGrey, Glyph::CalmOff},
        {"btn_hold_on", &palette::kGreen, Glyph::Hold},
        {"btn_hold_off", &palette::kGrey, Glyph::HoldOff},
        {"btn_restart", &palette::kOrange, Glyph::Replay},
        {"btn_close", &palette::kRed, Glyph::Close},
        {"btn_store", &palette::kOrange, Glyph::Cart},
        {"btn_gift", &palette::kPink, Glyph::Gift},
        {"btn_offerwall", &palette::kYellow, Glyph::Coins},
        {"btn_banner", &palette::kPurple, Glyph::Star},
        {"btn_info", &palette::kBlue, Glyph::Info}};
    for (const auto& [name, tone, glyph] : round) {
        // The init-captures copy the tone pointer and the glyph, because the loop's bindings end
        // with each pass.
        out.push_back(
            Make(kMain, name, 120, 120, [tone = tone, glyph = glyph](const Canvas& c, const ArtFonts&) {
                RoundButton(c, *tone, glyph);
            }));
    }
}

void AddBarsAndBadges(std::vector<SpriteRecipe>& out) {
    out.push_back(
        Sliced(Make(kMain, "coin_bar", 260, 76,
                    [](const Canvas& c, const ArtFonts&) { Pill(c, Hex("#1A224A80"), Hex("#FFFFFF70")); }),
               36));
    // The band runs from 44 to 296 on a canvas of 340, with equal room left at both ends. The win
    // and fail ribbons are centred the same way, with 90 at each end.
    out.push_back(Make(kMain, "level_badge", 340, 110, [](const Canvas& c, const ArtFonts&) {
        Ribbon(c, 44, 14, c.Width() - 88, 72, palette::kPurple);
    }));
    out.push_back(Sliced(
        Make(kMain, "energy_frame", 560, 64, [](const Canvas& c, const ArtFonts&) { BarFrame(c); }), 30));
    // The border of 18 equals the radius of the capsule's ends, so the half circles stay whole
    // when the bar is drawn at another width. loading_fill follows the same rule with 14.
    out.push_back(
        Sliced(Make(kMain, "energy_fill", 520, 36,
                    [](const Canvas& c, const ArtFonts&) { BarFill(c, Hex("#FFE25A"), Hex("#FF4F3A")); }),
               18));
    out.push_back(Sliced(
        Make(kMain, "loading_frame", 520, 52, [](const Canvas& c, const ArtFonts&) { BarFrame(c); }), 25));
    out.push_back(
        Sliced(Make(kMain, "loading_fill", 488, 28,
                    [](const Canvas& c, const ArtFonts&) { BarFill(c, Hex("#7CF0FF"), Hex("#3AE06A")); }),
               14));
    // The canvas must hold the hand and its outline. At a scale of 92 the cuff ends at 14 + 1.84 *
    // 92 = 183.3 and the outline adds 8.3, which fits into 210.
    out.push_back(Make(kMain, "tap_hand", 160, 210,
                       [](const Canvas& c, const ArtFonts&) { DrawHand(c, 62, 14, 92, kInk); }));
    out.push_back(Make(kMain, "tap_ring", 200, 200, [](const Canvas& c, const ArtFonts&) {
        // Smaller rings are more opaque, so the mark fades outwards. The largest reaches 88 + 4 =
        // 92 from the centre and stays inside the 200 pixel canvas.
        for (const auto& [r, a] : {std::pair{88.0, 0.35}, std::pair{62.0, 0.6}, std::pair{36.0, 0.9}}) {
            c.Stroke(
                [r = r](cairo_t* cr) {
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, 100, 100, r, 0, 2 * kPi);
                },
                Faded(Hex("#FFFFFF"), a), 8);
        }
    }));
    // The tip can't go much higher: at a scale of 60 the outline extends 5.4 above it, which
    // leaves 0.6 of the 6 pixels.
    out.push_back(Make(kMain, "finger", 96, 128,
                       [](const Canvas& c, const ArtFonts&) { DrawHand(c, 36, 6, 60, kInk); }));
    out.push_back(Make(kMain, "ribbon_win", 640, 190, [](const Canvas& c, const ArtFonts&) {
        Ribbon(c, 90, 40, 460, 110, palette::kYellow);
    }));
    out.push_back(Make(kMain, "ribbon_fail", 640, 190,
                       [](const Canvas& c, const ArtFonts&) { Ribbon(c, 90, 40, 460, 110, palette::kRed); }));
    out.push_back(
        Sliced(Make(kMain, "panel_bg", 200, 200,
                    [](const Canvas& c, const ArtFonts&) { Card(c, Hex("#FFFFFF"), Hex("#E8F1FF"), kInk); }),
               70));
    // A corner ends 8 + 34 = 42 pixels from the side, within the border of 50.
    out.push_back(Sliced(Make(kMain, "panel_header", 200, 110,
                              [](const Canvas& c, const ArtFonts&) {
                                  CandyButton(c, 8, 6, c.Width() - 16, c.Height() - 16, 34, palette::kBlue);
                              }),
                         50));
    // One flat colour looks the same at any size, so a tiny canvas is enough.
    out.push_back(Sliced(Make(kMain, "dim", 16, 16,
                              [](const Canvas& c, const ArtFonts&) {
                                  c.Fill(
                                      [&](cairo_t* cr) { cairo_rectangle(cr, 0, 0, c.Width(), c.Height()); },
                                      Hex("#0E1433B0"));
                              }),
                         4));
    out.push_back(Make(kMain, "perfect_en", 440, 150, [](const Canvas& c, const ArtFonts& f) {
        // Moves the origin to the text's middle before tilting, so the word turns about its own
        // centre; that is why Title is given 0, 0. The angle of -0.08 radians, about 4.6 degrees,
        // lifts the right end. Restoring keeps the tilt from anything drawn afterwards.
        cairo_save(c.Cr());
        cairo_translate(c.Cr(), 220, 78);
        cairo_rotate(c.Cr(), -0.08);
        Title(c, f, "PERFECT!", 0, 0, 74, Hex("#FFF6A0"), Hex("#FF9A1F"));
        cairo_restore(c.Cr());
    }));
    out.push_back(Make(kMain, "star", 100, 100, [](const Canvas& c, const ArtFonts&) {
        DrawGlyph(c, Glyph::Star, 50, 50, 88, {Hex("#FFD23A"), kInk, 5});
        // Retraces the star that DrawGlyph has just painted. Size 88 gives a unit of 44, so the
        // centre is 50 + 0.06 * 44 = 52.6 and the radii are 0.9 * 44 = 39.6 and 0.42 * 44 = 18.5.
        // Work these out again if the glyph or its size changes.
        c.Gloss([](cairo_t* cr) { StarPath(cr, 50, 52.6, 39.6, 18.5); }, 12, 52, 0.55);
    }));
    // Uses the same position, size and outline as `star`, so an earned star covers an empty one
    // exactly.
    out.push_back(Make(kMain, "star_empty", 100, 100, [](const Canvas& c, const ArtFonts&) {
        DrawGlyph(c, Glyph::Star, 50, 50, 88, {Hex("#3A4578"), kInk, 5});
    }));
    out.push_back(Make(kMain, "red_packet", 84, 104, [](const Canvas& c, const ArtFonts&) {
        const Canvas::PathFn body = [](cairo_t* cr) { Canvas::RoundedRect(cr, 8, 6, 68, 90, 12); };
        c.Stroke(body, kInk, 6);
        c.FillVertical(body, Hex("#FF5A52"), Hex("#D1202E"), 6, 96);
        c.Fill(
            [](cairo_t* cr) {
                cairo_move_to(cr, 8, 18);
                // The control points at y = 46 pull the flap's edge down to 39 in the middle,
                // three quarters of the way from 18. The coin, from 31 to 57, therefore sits
                // across that edge like a seal and has to be drawn last.
                cairo_curve_to(cr, 30, 46, 54, 46, 76, 18);
                cairo_line_to(cr, 76, 18);
                cairo_line_to(cr, 76, 14);
                cairo_line_to(cr, 8, 14);
                cairo_close_path(cr);
            },
            Hex("#B3121F"));
        DrawCoin(c, 42, 44, 13);
    }));
    // The centre is 2 pixels above the middle because DrawCoin adds its thickness below. The coin
    // then spans about 3.8 to 92.2, with even space above and below.
    out.push_back(
        Make(kMain, "coin", 96, 96, [](const Canvas& c, const ArtFonts&) { DrawCoin(c, 48, 46, 42); }));
}

void AddStore(std::vector<SpriteRecipe>& out) {
    // Both tabs end at y = 94, but this one starts at 6 and the other at 14, so the chosen tab
    // stands 8 pixels taller on the same base line.
    out.push_back(Make(kMain, "store_tab_on", 300, 104, [](const Canvas& c, const ArtFonts&) {
        CandyButton(c, 10, 6, c.Width() - 20, c.Height() - 16, 40, palette::kOrange);
    }));
    out.push_back(Make(kMain, "store_tab_off", 300, 104, [](const Canvas& c, const ArtFonts&) {
        CandyButton(c, 10, 14, c.Width() - 20, c.Height() - 24, 36, palette::kGrey);
    }));
    // The three card states share one size and border and differ just in colour, so switching a
    // card's state leaves its layout alone.
    out.push_back(Sliced(Make(kMain, "store_card", 160, 184,
                              [](const Canvas& c, const ArtFonts&) {
                                  Card(c, Hex("#FFFFFF"), Hex("#DCE8FF"), Hex("#9FB3DA"));
                              }),
                         40));
    out.push_back(Sliced(Make(kMain, "store_card_owned", 160, 184,
                              [](const Canvas& c, const ArtFonts&) {
                                  Card(c, Hex("#F4FFE9"), Hex("#C9F2B0"), palette::kGreen.lip);
                              }),
                         40));
    out.push_back(Sliced(Make(kMain, "store_card_locked", 160, 184,
                              [](const Canvas& c, const ArtFonts&) {
                                  Card(c, Hex("#C9D2E6"), Hex("#9AA6C2"), Hex("#6E7A98"));
                              }),
                         40));
    out.push_back(Make(kMain, "store_select", 160, 184, [](const Canvas& c, const ArtFonts&) {
        // Repeats the rounded rectangle that Card draws on a canvas of this size: 8 from the side,
        // 4.8 from the top, radius 26. The frame thus lies right on a store card's edge. Change it
        // along with Card.
        const Canvas::PathFn frame = [&](cairo_t* cr) {
            Canvas::RoundedRect(cr, 8, 4.8, c.Width() - 16, c.Height() - 16, 26);
        };
        c.Stroke(frame, Hex("#FFE14D"), 10);
        c.Stroke(frame, Hex("#FFFFFF"), 3);
        const Canvas::PathFn badge = [](cairo_t* cr) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 130, 32, 22, 0, 2 * kPi);
        };
        c.Stroke(badge, kInk, 6);
        // The gradient runs from 10 to 54, the badge's centre at 32 plus and minus its radius of
        // 22.
        c.FillVertical(badge, palette::kGreen.light, palette::kGreen.dark, 10, 54);
        // With an outline of zero, the outline pass strokes the tick at the same width as the
        // fill, which then covers it.
        DrawGlyph(c, Glyph::Check, 130, 32, 30, {Hex("#FFFFFF"), palette::kGreen.lip, 0});
    }));
    out.push_back(Sliced(Make(kMain, "store_price", 140, 52,
                              [](const Canvas& c, const ArtFonts&) {
                                  Pill(c, Hex("#243063D0"), Hex("#FFFFFF80"));
                                  DrawCoin(c, 26, 25, 16);
                              }),
                         26));
    out.push_back(Make(kMain, "store_lock", 64, 72, [](const Canvas& c, const ArtFonts&) {
        DrawGlyph(c, Glyph::Lock, 32, 38, 58, {Hex("#FFD23A"), kInk, 4});
    }));
    out.push_back(Make(kMain, "store_tip_bg", 440, 320, [](const Canvas& c, const ArtFonts& f) {
        Card(c, Hex("#FFFFFF"), Hex("#E3EEFF"), kInk);
        // Drawn after the card so that the header lies across its top edge. It spans 70 to 370,
        // which puts its middle at 220, where the label is centred.
        CandyButton(c, 70, 2, 300, 76, 30, palette::kPink);
        Label(c, f, "NEW SKIN!", 220, 36, 36, palette::kPink);
    }));
}

void AddGlyphIcons(std::vector<SpriteRecipe>& out) {
    const std::pair<const char*, Glyph> glyphs[] = {
        {"icon_gear", Glyph::Gear},          {"icon_sound_on", Glyph::SoundOn},
        {"icon_sound_off", Glyph::SoundOff}, {"icon_shock_on", Glyph::ShockOn},
        {"icon_shock_off", Glyph::ShockOff}, {"icon_replay", Glyph::Replay},
        {"icon_video", Glyph::Video},        {"icon_arrow", Glyph::Arrow},
        {"icon_cart", Glyph::Cart},          {"icon_gift", Glyph::Gift},
        {"icon_info", Glyph::Info},          {"icon_lock", Glyph::Lock},
        {"icon_check", Glyph::Check},        {"icon_close", Glyph::Close},
        {"icon_star", Glyph::Star},          {"icon_coins", Glyph::Coins}};
    for (const auto& [name, glyph] : glyphs) {
        // A glyph of 80 on a canvas of 96 leaves 8 pixels on each side, of which the outline may
        // take 5.
        out.push_back(Make(kIcons, name, 96, 96, [glyph = glyph](const Canvas& c, const ArtFonts&) {
            DrawGlyph(c, glyph, 48, 48, 80, {Hex("#FFFFFF"), palette::kInk, 5});
        }));
    }
    // Kept out of the table because DrawCoin brings its own colours and takes a radius instead of
    // a size and style.
    out.push_back(
        Make(kIcons, "icon_coin", 64, 64, [](const Canvas& c, const ArtFonts&) { DrawCoin(c, 32, 31, 28); }));
}

void AddPictures(std::vector<SpriteRecipe>& out) {
    out.push_back(Make(kTexture, "logo_en", 640, 360, [](const Canvas& c, const ArtFonts& f) {
        // The balls go first so that the lettering covers them where they meet.
        Balls(c, 320, 190, 292, 26);
        Title(c, f, "MARBLE", 320, 120, 118, Hex("#FFFFFF"), Hex("#BDE8FF"));
        Title(c, f, "MOB", 320, 250, 150, Hex("#FFF27A"), Hex("#FF8A1F"));
    }));
    // Both backgrounds come from Sky, so they have the same bubbles in the same places and differ
    // just in their gradient.
    out.push_back(Make(kTexture, "bg_sky", 375, 667,
                       [](const Canvas& c, const ArtFonts&) { Sky(c, Hex("#5FD0FF"), Hex("#8A6BFF")); }));
    out.push_back(Make(kTexture, "bg_store", 375, 667,
                       [](const Canvas& c, const ArtFonts&) { Sky(c, Hex("#FFB36B"), Hex("#FF6F9C")); }));
    out.push_back(Make(kTexture, "bg_rays", 512, 512,
                       [](const Canvas& c, const ArtFonts&) { Rays(c, Hex("#FFFFFF66"), 14); }));
    out.push_back(Make(kTexture, "flowlight", 256, 64, [](const Canvas& c, const ArtFonts&) {
        // A slanted band of light, brightest in the middle, transparent at both ends.
        cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, c.Width(), 0);
        // The stops are shares of the canvas width, so the light peaks at x = 128 and drops to a
        // quarter strength at about 107.5 and 148.5.
        cairo_pattern_add_color_stop_rgba(band, 0.0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(band, 0.42, 1, 1, 1, 0.25);
        cairo_pattern_add_color_stop_rgba(band, 0.5, 1, 1, 1, 0.85);
        cairo_pattern_add_color_stop_rgba(band, 0.58, 1, 1, 1, 0.25);
        cairo_pattern_add_color_stop_rgba(band, 1.0, 1, 1, 1, 0);
        cairo_t* cr = c.Cr();
        // The top edge lies 24 pixels to the right of the bottom one. At half height the shape
        // spans 68 to 188, whose middle is 128, the brightest point. The slant is in the outline
        // alone; the gradient itself runs straight across.
        cairo_move_to(cr, 80, 0);
        cairo_line_to(cr, 200, 0);
        cairo_line_to(cr, 176, 64);
        cairo_line_to(cr, 56, 64);
        cairo_close_path(cr);
        cairo_set_source(cr, band);
        cairo_fill(cr);
        cairo_pattern_destroy(band);
    }));
    out.push_back(Make(kPictures, "start_en", 600, 300, [](const Canvas& c, const ArtFonts& f) {
        const Canvas::PathFn track = [](cairo_t* cr) { Canvas::RoundedRect(cr, 70, 150, 460, 70, 35); };
        c.Fill(track, Hex("#1A224A55"));
        c.Stroke(track, Hex("#FFFFFF90"), 4);
        for (const double side : {-1.0, 1.0}) {
            c.Fill(
                [side](cairo_t* cr) {
                    // The sign mirrors one arrowhead to both ends. On the right, x is 505, the tip
                    // 535 and the base 495. The height of 185 is the middle of the track, which
                    // spans 150 to 220.
                    const double x = 300 + side * 205;
                    cairo_move_to(cr, x + side * 30, 185);
                    cairo_line_to(cr, x - side * 10, 160);
                    cairo_line_to(cr, x - side * 10, 210);
                    cairo_close_path(cr);
                },
                Hex("#FFFFFF"));
        }
        // Drawn after the track, with the fingertip at 176 inside it, so the hand appears to press
        // on the bar. It ends near 288 with its outline, just within the canvas of 300.
        DrawHand(c, 300, 176, 58, kInk);
        Title(c, f, "HOLD & SWIPE", 300, 70, 64, Hex("#FFFFFF"), Hex("#CFEFFF"));
    }));
    out.push_back(Make(kPictures, "completed_en", 660, 300, [](const Canvas& c, const ArtFonts& f) {
        // Painted from back to front: rays, ribbon, stars, then the title over the ribbon. The
        // stars are placed evenly about x = 330, the middle of both canvas and ribbon, with the
        // larger one in the centre.
        Rays(c, Hex("#FFF4A040"), 12);
        Ribbon(c, 110, 130, 440, 110, palette::kYellow);
        for (const auto& [x, y, s] :
             {std::tuple{200.0, 86.0, 70.0}, std::tuple{330.0, 60.0, 96.0}, std::tuple{460.0, 86.0, 70.0}}) {
            DrawGlyph(c, Glyph::Star, x, y, s, {Hex("#FFD23A"), kInk, 5});
        }
        Title(c, f, "LEVEL COMPLETE!", 330, 182, 54, Hex("#FFFFFF"), Hex("#FFF0B8"));
    }));
    // Keeps the ribbon and star positions of completed_en, so the two results line up. It leaves
    // out the rays and gives the stars the same dull fill as star_empty.
    out.push_back(Make(kPictures, "failure_en", 660, 300, [](const Canvas& c, const ArtFonts& f) {
        Ribbon(c, 110, 130, 440, 110, palette::kRed);
        for (const auto& [x, y, s] :
             {std::tuple{200.0, 86.0, 70.0}, std::tuple{330.0, 60.0, 96.0}, std::tuple{460.0, 86.0, 70.0}}) {
            DrawGlyph(c, Glyph::Star, x, y, s, {Hex("#3A4578"), kInk, 5});
        }
        Title(c, f, "LEVEL FAILED", 330, 182, 58, Hex("#FFFFFF"), Hex("#FFD0D0"));
    }));
}

}  // namespace

// Builds a new list on each call, in the order of the calls below. Recipes are appended without a
// check for repeated names, so a new Add function needs just a call here.
std::vector<SpriteRecipe> SpriteCatalogue() {
    std::vector<SpriteRecipe> all;
    AddButtons(all);
    AddBarsAndBadges(all);
    AddStore(all);
    AddGlyphIcons(all);
    AddPictures(all);
    return all;
}

}  // namespace uiart
