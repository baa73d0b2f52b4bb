/*
 * Checks how SoundOutput::Probe decides from files and variables whether sound can be played. Both
 * the environment and the root folder are arguments, so a temporary folder takes the place of the
 * real root.
 */
#include "engine/app/SoundOutput.h"

#include "../platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

void Write(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(SoundOutput, NoCardAndNoServerMeansSilence) {
    test::TempFolder root;
    EXPECT_EQ(SoundOutput::Probe(Environment::FromMap({}), root.Path()), SoundOutput::Available::No);
    // The card list exists but names no card, so the file's presence alone must not count as
    // sound.
    Write(root / "proc/asound/cards", "--- no soundcards ---\n");
    EXPECT_EQ(SoundOutput::Probe(Environment::FromMap({}), root.Path()), SoundOutput::Available::No);
}

TEST(SoundOutput, ACardAServerOrAChosenDriverMeansSound) {
    test::TempFolder root;
    Write(root / "proc/asound/cards", " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n");
    EXPECT_EQ(SoundOutput::Probe(Environment::FromMap({}), root.Path()), SoundOutput::Available::Yes);

    // This root has no card list, so the answers below cannot come from a card.
    test::TempFolder bare;
    Write(bare / "run/pulse/native", "");
    EXPECT_EQ(
        SoundOutput::Probe(Environment::FromMap({{"XDG_RUNTIME_DIR", (bare / "run").string()}}), bare.Path()),
        SoundOutput::Available::Yes);
    EXPECT_EQ(SoundOutput::Probe(Environment::FromMap({{"SDL_AUDIODRIVER", "alsa"}}), bare.Path()),
              SoundOutput::Available::Yes);
}

}  // namespace
}  // namespace engine
