/*
 * Runs one value animation through two drivers that share its state. Step advances by frame time
 * and ends the tween when its loops are done. Goto jumps to an absolute position for a sequence
 * and leaves the finished tween alive, so that Rewind can make it ready to play again. Both call
 * StartIfNeeded before ApplyAt, because the apply function relies on captured start values. Once
 * _killed is set, neither driver moves the value.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace qh {

Tween::Tween(float duration, Apply apply) : _duration(std::max(0.f, duration)), _apply(std::move(apply)) {}

float Tween::ElapsedPercentage() const {
    return _duration > 0 ? std::clamp(_elapsed / _duration, 0.f, 1.f) : 1.f;
}

// A delay of 0.5 and 3 loops of 2 s give 6.5; endless loops count as a very large finite length.
float Tween::FullDuration() const {
    return _delay + (_loops < 0 ? 1e9f : _duration * (float)std::max(1, _loops));
}

// Two weak pointers match when neither orders before the other by owner, which still works after
// the object has expired.
bool Tween::SharesTarget(const std::weak_ptr<char>& life) const {
    return _hasTarget && !_target.owner_before(life) && !life.owner_before(_target);
}

void Tween::StartIfNeeded(bool runStart) {
    if (_started)
        return;
    _started = true;
    // Start values are taken once: a restarting sequence brings a tween back to the same start.
    if (!_captured) {
        _captured = true;
        if (_onCapture)
            _onCapture();
    }
    if (runStart && _onStart)
        _onStart();
}

void Tween::End() {
    _killed = true;
    if (_ended)
        return;
    _ended = true;
    Ended();
}

void Tween::ApplyAt(float cycleTime) {
    float raw = _duration > 0 ? std::clamp(cycleTime / _duration, 0.f, 1.f) : 1.f;
    // Odd cycles of a Yoyo run from end to start, so the loop count must be right before this is
    // called.
    bool backwards = _loopType == LoopType::Yoyo && (_completedLoops % 2 == 1);
    if (backwards)
        raw = 1 - raw;
    if (_apply)
        _apply(Evaluate(_ease, raw), raw);
}

bool Tween::Step(float dt, float unscaledDt) {
    if (_killed)
        return false;
    if (TargetGone()) {
        // The object it moved is gone: end quietly.
        End();
        return false;
    }
    if (_paused)
        return true;
    float t = _unscaled ? unscaledDt : dt;
    if (_delayDone < _delay) {
        _delayDone += t;
        if (_delayDone < _delay)
            return true;
        // The overshoot is kept: with a delay of 0.5, going from 0.4 to 0.6 leaves 0.1 for the
        // animation.
        t = _delayDone - _delay;
    }
    StartIfNeeded();
    _elapsed += t;
    // A long frame can finish several cycles, each landing on its end value first. With a duration
    // of 1, an elapsed time of 1.2 completes a cycle and carries 0.2 over.
    while (_elapsed + 1e-6f >= _duration) {
        ApplyAt(_duration);
        ++_completedLoops;
        if (_onStepComplete)
            _onStepComplete();
        if (_killed)
            return false; // the callback killed it
        if (_loops >= 0 && _completedLoops >= _loops) {
            _completed = true;
            // Ending before the callbacks makes a Kill from inside them do nothing, so OnKill runs
            // once.
            End();
            if (_onUpdate)
                _onUpdate();
            if (_onComplete)
                _onComplete();
            if (_onKill)
                _onKill();
            return false;
        }
        _elapsed -= _duration;
        // A cycle without length would never use up the time, so it runs once per step.
        if (_duration <= 0)
            break;
    }
    ApplyAt(_elapsed);
    if (_onUpdate)
        _onUpdate();
    return true;
}

void Tween::Goto(float time, bool runCallbacks) {
    float local = time - _delay;
    if (local < 0 || _killed)
        return;
    StartIfNeeded(runCallbacks);
    int cycles = _loops < 0 ? 1 : std::max(1, _loops);
    float total = _duration * (float)cycles;
    if (local + 1e-6f >= total) {
        // Once finished it keeps its hands off the value, so later tweens of a sequence can
        // drive the same property.
        if (_completed)
            return;
        // The last cycle's index sets the direction: a Yoyo of 2 loops uses 1 and finishes back at
        // its start.
        _completedLoops = cycles - 1;
        ApplyAt(_duration);
        _completedLoops = cycles;
        _completed = true;
        if (runCallbacks && _onStepComplete)
            _onStepComplete();
        if (runCallbacks && _onComplete)
            _onComplete();
        return;
    }
    int loop = _duration > 0 ? (int)std::floor(local / _duration) : 0;
    // Catches up on cycles passed since the last call: a jump from loop 0 to 2 runs the callback
    // twice.
    if (runCallbacks && _onStepComplete)
        for (int i = _completedLoops; i < loop; ++i)
            _onStepComplete();
    _completedLoops = loop;
    _elapsed = local - (float)_completedLoops * _duration;
    ApplyAt(_elapsed);
    if (runCallbacks && _onUpdate)
        _onUpdate();
}

void Tween::Rewind() {
    // A tween that never started has no captured start value to put back.
    if (_started) {
        _completedLoops = 0;
        ApplyAt(0);
    }
    _started = false;
    _completed = false;
    _completedLoops = 0;
    _elapsed = 0;
}

void Tween::Kill(bool complete) {
    if (_killed)
        return;
    if (complete) {
        // Completing a tween that has not run yet still needs its start values, for instance to
        // find a relative end.
        StartIfNeeded();
        int cycles = _loops < 0 ? 1 : std::max(1, _loops);
        _completedLoops = cycles - 1;
        ApplyAt(_duration);
        _completedLoops = cycles;
        _completed = true;
        End();
        if (_onComplete)
            _onComplete();
    }
    End();
    if (_onKill)
        _onKill();
}

} // namespace qh
