#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/input/IPointerBackend.h"
#include "engine/input/PointerScriptStep.h"

namespace engine {

/// Plays pointer steps at their frames: for tests, bots and replays. Frame n is the n-th `TakeEvents`
/// call (from 0), so a script recorded by `PointerRecorder` replays frame for frame.
class ScriptedPointerBackend final : public IPointerBackend {
public:
    ScriptedPointerBackend() = default;
    /// Steps may come in any frame order; steps of the same frame keep their relative order.
    explicit ScriptedPointerBackend(std::vector<PointerScriptStep> steps);

    /// A backend playing a script file (format: `PointerScript`); null (error logged) when the file is
    /// missing or has any bad line.
    [[nodiscard]] static std::unique_ptr<ScriptedPointerBackend> FromFile(const std::filesystem::path& path);

    /// Queues one more step, after any already queued for its frame; for bots that decide as they play.
    /// `step.frame` may be `NextFrame()` or later; an earlier frame is refused (false, error logged).
    [[nodiscard]] bool Add(const PointerScriptStep& step);

    void TakeEvents(std::vector<PointerEvent>& out) override;

    /// The frame that the next `TakeEvents` call delivers.
    [[nodiscard]] std::int64_t NextFrame() const { return _nextFrame; }
    /// True once every queued step has been delivered.
    [[nodiscard]] bool Finished() const { return _next == _steps.size(); }

private:
    std::vector<PointerScriptStep> _steps;  // by frame; same-frame steps in the order given
    std::size_t _next = 0;                  // first step not yet delivered
    std::int64_t _nextFrame = 0;
};

}  // namespace engine
