/*
 * Forwards each TakeEvents call to the source and stores what it added under the call's index,
 * which serves as the frame number.
 */
#include "engine/input/PointerRecorder.h"

#include <cassert>
#include <utility>

#include "engine/input/PointerScript.h"

namespace engine {

PointerRecorder::PointerRecorder(std::unique_ptr<IPointerBackend> source) : _source(std::move(source)) {
    assert(_source && "PointerRecorder needs a source backend");
}

void PointerRecorder::TakeEvents(std::vector<PointerEvent>& out) {
    // The caller's vector may already hold events; only those from this index on are recorded.
    const auto first = out.size();
    _source->TakeEvents(out);
    for (auto i = first; i < out.size(); ++i) {
        _steps.push_back({_frame, out[i]});
    }
    ++_frame;
}

std::string PointerRecorder::Text() const {
    return PointerScript::Format(_steps);
}

bool PointerRecorder::Save(const std::filesystem::path& path) const {
    return PointerScript::Save(path, _steps);
}

}  // namespace engine
