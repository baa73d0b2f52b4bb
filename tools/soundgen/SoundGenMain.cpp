/*
 * Writes every clip from soundgen::MakeClips as a WAV file of its own, named after the clip, into
 * the folder given by --out.
 */
#include <CLI/CLI.hpp>

#include "tools/soundgen/SoundRecipes.h"
#include "tools/soundgen/WavWriter.h"

#include <filesystem>
#include <iostream>
#include <system_error>

int main(int argc, char** argv) {
    CLI::App app{"Writes the game's synthesised sound clips as mono 16-bit WAV files."};
    std::filesystem::path out;
    app.add_option("--out", out, "folder to write the clips into (made if absent)")->required();
    CLI11_PARSE(app, argc, argv);

    std::error_code error;
    std::filesystem::create_directories(out, error);
    // Checked before any clip is made, so a bad folder costs no synthesis.
    if (error) {
        std::cerr << "soundgen: cannot make " << out.string() << ": " << error.message() << '\n';
        return 1;
    }
    for (const auto& clip : soundgen::MakeClips()) {
        // WriteWav has already printed the reason; clips written before the failure stay.
        if (!soundgen::WriteWav(out / (clip.name + ".wav"), clip.samples, soundgen::kRate)) {
            return 1;
        }
        std::cout << clip.name << ".wav: " << clip.samples.size() << " samples\n";
    }
    return 0;
}
