#include "engine/render/HiddenSpheres.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr int kTile = 2;   // pixels a side of one cover cell
constexpr int kBlock = 4;  // cells a side of one block of the coarse cover
/// Beyond about 77 degrees from the view's axis the outline's stretch bound grows too fast to be of use.
constexpr float kMinAxisCosine = 0.22f;
/// Pixels taken off the inner radius and added to the outer one, far above any rounding.
constexpr float kPixelMargin = 0.25f;
/// A ball counts as behind another only with this share of its depth between them, far above the
/// depth buffer's resolution.
constexpr float kDepthMargin = 1e-3f;

}  // namespace

std::size_t HiddenSpheres::Find(std::span<const float> spheres, const glm::mat4& view,
                                const glm::mat4& projection, int width, int height,
                                std::vector<std::uint8_t>& hidden) {
    const std::size_t count = spheres.size() / 4;
    hidden.assign(count, 0);
    if (count < 2 || width <= 0 || height <= 0) {
        return 0;
    }
    const float halfWidth = 0.5f * static_cast<float>(width);
    const float halfHeight = 0.5f * static_cast<float>(height);
    // Pixels per unit on the plane one unit in front of the eye, along x and y.
    const float focalX = projection[0][0] * halfWidth;
    const float focalY = projection[1][1] * halfHeight;
    const float focalMin = std::min(focalX, focalY);
    const float focalMax = std::max(focalX, focalY);
    if (!(focalMin > 0.0f)) {
        return 0;
    }

    const float tile = static_cast<float>(kTile);
    _discs.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec4 sphere(spheres[i * 4], spheres[i * 4 + 1], spheres[i * 4 + 2], spheres[i * 4 + 3]);
        Disc& disc = _discs[i];
        const glm::vec3 centre(view * glm::vec4(glm::vec3(sphere), 1.0f));
        const float radius = sphere.w;
        const float depth = -centre.z;
        const float distance = glm::length(centre);
        disc.usable = false;
        if (!(radius > 0.0f) || !(depth - radius > 1e-4f) || !(distance > radius * 1.01f)) {
            continue;
        }
        // The outline is the cone of half-angle b around the ray to the centre, sin b = r / d; that
        // ray is an angle a off the view's axis, cos a = depth / d. No trigonometry: b lies between
        // sin b and tan b.
        const float sinSpread = radius / distance;
        const float cosSpread = std::sqrt(1.0f - sinSpread * sinSpread);
        const float cosAxis = std::clamp(depth / distance, 0.0f, 1.0f);
        const float sinAxis = std::sqrt(1.0f - cosAxis * cosAxis);
        const float cosFarthest = cosAxis * cosSpread - sinAxis * sinSpread;  // cos (a + b)
        if (cosFarthest <= kMinAxisCosine) {
            continue;
        }
        const glm::vec4 clip = projection * glm::vec4(centre, 1.0f);
        disc.x = (clip.x / clip.w + 1.0f) * halfWidth;
        disc.y = (clip.y / clip.w + 1.0f) * halfHeight;
        // Two rays an angle a apart meet the plane one unit ahead at least a apart, and at most
        // a / cos^2 (of the larger angle to the view's axis) apart.
        disc.inner = focalMin * sinSpread * 0.999f - kPixelMargin;
        disc.outer = focalMax * (sinSpread / cosSpread) / (cosFarthest * cosFarthest) * 1.001f + kPixelMargin;
        // The impostor's surface is the half of the ball facing the eye: its nearest point is a
        // radius in front of the centre, its rim at most a radius times sin a behind it.
        disc.nearest = depth - radius;
        disc.farthest = depth + radius * (sinAxis * 1.001f + 1e-3f);
        // The cover cells holding the pixel centres of the outer square.
        disc.firstColumn = static_cast<int>(std::floor((disc.x - disc.outer - 0.5f) / tile));
        disc.lastColumn = static_cast<int>(std::floor((disc.x + disc.outer - 0.5f) / tile));
        disc.firstRow = static_cast<int>(std::floor((disc.y - disc.outer - 0.5f) / tile));
        disc.lastRow = static_cast<int>(std::floor((disc.y + disc.outer - 0.5f) / tile));
        disc.usable = true;
    }

    // Cover cells: the nearest farthest depth among the balls whose inner disc holds all four
    // pixel centres of the cell.
    // Only the cells under the balls' outer squares are kept (a small crowd covers little of the
    // picture).
    const int pictureColumns = (width + kTile - 1) / kTile;
    const int pictureRows = (height + kTile - 1) / kTile;
    int firstColumn = pictureColumns;
    int lastColumn = -1;
    int firstRow = pictureRows;
    int lastRow = -1;
    for (const Disc& disc : _discs) {
        if (disc.usable) {
            firstColumn = std::min(firstColumn, disc.firstColumn);
            lastColumn = std::max(lastColumn, disc.lastColumn);
            firstRow = std::min(firstRow, disc.firstRow);
            lastRow = std::max(lastRow, disc.lastRow);
        }
    }
    firstColumn = std::max(firstColumn, 0);
    firstRow = std::max(firstRow, 0);
    lastColumn = std::min(lastColumn, pictureColumns - 1);
    lastRow = std::min(lastRow, pictureRows - 1);
    if (firstColumn > lastColumn || firstRow > lastRow) {
        return 0;
    }
    const int columns = lastColumn - firstColumn + 1;
    _cover.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(lastRow - firstRow + 1),
                  std::numeric_limits<float>::infinity());
    const auto cell = [&](int column, int row) -> float& {
        return _cover[static_cast<std::size_t>(row - firstRow) * static_cast<std::size_t>(columns) +
                      static_cast<std::size_t>(column - firstColumn)];
    };
    for (const Disc& disc : _discs) {
        if (!disc.usable || disc.inner < tile) {
            continue;
        }
        const int rowFirst =
            std::max(firstRow, static_cast<int>(std::ceil((disc.y - disc.inner - 0.5f) / tile)));
        const int rowLast =
            std::min(lastRow, static_cast<int>(std::floor((disc.y + disc.inner - 1.5f) / tile)));
        for (int row = rowFirst; row <= rowLast; ++row) {
            // The cell's pixel centres farthest from the disc's centre across the rows.
            const float bottom = static_cast<float>(row * kTile) + 0.5f;
            const float top = bottom + tile - 1.0f;
            const float across = std::max(std::abs(bottom - disc.y), std::abs(top - disc.y));
            const float reach = disc.inner * disc.inner - across * across;
            if (reach <= 0.0f) {
                continue;
            }
            const float half = std::sqrt(reach);
            const int first =
                std::max(firstColumn, static_cast<int>(std::ceil((disc.x - half - 0.5f) / tile)));
            const int last =
                std::min(lastColumn, static_cast<int>(std::floor((disc.x + half - 1.5f) / tile)));
            for (int column = first; column <= last; ++column) {
                float& cover = cell(column, row);
                cover = std::min(cover, disc.farthest);
            }
        }
    }

    // The farthest cover of each block of kBlock x kBlock cells: a ball whose outer square lies
    // under blocks all nearer than it is hidden without looking at its cells one by one, as most
    // balls deep in a crowd are. The others are looked at cell by cell.
    const int rows = lastRow - firstRow + 1;
    const int blockColumns = (columns + kBlock - 1) / kBlock;
    const int blockRows = (rows + kBlock - 1) / kBlock;
    _blocks.assign(static_cast<std::size_t>(blockColumns) * static_cast<std::size_t>(blockRows),
                   -std::numeric_limits<float>::infinity());
    for (int row = 0; row < rows; ++row) {
        float* blockRow =
            &_blocks[static_cast<std::size_t>(row / kBlock) * static_cast<std::size_t>(blockColumns)];
        const float* coverRow = &_cover[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns)];
        for (int column = 0; column < columns; ++column) {
            float& block = blockRow[column / kBlock];
            block = std::max(block, coverRow[column]);
        }
    }
    const auto blocksNearer = [&](int columnFirst, int columnLast, int rowFirst, int rowLast, float limit) {
        for (int row = (rowFirst - firstRow) / kBlock; row <= (rowLast - firstRow) / kBlock; ++row) {
            const float* blockRow =
                &_blocks[static_cast<std::size_t>(row) * static_cast<std::size_t>(blockColumns)];
            for (int column = (columnFirst - firstColumn) / kBlock;
                 column <= (columnLast - firstColumn) / kBlock; ++column) {
                if (!(blockRow[column] < limit)) {
                    return false;
                }
            }
        }
        return true;
    };

    std::size_t hiddenCount = 0;
    for (std::size_t i = 0; i < _discs.size(); ++i) {
        const Disc& disc = _discs[i];
        if (!disc.usable) {
            continue;
        }
        const float limit = disc.nearest * (1.0f - kDepthMargin);
        // When the outer square lies wholly within the cover the blocks may decide (the outline
        // then surely reaches a pixel of the picture).
        if (disc.firstColumn >= firstColumn && disc.lastColumn <= lastColumn && disc.firstRow >= firstRow &&
            disc.lastRow <= lastRow &&
            blocksNearer(disc.firstColumn, disc.lastColumn, disc.firstRow, disc.lastRow, limit)) {
            hidden[i] = 1;
            ++hiddenCount;
            continue;
        }
        // Every cell holding a pixel centre within the outer radius (and within the picture).
        const int rowFirst = std::max(firstRow, disc.firstRow);
        const int rowLast = std::min(lastRow, disc.lastRow);
        bool covered = rowFirst <= rowLast;
        bool any = false;
        for (int row = rowFirst; row <= rowLast && covered; ++row) {
            // The cell's pixel centre row nearest to the disc's centre.
            const float bottom = static_cast<float>(row * kTile) + 0.5f;
            const float nearestRow = std::clamp(disc.y, bottom, bottom + tile - 1.0f);
            const float reach = disc.outer * disc.outer - (nearestRow - disc.y) * (nearestRow - disc.y);
            if (reach < 0.0f) {
                continue;
            }
            const float half = std::sqrt(reach);
            const int first =
                std::max(firstColumn, static_cast<int>(std::floor((disc.x - half - 0.5f) / tile)));
            const int last =
                std::min(lastColumn, static_cast<int>(std::floor((disc.x + half - 0.5f) / tile)));
            for (int column = first; column <= last; ++column) {
                any = true;
                if (!(cell(column, row) < limit)) {
                    covered = false;
                    break;
                }
            }
        }
        // A ball wholly off the picture is left to the rasteriser, which drops it anyway.
        covered = covered && any;
        if (covered) {
            hidden[i] = 1;
            ++hiddenCount;
        }
    }
    return hiddenCount;
}

}  // namespace engine
