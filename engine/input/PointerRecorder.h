#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/input/IPointerBackend.h"
#include "engine/input/PointerScriptStep.h"

namespace engine {

/// Sits between a backend and `PointerInput`, passes every event on unchanged and notes it with its
/// frame, so that what was played can be saved as a pointer script (`PointerScript`) and replayed by
/// `ScriptedPointerBackend`. Put it in the `PointerInput` from its first frame, or the frame numbers
/// will not line up with a replay's.
class PointerRecorder final : public IPointerBackend {
public:
    /// `source` must not be null; the recorder owns it.
    explicit PointerRecorder(std::unique_ptr<IPointerBackend> source);

    void TakeEvents(std::vector<PointerEvent>& out) override;

    /// Everything recorded so far, in delivery order. Grows by one step per event.
    [[nodiscard]] std::span<const PointerScriptStep> Steps() const { return _steps; }
    /// The recording in the pointer-script text format.
    [[nodiscard]] std::string Text() const;
    /// Writes the recording to `path`; false (error logged) on failure.
    [[nodiscard]] bool Save(const std::filesystem::path& path) const;

    /// The wrapped backend, e.g. for the application to feed window events into.
    [[nodiscard]] IPointerBackend& Source() { return *_source; }

private:
    std::unique_ptr<IPointerBackend> _source;
    std::vector<PointerScriptStep> _steps;
    std::int64_t _frame = 0;
};

}  // namespace engine
