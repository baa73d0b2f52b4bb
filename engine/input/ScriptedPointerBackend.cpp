/*
 * Keeps steps sorted by frame and hands out those whose frame equals the number of TakeEvents
 * calls made before. The constructor sorts once, Add inserts in order, and TakeEvents moves a
 * cursor along the result.
 */
#include "engine/input/ScriptedPointerBackend.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/PointerScript.h"

namespace engine {
namespace {

bool EarlierFrame(const PointerScriptStep& a, const PointerScriptStep& b) {
    return a.frame < b.frame;
}

// A bot that plays for hours adds steps every frame; delivered ones are dropped in batches.
constexpr std::size_t compactAfter = 1024;

}  // namespace

ScriptedPointerBackend::ScriptedPointerBackend(std::vector<PointerScriptStep> steps)
    : _steps(std::move(steps)) {
    std::stable_sort(_steps.begin(), _steps.end(), EarlierFrame);
}

std::unique_ptr<ScriptedPointerBackend> ScriptedPointerBackend::FromFile(const std::filesystem::path& path) {
    auto steps = PointerScript::Load(path);
    if (!steps) {
        return nullptr;
    }
    return std::make_unique<ScriptedPointerBackend>(std::move(*steps));
}

bool ScriptedPointerBackend::Add(const PointerScriptStep& step) {
    // TakeEvents compares frames for equality, so a step from a past frame would never match and
    // would hold up those behind it.
    if (step.frame < _nextFrame) {
        Log::Error("scripted pointer: step for frame {} refused, frame {} is next", step.frame, _nextFrame);
        return false;
    }
    const auto pending = _steps.begin() + static_cast<std::ptrdiff_t>(_next);
    _steps.insert(std::upper_bound(pending, _steps.end(), step, EarlierFrame), step);
    return true;
}

void ScriptedPointerBackend::TakeEvents(std::vector<PointerEvent>& out) {
    while (_next < _steps.size() && _steps[_next].frame == _nextFrame) {
        out.push_back(_steps[_next].event);
        ++_next;
    }
    ++_nextFrame;
    // Erasing shifts the remaining steps to the front, so it waits for 1024 delivered ones, or
    // until none remain to shift.
    if (_next >= compactAfter || _next == _steps.size()) {
        _steps.erase(_steps.begin(), _steps.begin() + static_cast<std::ptrdiff_t>(_next));
        _next = 0;
    }
}

}  // namespace engine
