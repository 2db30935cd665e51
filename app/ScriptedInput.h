#pragma once
#include "engine/core/Input.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace qh {

class Engine;

// One timed action of a scripted input file (content/demos/README.md has the format).
struct InputAction {
    enum class Kind { Axis, Pointer, Key, Press, Quit, WaitFor, Walk };
    using Json = nlohmann::ordered_json;

    Kind kind = Kind::Quit;
    // When: absolute game seconds, or seconds after the previous action ran.
    std::optional<double> at;
    double after = 0;

    Vec2 axis{};                                           // Axis
    PointerEvent::Type pointer = PointerEvent::Type::Down; // Pointer
    int pointerId = 0;
    std::optional<Vec2> point; // reference canvas units, origin top left
    std::string on;            // or the centre of this object
    Vec2 offset{};             // from that centre, canvas units, y up
    std::string key;           // Key
    std::optional<bool> down;  // unset: a press (down, up next frame)
    std::string target;        // Press
    Json waitFor;              // WaitFor: fields a trace event must have
    double timeout = 30;       // WaitFor, Walk
    std::vector<Vec2> walk;    // Walk: world points the hero is steered through, in turn
    float within = 2;          // Walk: how near a point counts as reached, world units
    // Key, press and pointer actions may repeat every `every` seconds until a trace event with
    // the fields of `until` (seen from the first run on), or for at most `timeout` seconds.
    struct Repeat {
        double every = 0.5;
        Json until;
        double timeout = 60;
    };
    std::optional<Repeat> repeat;

    std::string say; // printed to stdout once the line has run
    Json source;     // the line as written
    int line = 0;
};

// Plays timed input actions into the engine's Input, as if a player did them: one check per frame
// at the start of the frame. Actions run in file order; an action waits for the one before it.
// Tests feed actions with Add and call Attach (or Apply themselves).
class ScriptedInput {
public:
    static constexpr float kReferenceWidth = 1280.f;
    static constexpr float kReferenceHeight = 1920.f;

    struct ParseResult {
        std::vector<InputAction> actions;
        std::vector<std::string> errors; // "<source>:<line>: <what>"
    };

    ScriptedInput();
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Lines that are empty or start with '#' or "//" are skipped; bad lines are reported and skipped.
    static ParseResult Parse(const std::string& text, const std::string& source = "input");
    // One action, or the reason it is not one.
    static std::optional<InputAction> ParseAction(const InputAction::Json& j, std::string& error);
    static std::optional<InputAction> ParseLine(const std::string& line, std::string& error);

    // Reads a file and queues its good actions; the errors are logged. False when unreadable.
    bool LoadFile(const std::string& path);
    void Add(InputAction action);
    // Parses and queues one JSON line; throws std::invalid_argument on a bad one (tests).
    void Add(const std::string& jsonLine);

    // Runs every action that is due at game time `now`. Call once per frame, after
    // Input::BeginFrame and before anything reads the input.
    void Apply(double now);
    // Calls Apply at the start of every frame of the engine (an input hook after the host's own).
    void Attach(Engine& engine, int order = -50);
    void Detach();

    bool Finished() const { return _queue.empty() && _releaseNextFrame.empty(); }
    size_t Pending() const { return _queue.size(); }
    // After the last action, ask the engine to quit this many seconds later (headless runs).
    void SetQuitWhenFinished(double delaySeconds) { _quitDelay = delaySeconds; }
    bool HasQuitAction() const;
    const std::vector<std::string>& errors() const { return _errors; }

private:
    bool Due(const InputAction& a, double now);
    // False while a wait is not yet satisfied.
    bool Run(InputAction& a, double now);
    void RunPointer(const InputAction& a);
    void RunPress(const InputAction& a);
    static void Say(const InputAction& a);
    bool WaitSatisfied(const InputAction& a);
    // False while the hero is still on his way.
    bool RunWalk(InputAction& a, double now);
    // False while a repeating action is to run again.
    bool RunRepeating(InputAction& a, double now);
    void Perform(InputAction& a);

    std::deque<InputAction> _queue;
    std::vector<std::string> _releaseNextFrame;
    std::vector<std::string> _errors;
    double _lastRun = 0;
    std::optional<double> _waitStarted;
    size_t _walkLeg = 0;
    std::optional<Vec2> _walkLast; // the hero's place one frame ago
    float _walkStep = 0;           // how far he went in that frame
    std::string _walkScene;        // the scene he set out in
    std::optional<double> _repeatStarted;
    double _repeatNext = 0;
    size_t _repeatSeen = 0; // events before the repeat began are not its end
    std::optional<double> _quitDelay;
    std::optional<double> _finishedAt;
    bool _quitAsked = false;

    // Trace events seen since the previous action ran, for waits.
    std::vector<InputAction::Json> _events;
    int _traceListener = 0;
    int _hook = 0;
    Engine* _engine = nullptr;
};

} // namespace qh
