/*
 * Plays frame clips by turning elapsed time into a step count. Advance adds scaled time, shows the
 * frame for the new step and then fires the events of the steps entered since the last call. A
 * state starts through Begin, which resets the time and the event bookkeeping. Receivers may
 * change the state or add clips while events run, so progress is stored before firing and firing
 * stops once another clip is playing.
 */
#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationEventReceiver.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <functional>

namespace qh {

int Animator::StateHash(const std::string& state) {
    // The mask clears the sign bit, so the result is never negative. std::hash is only sure to
    // repeat within one run of the program, so the value is not fit for saving.
    return (int)(std::hash<std::string>{}(state)&0x7fffffff);
}

void Animator::SetSheet(std::shared_ptr<const SpriteSheet> sheet) {
    _sheet = std::move(sheet);
    _clips.clear();
    _clip = -1;
    _state.clear();
    if (!_sheet)
        return;
    // A copy, so states and events added later do not touch the shared sheet.
    _clips = _sheet->states;
    _defaultState = _sheet->defaultState;
    Begin(IndexOf(_defaultState));
}

void Animator::AddState(AnimationClip clip) {
    std::string playing = _state;
    int i = IndexOf(clip.name);
    if (i >= 0)
        _clips[i] = std::move(clip);
    else
        _clips.push_back(std::move(clip));
    _clip = IndexOf(playing);
}

void Animator::AddEvent(const std::string& state, int frame, const std::string& function) {
    int i = IndexOf(state);
    // frame is a position within the clip, not an index into the sheet. A position equal to the
    // clip's length fires at its end, such as 4 for four frames.
    if (i >= 0)
        _clips[i].events.push_back({frame, function});
}

std::vector<std::string> Animator::StateNames() const {
    std::vector<std::string> out;
    for (auto& c : _clips)
        out.push_back(c.name);
    return out;
}

int Animator::IndexOf(const std::string& state) const {
    for (size_t i = 0; i < _clips.size(); ++i)
        if (_clips[i].name == state)
            return (int)i;
    return -1;
}

const AnimationClip* Animator::FindClip(const std::string& state) const {
    int i = IndexOf(state);
    return i >= 0 ? &_clips[i] : nullptr;
}

float Animator::GetSpeed(const std::string& state) const {
    auto it = _speeds.find(state);
    return it == _speeds.end() ? 1.f : it->second;
}

void Animator::Play(const std::string& state, bool restart) {
    int i = IndexOf(state);
    if (i < 0)
        return; // missing content is skipped
    if (i == _clip && !restart) {
        const AnimationClip& c = _clips[i];
        // Asking again for a once-state that has finished plays it again.
        if (c.loop || NormalizedTime() < 1)
            return;
    }
    Begin(i);
}

void Animator::Begin(int clip) {
    _clip = clip;
    _state = clip >= 0 ? _clips[clip].name : std::string();
    _time = 0;
    // -1 makes the next Advance fire position 0; Begin itself fires nothing.
    _lastStep = -1;
    _endFired = false;
    ShowFrame();
}

float Animator::NormalizedTime(int layer) const {
    if (layer != 0 || _clip < 0)
        return 0;
    const AnimationClip& c = _clips[_clip];
    if (c.frames.empty() || c.fps <= 0)
        return 1;
    return _time * c.fps / (float)c.frames.size();
}

void Animator::ShowFrame() {
    _frame = -1;
    if (_clip < 0)
        return;
    const AnimationClip& c = _clips[_clip];
    if (c.frames.empty())
        return;
    long n = (long)c.frames.size();
    long step = c.fps > 0 ? (long)std::floor(_time * c.fps + 1e-4f) : 0;
    // With 4 frames at 10 fps, 0.55 s is step 5: a loop shows position 1, a once-state holds
    // position 3.
    long pos = c.loop ? step % n : std::min(step, n - 1);
    _frame = c.frames[pos];
    SpriteRenderer* r = _renderer.Get();
    if (!r && gameObject()) {
        r = gameObject()->GetComponent<SpriteRenderer>();
        _renderer.Reset(r);
    }
    if (r && _sheet)
        _sheet->ShowFrame(_frame, r->sprite);
}

bool Animator::Fire(int clip, int position) {
    // Copied: a receiver may add states or play another one.
    std::vector<std::string> calls;
    for (auto& e : _clips[clip].events)
        if (e.frame == position)
            calls.push_back(e.function);
    for (auto& f : calls) {
        for (auto& [id, l] : std::vector(_listeners))
            l(f);
        if (gameObject())
            for (auto* r : gameObject()->GetComponents<AnimationEventReceiver>())
                r->OnAnimationEvent(f);
        // Checked after the listeners and receivers have all heard this call, so only the later
        // calls are dropped.
        if (_clip != clip || !IsAlive())
            return false;
    }
    return true;
}

void Animator::Advance(float dt) {
    if (_clip < 0)
        return;
    int clip = _clip;
    const AnimationClip& c = _clips[clip];
    _time += dt * speed * GetSpeed(_state);
    if (_time < 0)
        _time = 0;
    ShowFrame();
    if (c.frames.empty() || c.fps <= 0)
        return;
    // Copied before events run: a receiver that adds a state can move the contents of _clips and
    // leave c dangling.
    long n = (long)c.frames.size();
    // The small slack keeps frame boundaries that sums of frame times just miss from slipping.
    long step = (long)std::floor(_time * c.fps + 1e-4f);
    long from = _lastStep + 1;
    // Stored before firing, as a receiver's Play resets it to -1 and a later write would undo
    // that.
    _lastStep = step;
    if (c.loop) {
        // A huge step (a hitch) fires at most one round of events.
        from = std::max(from, step - n + 1);
        // With 4 frames, last step 2 and new step 9, from becomes 6 and the positions fired are 2,
        // 3, 4, 0, 1; the 4 is the end of the round.
        for (long k = from; k <= step; ++k) {
            if (k > 0 && k % n == 0 && !Fire(clip, (int)n))
                return;
            if (!Fire(clip, (int)(k % n)))
                return;
        }
        return;
    }
    for (long k = from; k <= std::min(step, n - 1); ++k)
        if (!Fire(clip, (int)k))
            return;
    if (step >= n && !_endFired) {
        // Set first, so a Play from the end event keeps its own reset. Steps go on growing past n,
        // and this flag stops the end from firing again.
        _endFired = true;
        Fire(clip, (int)n);
    }
}

int Animator::AddEventListener(EventListener l) {
    _listeners.emplace_back(_nextListener, std::move(l));
    return _nextListener++;
}

void Animator::RemoveEventListener(int id) {
    std::erase_if(_listeners, [id](auto& p) { return p.first == id; });
}

void Animator::Awake() {
    _renderer.Reset(gameObject()->GetComponent<SpriteRenderer>());
}

void Animator::OnEnable() {
    // Back at the start of the default state whenever the object comes back (not the first time,
    // so a state chosen while the object was being built stays).
    if (_enabledBefore)
        Begin(IndexOf(_defaultState));
    _enabledBefore = true;
}

void Animator::Update() {
    Advance(Time::deltaTime());
}

} // namespace qh
