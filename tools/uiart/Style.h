#pragma once

#include "tools/uiart/Canvas.h"
#include "tools/uiart/Icons.h"

#include <string_view>

namespace uiart {

/// One colour family of the interface: the light top and dark bottom of a face, and the darker
/// lip that gives buttons their depth.
struct Tone {
    Rgba light;
    Rgba dark;
    Rgba lip;
};

/// The palette every picture draws from.
namespace palette {
inline const Rgba kInk = Hex("#243063");  // outlines and shadows: a deep navy, never black
inline const Tone kGreen{Hex("#8BEF5E"), Hex("#34B83C"), Hex("#1F8A31")};
inline const Tone kOrange{Hex("#FFC94D"), Hex("#FF8B1F"), Hex("#D0570C")};
inline const Tone kBlue{Hex("#6AD3FF"), Hex("#2F84F2"), Hex("#1C55BD")};
inline const Tone kPink{Hex("#FF8DB5"), Hex("#F2477A"), Hex("#BA2452")};
inline const Tone kPurple{Hex("#C09BFF"), Hex("#7E52F4"), Hex("#5533B8")};
inline const Tone kYellow{Hex("#FFEA6B"), Hex("#FFBE0B"), Hex("#D18700")};
inline const Tone kRed{Hex("#FF7A6E"), Hex("#E8393F"), Hex("#AD1F2E")};
inline const Tone kGrey{Hex("#E4E9F2"), Hex("#AEB8CC"), Hex("#7F8BA5")};
inline const Tone kWhite{Hex("#FFFFFF"), Hex("#E9F1FF"), Hex("#B9C8E6")};
}  // namespace palette

/// The fonts the pictures are lettered with.
struct ArtFonts {
    const FontFace& display;  // big titles and button labels
    const FontFace& plain;    // small captions (the contact sheet)
};

/// A raised, glossy, rounded button face inside (x, y, w, h), its lip included, with a soft shadow.
void CandyButton(const Canvas& canvas, double x, double y, double w, double h, double radius,
                 const Tone& tone);
/// A round candy button filling the canvas, with `glyph` in white on it.
void RoundButton(const Canvas& canvas, const Tone& tone, Glyph glyph);
/// A white label with an outline in the tone's lip colour, centred on (cx, cy).
void Label(const Canvas& canvas, const ArtFonts& fonts, std::string_view text, double cx, double cy,
           double size, const Tone& tone);
/// A ribbon banner across (x, y, w, h) with folded ends.
void Ribbon(const Canvas& canvas, double x, double y, double w, double h, const Tone& tone);

}  // namespace uiart
