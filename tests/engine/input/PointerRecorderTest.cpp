/*
 * Checks that a recorder wrapped round a pointer source notes down exactly what that source
 * delivered, and that the recording can stand in for the source. Random plays from fixed seeds go
 * through the recorder into a PointerInput or a plain list. The result is then compared as steps,
 * as text parsed back, or as the states of a second run from a saved file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/input/PointerRecorder.h"
#include "engine/input/PointerScript.h"
#include "engine/input/ScriptedPointerBackend.h"

namespace engine {
namespace {

// Shared by the generator and the playback loops, so a play is run to its last frame and no step
// is left undelivered.
constexpr int frameCount = 400;

// A busy play: frames with no event, several events, taps inside one frame, and positions with
// many significant digits so that the text form has to keep floats exact.
std::vector<PointerScriptStep> RandomPlay(unsigned seed) {
    std::mt19937 random(seed);
    // Counts of -2, -1 and 0 leave the loop below without a turn, so about three frames in seven
    // are empty.
    std::uniform_int_distribution<int> eventsPerFrame(-2, 4);
    // The kind is drawn without regard to the one before, so the same kind may come twice in a
    // row.
    std::uniform_int_distribution<int> kind(0, 2);
    std::uniform_real_distribution<float> coordinate(-40.0f, 2000.0f);
    std::vector<PointerScriptStep> steps;
    for (int frame = 0; frame < frameCount; ++frame) {
        const int count = eventsPerFrame(random);
        for (int i = 0; i < count; ++i) {
            steps.push_back(
                {frame,
                 {static_cast<PointerEventKind>(kind(random)), {coordinate(random), coordinate(random)}}});
        }
    }
    return steps;
}

std::vector<PointerState> Play(PointerInput& input) {
    std::vector<PointerState> states;
    for (int frame = 0; frame < frameCount; ++frame) {
        input.BeginFrame();
        states.push_back(input.State());
    }
    return states;
}

TEST(PointerRecorder, RecordsWhatTheSourceDeliveredWithItsFrames) {
    const auto play = RandomPlay(7);
    auto recorder = std::make_unique<PointerRecorder>(std::make_unique<ScriptedPointerBackend>(play));
    // The recorder stays where it is when its ownership moves into the input, so this reference
    // holds while the input lives.
    auto& recording = *recorder;
    PointerInput input(std::move(recorder));
    Play(input);
    EXPECT_EQ(std::vector<PointerScriptStep>(recording.Steps().begin(), recording.Steps().end()), play);
}

TEST(PointerRecorder, RecordedPlayReplaysIdentically) {
    auto recorder =
        std::make_unique<PointerRecorder>(std::make_unique<ScriptedPointerBackend>(RandomPlay(11)));
    auto& recording = *recorder;
    PointerInput live(std::move(recorder));
    const auto liveStates = Play(live);

    const auto path = std::filesystem::temp_directory_path() / "marblemob-pointer-recording.txt";
    ASSERT_TRUE(recording.Save(path));
    auto replayBackend = ScriptedPointerBackend::FromFile(path);
    // Removed before the check on the backend, so a failed load does not leave the file behind.
    std::filesystem::remove(path);
    ASSERT_NE(replayBackend, nullptr);
    PointerInput replay(std::move(replayBackend));
    const auto replayStates = Play(replay);

    ASSERT_EQ(replayStates.size(), liveStates.size());
    // The sizes were found equal above, so one index serves both lists. ASSERT stops at the first
    // frame that differs.
    for (std::size_t frame = 0; frame < liveStates.size(); ++frame) {
        ASSERT_EQ(replayStates[frame], liveStates[frame]) << "frame " << frame;
    }
    // The play must have exercised the edges, or the comparison proves little.
    EXPECT_TRUE(std::any_of(liveStates.begin(), liveStates.end(),
                            [](const PointerState& s) { return s.Pressed() && s.Released(); }));
}

TEST(PointerRecorder, TextParsesBackToTheSameSteps) {
    PointerRecorder recorder(std::make_unique<ScriptedPointerBackend>(RandomPlay(3)));
    std::vector<PointerEvent> sink;
    for (int frame = 0; frame < frameCount; ++frame) {
        // The sink is not cleared between frames. TakeEvents appends, so its final size is the
        // event total of the whole play.
        recorder.TakeEvents(sink);
    }
    const auto parsed = PointerScript::Parse(recorder.Text(), "recording");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, std::vector<PointerScriptStep>(recorder.Steps().begin(), recorder.Steps().end()));
    EXPECT_EQ(parsed->size(), sink.size());
}

}  // namespace
}  // namespace engine
