// Draws the store's skin icons: for every row of the skin catalogue, a shaded ball in the colours of
// the row's material, written as "<UIName>.png" into the icon folder. Deterministic: the same
// catalogue and materials give the same bytes.

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "tools/tablegen/CsvReader.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Side of the square icon in pixels, used both for the drawing and for the image's stated size.
constexpr int kSize = 128;

// Reads the whole file unchanged as bytes. Nothing is returned when it cannot be opened, whereas
// an empty file gives an empty string.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Clamping comes before the conversion because a highlight can push a channel past 1, which would
// not fit in a byte.
std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

/// A two-tone ball lit from the upper left, with a soft rim, on a transparent square.
std::vector<std::uint8_t> DrawBall(const engine::Color& main, const engine::Color& shade) {
    // All zero is transparent black, so pixels outside the ball can simply be skipped.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize * kSize * 4), 0);
    // 128 * 0.42 = 53.76 pixels around a centre at 64, which leaves a margin of about 10 pixels on
    // each side.
    const float radius = kSize * 0.42f;
    const float centre = kSize * 0.5f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Measured from the middle of the pixel and in units of the radius, so the ball is
            // where d2 is at most 1.
            const float dx = (static_cast<float>(x) + 0.5f - centre) / radius;
            const float dy = (static_cast<float>(y) + 0.5f - centre) / radius;
            const float d2 = dx * dx + dy * dy;
            if (d2 > 1.0f) {
                continue;
            }
            const float nz = std::sqrt(1.0f - d2);
            // Dot product of the sphere's normal (dx, dy, nz) with a light from the upper left and
            // front. The centre of the ball gets 0.58.
            const float light = std::clamp(-0.55f * dx - 0.6f * dy + 0.58f * nz, 0.0f, 1.0f);
            // A hard step between the two tones rather than a blend: the centre, at 0.58, takes
            // `main`, and the lower right falls below 0.35 and takes `shade`.
            const bool lit = light > 0.35f;
            engine::Color colour = lit ? main : shade;
            // Power 24 keeps the spot small: 0.9 gives about 0.08, and at the 0.35 step it is
            // practically 0, so the shaded tone stays flat.
            const float highlight = std::pow(std::max(0.0f, light), 24.0f);
            colour = {colour.r + highlight, colour.g + highlight, colour.b + highlight, 1.0f};
            // Distance to the rim in pixels, cut off at 1: half a pixel inside gives alpha 128,
            // and a full pixel or more is opaque. The colour is stored without being multiplied by
            // it.
            const float edge = std::clamp((1.0f - std::sqrt(d2)) * radius, 0.0f, 1.0f);  // anti-aliased rim
            const auto at = static_cast<std::size_t>((y * kSize + x) * 4);
            pixels[at + 0] = Channel(colour.r);
            pixels[at + 1] = Channel(colour.g);
            pixels[at + 2] = Channel(colour.b);
            pixels[at + 3] = Channel(edge);
        }
    }
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    std::string catalogue;
    std::string materials;
    std::string out;
    CLI::App app{"Draws the store's skin icons from the catalogue and the ball materials.",
                 "marblemob_icongen"};
    app.add_option("--catalogue", catalogue, "The skin catalogue CSV")->required();
    app.add_option("--materials", materials, "The folder of the ball materials (.mat)")->required();
    app.add_option("--out", out, "The icon folder to write")->required();
    CLI11_PARSE(app, argc, argv);

    const auto text = ReadText(catalogue);
    if (!text) {
        engine::Log::Error("icongen: cannot read '{}'", catalogue);
        return 1;
    }
    const auto records = tools::CsvReader::Parse(*text, catalogue);
    // Three heading lines are the least a catalogue can have. With exactly three it is accepted
    // and no icon is written.
    if (!records || records->size() < 3) {
        engine::Log::Error("icongen: '{}' is not a catalogue", catalogue);
        return 1;
    }
    const auto& header = records->front().fields;
    // Index of the named column, or header.size() when there is none, which is what the check
    // below looks for.
    const auto column = [&](std::string_view name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const std::size_t iconColumn = column("UIName");
    const std::size_t matColumn = column("Mat");
    if (iconColumn >= header.size() || matColumn >= header.size()) {
        engine::Log::Error("icongen: '{}' has no UIName or Mat column", catalogue);
        return 1;
    }
    std::filesystem::create_directories(out);
    int written = 0;
    // The first three lines are the column names, their descriptions and the key flags.
    for (std::size_t row = 3; row < records->size(); ++row) {
        const auto& fields = (*records)[row].fields;
        // A row too short to hold both columns is passed over without a message and is not
        // counted.
        if (fields.size() <= std::max(iconColumn, matColumn)) {
            continue;
        }
        const auto matFile = std::filesystem::path(materials) / (fields[matColumn] + ".mat");
        const auto matText = ReadText(matFile);
        // An unreadable file and a failed parse both end as null, so the one check below covers
        // them.
        auto material = matText ? engine::Material::Parse(*matText, matFile.string()) : nullptr;
        if (!material) {
            engine::Log::Error("icongen: no material '{}' for icon '{}'", matFile.string(),
                               fields[iconColumn]);
            // One missing material stops the whole run; icons of earlier rows are already on disk.
            return 1;
        }
        engine::Image icon;
        icon.width = kSize;
        icon.height = kSize;
        // "_Color" paints the lit part of the ball and "_SColor" the part turned from the light.
        icon.pixels = DrawBall(material->GetColor("_Color"), material->GetColor("_SColor"));
        const auto file = std::filesystem::path(out) / (fields[iconColumn] + ".png");
        if (!icon.WritePng(file)) {
            return 1;  // the image writer said why
        }
        // Counts files rather than rows, since short rows are skipped.
        ++written;
    }
    engine::Log::Info("icongen: wrote {} icons into '{}'", written, out);
    return 0;
}
