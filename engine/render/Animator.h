#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteSheet.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qh {

class SpriteRenderer;

// Plays the named states of a sprite sheet on the SpriteRenderer of its object: one state at a
// time, each with its own playback speed (kept across plays), looping or once, calling events at
// frames. Time advances in Update with scaled game time. Like an engine's animator it goes back
// to the default state, at its start, whenever its object is activated again.
class Animator : public Component {
public:
    using EventListener = std::function<void(const std::string& function)>;

    // Takes the states of a sheet (replacing any before) and shows its default state.
    void SetSheet(std::shared_ptr<const SpriteSheet> sheet);
    const SpriteSheet* sheet() const { return _sheet.get(); }
    // Adds or replaces a state over frames of the sheet.
    void AddState(AnimationClip clip);
    void AddEvent(const std::string& state, int frame, const std::string& function);
    bool HasState(const std::string& state) const { return FindClip(state) != nullptr; }
    std::vector<std::string> StateNames() const;

    // Plays a state from its start; playing the state that is already running keeps it going
    // unless `restart` (a finished once-state starts again). An unknown name is ignored.
    void Play(const std::string& state, bool restart = false);
    void SetDefaultState(const std::string& state) { _defaultState = state; }
    const std::string& DefaultState() const { return _defaultState; }

    // Per-state playback rate (1 unless set).
    void SetSpeed(const std::string& state, float speed) { _speeds[state] = speed; }
    float GetSpeed(const std::string& state) const;
    // Rate of the whole animator, on top of the state's.
    float speed = 1.f;

    const std::string& CurrentState() const { return _state; }
    int LayerCount() const { return 1; }
    // Of the current state in `layer` (there is one layer, 0; any other reads as none).
    int CurrentStateHash(int layer = 0) const { return layer == 0 && _clip >= 0 ? StateHash(_state) : 0; }
    // Played length of the current state in clip lengths: 0.5 half-way, 1 once through, above 1
    // for loops gone round.
    float NormalizedTime(int layer = 0) const;
    float StateTime() const { return _time; }
    // Index into the sheet of the frame shown (-1 when nothing plays).
    int CurrentFrame() const { return _frame; }
    bool IsPlaying(const std::string& state) const { return _clip >= 0 && _state == state; }
    static int StateHash(const std::string& state);

    // Told about every event as it fires, besides the object's AnimationEventReceivers.
    int AddEventListener(EventListener l);
    void RemoveEventListener(int id);

    // Moves the current state on by dt seconds of game time (Update does this each frame).
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    const AnimationClip* FindClip(const std::string& state) const;
    int IndexOf(const std::string& state) const;
    void Begin(int clip);
    void ShowFrame();
    // Runs the events at one position of the clip; false when one of them changed the state.
    bool Fire(int clip, int position);

    std::shared_ptr<const SpriteSheet> _sheet;
    std::vector<AnimationClip> _clips;
    std::map<std::string, float> _speeds;
    std::string _defaultState;
    std::string _state;
    int _clip = -1; // index into _clips of the state playing
    float _time = 0;
    long _lastStep = -1; // frames entered since the state began, for events
    bool _endFired = false;
    bool _enabledBefore = false;
    int _frame = -1;
    Handle<SpriteRenderer> _renderer;
    std::vector<std::pair<int, EventListener>> _listeners;
    int _nextListener = 1;
};

} // namespace qh
