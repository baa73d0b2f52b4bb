#pragma once

#include <glm/mat4x4.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// Finds the opaque balls of a frame that no pixel can show, because nearer balls cover every pixel
/// they could reach: in a crowd ten balls deep most balls are such, and a software rasteriser pays
/// for every pixel of every ball it is given. Conservative by construction, so the picture does not
/// change: a ball is dropped only when each pixel of a square around its outline lies well inside
/// the outline of balls whose farthest point is nearer than its nearest point (with margins for
/// rounding). A ball it keeps may still be hidden.
///
/// The cover is kept per 2 x 2 pixels: the farthest depth of the nearest ball covering all four;
/// and per 4 x 4 of those cells, the farthest of their sixteen.
class HiddenSpheres {
public:
    /// `spheres`: four floats a sphere, world centre and radius, seen through `view` and the
    /// perspective `projection` on a picture of `width` x `height` pixels. Sets `hidden` to one flag
    /// a sphere (1: no pixel shows it) and returns the number hidden.
    std::size_t Find(std::span<const float> spheres, const glm::mat4& view, const glm::mat4& projection,
                     int width, int height, std::vector<std::uint8_t>& hidden);

private:
    struct Disc {
        float x = 0.0f;  // the centre's projection, in pixels from the bottom-left corner
        float y = 0.0f;
        float inner = 0.0f;    // every pixel centre this close to (x, y) is inside the outline
        float outer = 0.0f;    // no pixel centre farther than this (per axis) is inside it
        float nearest = 0.0f;  // view depth of the ball's nearest and farthest points
        float farthest = 0.0f;
        int firstColumn = 0;  // the cover cells under the outer square
        int lastColumn = 0;
        int firstRow = 0;
        int lastRow = 0;
        bool usable = false;  // wholly in front of the eye, not too far off the view's axis
    };

    std::vector<Disc> _discs;
    std::vector<float> _cover;
    std::vector<float> _blocks;
};

}  // namespace engine
