#include "engine/app/FramePacer.h"

namespace engine {

FramePacer::FramePacer(int framesPerSecond) : _fps(framesPerSecond > 0 ? framesPerSecond : 0) {
    if (_fps > 0) {
        _period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / _fps));
    }
}

FramePacer::Clock::time_point FramePacer::NextFrameStart(Clock::time_point now) {
    if (_fps == 0) {
        return now;
    }
    if (!_started) {
        _started = true;
        _deadline = now;
        return now;
    }
    _deadline += _period;
    if (now - _deadline > _period) {
        // Far behind (a stall, a dragged window): start again from now rather than rush frames out.
        _deadline = now;
    }
    return _deadline > now ? _deadline : now;
}

}  // namespace engine
