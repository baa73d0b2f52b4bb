// Draws every interface picture into the resource folders: the atlas sprites with one description
// file per atlas, the textures and the title pictures; and a contact sheet of them all. The same
// fonts and libraries give the same bytes, and `--check` says whether the files on disk are those.

#include "engine/core/Log.h"
#include "tools/uiart/SpriteCatalogue.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

Bytes EncodePng(const engine::Image& image) {
    Bytes out;
    const auto append = [](void* context, void* data, int size) {
        static_cast<Bytes*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.pixels.data(), image.width * 4);
    return out;
}

/// One description line per sprite: name;left;bottom;right;top;x;y;width;height;pivotX;pivotY.
/// The rectangle is the sprite's whole picture, as each sprite is a file of its own; the four
/// border fields tell a sliced image what to keep unscaled.
std::string DescriptionLine(const uiart::SpriteRecipe& sprite) {
    return fmt::format("{};{};{};{};{};0;0;{};{};{};{}\n", sprite.name, sprite.border[0], sprite.border[1],
                       sprite.border[2], sprite.border[3], sprite.width, sprite.height, sprite.pivotX,
                       sprite.pivotY);
}

engine::Image Draw(const uiart::SpriteRecipe& sprite, const uiart::ArtFonts& fonts) {
    uiart::Canvas canvas(sprite.width, sprite.height);
    sprite.draw(canvas, fonts);
    return canvas.ToImage();
}

/// All sprites on a checkered grid, each with its name and size under it.
Bytes ContactSheet(const std::vector<uiart::SpriteRecipe>& sprites, const uiart::ArtFonts& fonts) {
    constexpr int kCell = 200;
    constexpr int kLabel = 34;
    constexpr int kColumns = 8;
    const int rows = (static_cast<int>(sprites.size()) + kColumns - 1) / kColumns;
    uiart::Canvas sheet(kCell * kColumns, (kCell + kLabel) * rows + 70);
    sheet.FillVertical([&](cairo_t* cr) { cairo_rectangle(cr, 0, 0, sheet.Width(), sheet.Height()); },
                       uiart::Hex("#3C4A86"), uiart::Hex("#1E2650"), 0, sheet.Height());
    sheet.Text(fonts.display, "Marble Mob - interface art", sheet.Width() * 0.5, 36, 34,
               uiart::Hex("#FFFFFF"), uiart::Hex("#FFFFFF"), uiart::palette::kInk, 0);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const auto& sprite = sprites[i];
        const double x = static_cast<double>(static_cast<int>(i) % kColumns * kCell);
        const double y = 70.0 + static_cast<double>(static_cast<int>(i) / kColumns * (kCell + kLabel));
        // A light checker shows transparent parts as such.
        for (int cy = 0; cy < 6; ++cy) {
            for (int cx = 0; cx < 6; ++cx) {
                const double tile = (kCell - 16) / 6.0;
                sheet.Fill(
                    [&](cairo_t* cr) {
                        cairo_rectangle(cr, x + 8 + cx * tile, y + 8 + cy * tile, tile, tile);
                    },
                    ((cx + cy) % 2 == 0) ? uiart::Hex("#5A6AAE") : uiart::Hex("#4C5B9C"));
            }
        }
        uiart::Canvas picture(sprite.width, sprite.height);
        sprite.draw(picture, fonts);
        const double room = kCell - 24.0;
        const double scale = std::min(1.0, room / std::max(sprite.width, sprite.height));
        sheet.Paint(picture, x + (kCell - sprite.width * scale) * 0.5,
                    y + (kCell - sprite.height * scale) * 0.5, scale);
        sheet.Text(fonts.plain, fmt::format("{} {}x{}", sprite.name, sprite.width, sprite.height),
                   x + kCell * 0.5, y + kCell + 12, 15, uiart::Hex("#FFFFFF"), uiart::Hex("#FFFFFF"),
                   uiart::palette::kInk, 0);
    }
    return EncodePng(sheet.ToImage());
}

std::optional<Bytes> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteBytes(const fs::path& file, const Bytes& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        engine::Log::Error("uiart: cannot write '{}'", file.string());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources;
    std::string sheetFile;
    std::string displayFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string plainFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    bool check = false;
    CLI::App app{"Draws the interface's sprites, atlases, textures and title pictures.", "marblemob_uiart"};
    app.add_option("--resources", resources, "The resources folder to write into (its UI/ folders)")
        ->required();
    app.add_option("--sheet", sheetFile, "Also write a contact sheet of every sprite to this PNG");
    app.add_option("--display-font", displayFont, "The font of titles and labels");
    app.add_option("--plain-font", plainFont, "The font of the contact sheet's captions");
    app.add_flag("--check", check,
                 "Write nothing; fail when a file on disk differs from what would be drawn");
    CLI11_PARSE(app, argc, argv);

    const auto display = uiart::FontFace::Open(displayFont);
    const auto plain = uiart::FontFace::Open(plainFont);
    if (!display || !plain) {
        return 1;
    }
    const uiart::ArtFonts fonts{*display, *plain};
    const auto sprites = uiart::SpriteCatalogue();

    std::map<fs::path, Bytes> files;
    std::map<std::string, std::vector<std::string>> descriptions;  // atlas folder -> lines
    for (const auto& sprite : sprites) {
        files[fs::path(resources) / sprite.folder / (sprite.name + ".png")] = EncodePng(Draw(sprite, fonts));
        if (sprite.folder.starts_with("UI/Atlas/")) {
            descriptions[sprite.folder].push_back(DescriptionLine(sprite));
        }
    }
    for (auto& [folder, lines] : descriptions) {
        // Sorted, a name comes before the longer names it begins ("coin" before "coin_bar"), so a
        // look-up of the first line that begins with a name finds that name's own line.
        std::sort(lines.begin(), lines.end());
        Bytes text;
        for (const auto& line : lines) {
            text += line;
        }
        const auto atlas = fs::path(folder).filename().string();
        files[fs::path(resources) / folder / (atlas + ".txt")] = text;
    }
    if (!sheetFile.empty()) {
        files[fs::path(sheetFile)] = ContactSheet(sprites, fonts);
    }

    int differing = 0;
    for (const auto& [file, bytes] : files) {
        if (check) {
            const auto onDisk = ReadBytes(file);
            if (!onDisk || *onDisk != bytes) {
                engine::Log::Error("uiart: '{}' is not what the tool draws", file.string());
                ++differing;
            }
        } else if (!WriteBytes(file, bytes)) {
            return 1;
        }
    }
    if (check) {
        engine::Log::Info("uiart: {} of {} files differ", differing, files.size());
        return differing == 0 ? 0 : 1;
    }
    engine::Log::Info("uiart: wrote {} files", files.size());
    return 0;
}
