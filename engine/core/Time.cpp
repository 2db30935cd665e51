/*
 * Adds each frame's step to two static clocks; a scale of 0 freezes one while the other and the
 * frame count run on.
 */
#include "engine/core/Time.h"

namespace qh {

void Time::Advance(float unscaledDt) {
    _unscaledDelta = unscaledDt;
    _delta = unscaledDt * _timeScale;
    _unscaledTime += unscaledDt;
    _time += _delta;
    ++_frame;
}

void Time::ResetAll() {
    _delta = _unscaledDelta = 0;
    _timeScale = 1;
    _time = _unscaledTime = 0;
    _frame = 0;
    _targetFrameRate = 60;
}

} // namespace qh
