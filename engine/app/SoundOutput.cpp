/*
 * Looks for signs of sound from cheapest to dearest: environment variables, then sockets in the
 * user's runtime folder, then the kernel's card list, and stops at the first it finds.
 */
#include "engine/app/SoundOutput.h"

#include <fstream>
#include <string>
#include <system_error>

namespace engine {
namespace {

// The error_code overload reports a path that cannot be examined as absent instead of throwing.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

/// The kernel's list of cards reads " --- no soundcards ---" when there are none.
bool KernelListsACard(const std::filesystem::path& root) {
    std::ifstream cards(root / "proc/asound/cards");
    if (!cards) {
        return false;
    }
    std::string line;
    while (std::getline(cards, line)) {
        // A card's entry opens with its index, so " 0 [" matches at the '0', while the no-cards
        // line stops at '-'.
        const auto first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line[first] >= '0' && line[first] <= '9') {
            return true;
        }
    }
    return false;
}

}  // namespace

SoundOutput::Available SoundOutput::Probe(const Environment& environment, const std::filesystem::path& root) {
    if (!environment.Get("SDL_AUDIODRIVER").empty() || !environment.Get("PULSE_SERVER").empty() ||
        !environment.Get("PIPEWIRE_REMOTE").empty()) {
        return Available::Yes;
    }
    const std::filesystem::path runtime = environment.Get("XDG_RUNTIME_DIR");
    // An empty folder is skipped because joining onto it would give a path relative to the working
    // directory.
    if (!runtime.empty() && (Exists(runtime / "pulse" / "native") || Exists(runtime / "pipewire-0"))) {
        return Available::Yes;
    }
    return KernelListsACard(root) ? Available::Yes : Available::No;
}

}  // namespace engine
