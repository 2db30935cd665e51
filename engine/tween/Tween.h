#pragma once
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace qh {

enum class LoopType { Restart, Yoyo, Incremental };

// One value animation. It starts on the first update after it is made (after its delay): then it
// captures its start values, and from there applies eased progress every frame until done.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Apply = std::function<void(float eased, float raw)>;

    Tween(float duration, Apply apply);
    virtual ~Tween() = default;

    Tween& SetEase(Ease e) {
        _ease = e;
        _easeSet = true;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        _delay = seconds;
        return *this;
    }
    // loops: the total number of cycles; -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
        _loops = loops;
        _loopType = type;
        return *this;
    }
    Tween& SetTarget(std::weak_ptr<char> life) {
        _target = std::move(life);
        _hasTarget = true;
        return *this;
    }
    Tween& SetId(int id) {
        _id = id;
        return *this;
    }
    Tween& SetUpdate(bool ignoreTimeScale) {
        _unscaled = ignoreTimeScale;
        return *this;
    }
    Tween& OnStart(std::function<void()> f) {
        _onStart = std::move(f);
        return *this;
    }
    Tween& OnUpdate(std::function<void()> f) {
        _onUpdate = std::move(f);
        return *this;
    }
    // Runs at the end of every cycle (each loop), before OnComplete on the last one.
    Tween& OnStepComplete(std::function<void()> f) {
        _onStepComplete = std::move(f);
        return *this;
    }
    // The end value given to the factory is an offset from the start value.
    Tween& SetRelative(bool relative = true) {
        _relative = relative;
        return *this;
    }
    bool IsRelative() const { return _relative; }
    Tween& OnComplete(std::function<void()> f) {
        _onComplete = std::move(f);
        return *this;
    }
    Tween& OnKill(std::function<void()> f) {
        _onKill = std::move(f);
        return *this;
    }
    // Runs when the tween starts, before the first apply: capture start values here.
    Tween& OnCapture(std::function<void()> f) {
        _onCapture = std::move(f);
        return *this;
    }

    // Stops where it is; with complete = true jumps to the end and runs the completion first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause() { _paused = true; }
    void Play() { _paused = false; }

    bool IsActive() const { return !_killed; }
    bool IsComplete() const { return _completed; }
    bool IsPlaying() const { return !_killed && !_paused && _started; }
    float Duration() const { return _duration; }
    float Elapsed() const { return _elapsed; }
    float ElapsedPercentage() const;
    int CompletedLoops() const { return _completedLoops; }
    int Id() const { return _id; }
    Ease GetEase() const { return _ease; }
    bool EaseWasSet() const { return _easeSet; }
    void SetDefaultEase(Ease e) {
        if (!_easeSet)
            _ease = e;
    }
    bool TargetGone() const { return _hasTarget && _target.expired(); }
    bool SharesTarget(const std::weak_ptr<char>& life) const;

    // Moves the tween by dt seconds; returns false once it is over.
    bool Step(float dt, float unscaledDt);
    // For sequences: drives this tween to a position in its own time line.
    void Goto(float time, bool runCallbacks);
    // For restarting sequences: puts the start value back and forgets that it ran (the start
    // value captured the first time is kept).
    void Rewind();
    bool Unscaled() const { return _unscaled; }
    void MarkOwnedBySequence() { _inSequence = true; }
    bool OwnedBySequence() const { return _inSequence; }
    float FullDuration() const;

protected:
    void SetDuration(float d) { _duration = d < 0 ? 0 : d; }
    void SetApply(Apply apply) { _apply = std::move(apply); }
    // Called once when the tween ends for any reason (completed, killed, target gone).
    virtual void Ended() {}

private:
    void StartIfNeeded(bool runStart = true);
    void End();
    void ApplyAt(float cycleTime);
    float _duration;
    Apply _apply;
    Ease _ease = Ease::Linear;
    bool _easeSet = false;
    float _delay = 0, _delayDone = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    int _completedLoops = 0;
    float _elapsed = 0; // in the current cycle
    bool _started = false, _completed = false, _killed = false, _paused = false, _unscaled = false;
    bool _inSequence = false, _captured = false, _relative = false, _ended = false;
    int _id = 0;
    std::weak_ptr<char> _target;
    bool _hasTarget = false;
    std::function<void()> _onStart, _onUpdate, _onStepComplete, _onComplete, _onKill, _onCapture;
};

using TweenPtr = std::shared_ptr<Tween>;

// Awaits a tween inside a routine: resumes once it has completed or was killed.
inline Until WaitForCompletion(TweenPtr t) {
    return Until([t] { return !t || !t->IsActive(); });
}

} // namespace qh
