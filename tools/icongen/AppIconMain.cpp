// Draws the game's own icon in the sizes a desktop asks for: a mob of marbles on a rounded tile,
// written as "marblemob-<size>.png". Deterministic: the same sizes give the same bytes.

#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

// Channels are nominally 0..1 but may pass 1 where a highlight is added; Sample clamps them on
// return.
struct Rgb {
    float r, g, b;
};

struct Marble {
    // y grows downwards, as v does in Sample.
    float x, y, radius;  // in units of the icon's side
    Rgb colour;
};

// The two ends of the tile's vertical blend, reached at v = 0 and v = 1.
constexpr Rgb kTileTop{0.16f, 0.55f, 0.95f};
constexpr Rgb kTileBottom{0.07f, 0.27f, 0.62f};
// A triangle of marbles, the front one biggest, as a crowd seen from behind its leader.
constexpr std::array<Marble, 6> kMarbles{{
    {0.30f, 0.36f, 0.115f, {0.98f, 0.78f, 0.18f}},
    {0.50f, 0.31f, 0.115f, {0.95f, 0.33f, 0.30f}},
    {0.70f, 0.36f, 0.115f, {0.40f, 0.85f, 0.45f}},
    {0.38f, 0.56f, 0.13f, {0.95f, 0.52f, 0.20f}},
    {0.62f, 0.56f, 0.13f, {0.78f, 0.45f, 0.95f}},
    {0.50f, 0.73f, 0.16f, {0.99f, 0.99f, 0.99f}},
}};

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

/// Colour and coverage of one sample point (u, v in 0..1, v down).
std::array<float, 4> Sample(float u, float v) {
    // Rounded tile: a square with corners of radius 0.2, inset by 0.03.
    const float inset = 0.03f;
    const float corner = 0.2f;
    // How far the point lies beyond an inner square of half side 0.5 - 0.03 - 0.2 = 0.27. Beside a
    // straight edge one of the two is 0, and near a corner both count, which gives the rounding.
    // At v = 0.5, u = 0.96 gives 0.19 and is inside, while u = 0.98 gives 0.21 and is outside.
    const float qx = std::max(std::abs(u - 0.5f) - (0.5f - inset - corner), 0.0f);
    const float qy = std::max(std::abs(v - 0.5f) - (0.5f - inset - corner), 0.0f);
    if (std::sqrt(qx * qx + qy * qy) > corner) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    Rgb colour{kTileTop.r + (kTileBottom.r - kTileTop.r) * v, kTileTop.g + (kTileBottom.g - kTileTop.g) * v,
               kTileTop.b + (kTileBottom.b - kTileTop.b) * v};
    // Later marbles overwrite earlier ones where they overlap, so the order of kMarbles is the
    // depth order and the front marble must stay last.
    for (const auto& marble : kMarbles) {
        const float dx = (u - marble.x) / marble.radius;
        const float dy = (v - marble.y) / marble.radius;
        const float d2 = dx * dx + dy * dy;
        if (d2 > 1.0f) {
            continue;
        }
        // Height of a unit sphere above this point, so (dx, dy, nz) is its surface normal. The
        // test above keeps the root's argument from going negative.
        const float nz = std::sqrt(1.0f - d2);
        // Light falls from the upper left and the front: negative dx and dy brighten. The middle
        // of a marble gets 0.7, and the side turned away is clamped to 0.
        const float light = Clamp01(-0.45f * dx - 0.55f * dy + 0.7f * nz);
        // The high power leaves a small bright spot: 0.7 gives under 0.001, 0.9 about 0.12.
        const float highlight = std::pow(light, 20.0f);
        // Runs from 0.45 in full shadow to 1, so the dark side keeps some of its colour.
        const float shade = 0.45f + 0.55f * light;
        colour = {marble.colour.r * shade + highlight, marble.colour.g * shade + highlight,
                  marble.colour.b * shade + highlight};
    }
    return {Clamp01(colour.r), Clamp01(colour.g), Clamp01(colour.b), 1.0f};
}

// Averages a 4 by 4 grid of samples for each pixel and returns RGBA bytes, row by row from the
// top.
engine::Image Draw(int size) {
    constexpr int kSamples = 4;  // per axis, so small sizes stay smooth
    engine::Image image;
    image.width = size;
    image.height = size;
    image.pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4u, 0);
    // Distance between samples in icon units. For size 16 it is 1/64, and the half step added
    // below puts the first sample at 0.5/64, the middle of its cell.
    const float step = 1.0f / static_cast<float>(size * kSamples);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::array<float, 4> sum{};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float u = (static_cast<float>(x * kSamples + sx) + 0.5f) * step;
                    const float v = (static_cast<float>(y * kSamples + sy) + 0.5f) * step;
                    const auto sample = Sample(u, v);
                    for (int c = 0; c < 3; ++c) {
                        // Weighted by coverage, so samples outside the tile do not pull the edge
                        // colour towards black.
                        sum[static_cast<std::size_t>(c)] += sample[static_cast<std::size_t>(c)] * sample[3];
                    }
                    sum[3] += sample[3];
                }
            }
            const auto at =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) *
                4u;
            // A pixel with 8 of its 16 samples on the tile gets 0.5, stored as alpha 128.
            const float coverage = sum[3] / static_cast<float>(kSamples * kSamples);
            for (std::size_t c = 0; c < 3; ++c) {
                // Dividing by the summed coverage undoes the weighting; a pixel wholly off the
                // tile has a sum of 0 and must not be divided.
                const float colour = sum[3] > 0.0f ? sum[c] / sum[3] : 0.0f;  // straight, not premultiplied
                image.pixels[at + c] = static_cast<std::uint8_t>(std::lround(colour * 255.0f));
            }
            image.pixels[at + 3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    // Used when --sizes is not given; sizes from the command line replace the whole list.
    std::vector<int> sizes{16, 24, 32, 48, 64, 128, 256, 512};
    CLI::App app{"Draws the game's icon in the desktop's sizes.", "marblemob_appicon"};
    app.add_option("--out", out, "The folder to write marblemob-<size>.png into")->required();
    app.add_option("--sizes", sizes, "Square sizes in pixels")->check(CLI::Range(8, 1024));
    CLI11_PARSE(app, argc, argv);

    std::error_code error;
    std::filesystem::create_directories(out, error);
    // The error_code form reports failure here instead of throwing. A folder that already exists
    // is no error.
    if (error) {
        engine::Log::Error("appicon: cannot create '{}': {}", out, error.message());
        return 1;
    }
    for (int size : sizes) {
        const auto file = std::filesystem::path(out) / ("marblemob-" + std::to_string(size) + ".png");
        // The first failure ends the run, and icons already written stay in the folder.
        if (!Draw(size).WritePng(file)) {
            return 1;  // the image writer said why
        }
    }
    engine::Log::Info("appicon: wrote {} icons into '{}'", sizes.size(), out);
    return 0;
}
