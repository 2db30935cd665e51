/*
 * Reads input actions from JSON lines and plays them into the game at their times. Parsing checks
 * a line completely and yields an InputAction or an error text; good actions join a queue. Apply,
 * called once a frame, runs the front action when it is due and goes on to the next until one is
 * not due or not finished. Waits, walks and repeats span several frames and keep their progress in
 * members, which works because only the front action is ever running. The trace listener collects
 * events while the queue is not empty, and waits and repeats search that list for what they need.
 */
#include "app/ScriptedInput.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/input/ButtonPresser.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace qh {
namespace {

using Json = InputAction::Json;

// ParseAction casts an index of this list to InputAction::Kind, so both must keep the same order.
const char* const kKinds[] = {"axis", "pointer", "key", "press", "quit", "waitFor", "walk"};

// The keys a line of this kind may have; any other makes ParseAction refuse the line, so a
// misspelt key is reported instead of ignored. This is also what keeps "repeat" to pointer, key
// and press, and "timeout" to waitFor and walk.
std::set<std::string> AllowedKeys(InputAction::Kind k) {
    std::set<std::string> keys{"t", "after", "comment", "say"};
    switch (k) {
    case InputAction::Kind::Axis:
        keys.insert("axis");
        break;
    case InputAction::Kind::Pointer:
        keys.insert({"pointer", "x", "y", "id", "on", "offset", "repeat"});
        break;
    case InputAction::Kind::Key:
        keys.insert({"key", "down", "repeat"});
        break;
    case InputAction::Kind::Press:
        keys.insert({"press", "repeat"});
        break;
    case InputAction::Kind::Quit:
        keys.insert("quit");
        break;
    case InputAction::Kind::WaitFor:
        keys.insert({"waitFor", "timeout"});
        break;
    case InputAction::Kind::Walk:
        keys.insert({"walk", "within", "timeout"});
        break;
    }
    return keys;
}

// Far beyond any screen or stick value; keeps floats finite and casts defined.
constexpr double kMaxCoordinate = 1e6;
// Ten years of game time: a wait or a time further away is a mistake.
constexpr double kMaxSeconds = 3.2e8;
// Whom a walk steers.
constexpr const char* kWalkerTag = "Player";

// Nothing unless the value is a list of exactly two numbers within the coordinate limit.
std::optional<Vec2> Pair(const Json& v) {
    if (!v.is_array() || v.size() != 2)
        return std::nullopt;
    auto x = BoundedJson::Number(v[0], -kMaxCoordinate, kMaxCoordinate);
    auto y = BoundedJson::Number(v[1], -kMaxCoordinate, kMaxCoordinate);
    if (!x || !y)
        return std::nullopt;
    return Vec2{(float)*x, (float)*y};
}

bool IsTrimmedEmptyOrComment(const std::string& line) {
    size_t i = line.find_first_not_of(" \t\r");
    if (i == std::string::npos)
        return true;
    // On a line whose last character is a single "/", compare sees one character against two and
    // does not match.
    return line[i] == '#' || line.compare(i, 2, "//") == 0;
}

// The JSON fields of a trace event contain every field of the pattern with the same value.
bool Matches(const Json& event, const Json& pattern) {
    // Fields the pattern does not name are ignored: {"event": "scene_loaded"} matches that event
    // whatever its other fields say, and adding "name" narrows it to one scene.
    for (auto it = pattern.begin(); it != pattern.end(); ++it) {
        auto found = event.find(it.key());
        if (found == event.end() || *found != it.value())
            return false;
    }
    return true;
}

// A walk: the points in turn, each [x, y] in world units; a few dozen at most.
bool ParseWalk(const Json& j, InputAction& a, std::string& error) {
    constexpr size_t kMaxPoints = 64;
    const Json& points = j["walk"];
    if (!points.is_array() || points.empty() || points.size() > kMaxPoints) {
        error = "\"walk\" must be a list of 1 to 64 points [x, y]";
        return false;
    }
    for (const Json& p : points) {
        auto v = Pair(p);
        if (!v) {
            error = "each point of \"walk\" must be [x, y]";
            return false;
        }
        a.walk.push_back(*v);
    }
    // Without "within" the action keeps its default distance.
    if (j.contains("within")) {
        auto r = BoundedJson::Number(j["within"], 0.01, 1000);
        if (!r) {
            error = "\"within\" must be a distance from 0.01 to 1000";
            return false;
        }
        a.within = (float)*r;
    }
    return true;
}

// The hero: the object tagged "Player" that is shown in a loaded scene.
GameObject* FindWalker() {
    // Null when there is no scene manager or no shown hero, as can happen between scenes; callers
    // must test for it. With several candidates the first in the order of the loaded scenes wins.
    SceneManager* scenes = SceneManager::Current();
    if (!scenes)
        return nullptr;
    for (Scene* s : scenes->LoadedScenes())
        for (auto& go : s->objects())
            if (go->tag() == kWalkerTag && !go->IsBeingDestroyed() && go->activeInHierarchy())
                return go.get();
    return nullptr;
}

// Each action as it runs, with where the hero stands then (to write and mend walks by).
void TraceInput(const InputAction& a) {
    Json fields{{"action", a.source}, {"line", a.line}};
    // Without a hero the event is still written, only without "at".
    if (GameObject* walker = FindWalker()) {
        Vec3 p = walker->transform().position();
        fields["at"] = Json::array({p.x, p.y});
    }
    Trace::Event("input", fields);
}

} // namespace

// Checks run from the general to the particular: one kind, known keys, one time, then the fields
// of that kind. The first failure sets `error` and returns nothing. Types are tested before a
// value is read, because the reads of the JSON library throw on a wrong type.
std::optional<InputAction> ScriptedInput::ParseAction(const Json& j, std::string& error) {
    if (!j.is_object()) {
        error = "an action must be a JSON object";
        return std::nullopt;
    }
    InputAction a;
    a.source = j;
    int kinds = 0;
    // `kind` ends as the last match, which is right only because any count other than one is
    // refused below.
    for (size_t i = 0; i < std::size(kKinds); ++i)
        if (j.contains(kKinds[i])) {
            a.kind = (InputAction::Kind)i;
            ++kinds;
        }
    if (kinds != 1) {
        error = kinds == 0 ? "no action (axis, pointer, key, press, quit, waitFor or walk)"
                           : "more than one action on a line";
        return std::nullopt;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!AllowedKeys(a.kind).count(it.key())) {
            error = "unknown key \"" + it.key() + "\"";
            return std::nullopt;
        }

    bool hasT = j.contains("t"), hasAfter = j.contains("after");
    // Equal means both or neither, and exactly one is wanted. The same test is used below for "on"
    // against "x" and "y".
    if (hasT == hasAfter) {
        error = hasT ? "both \"t\" and \"after\"" : "no time: \"t\" (game seconds) or \"after\" (seconds)";
        return std::nullopt;
    }
    const Json& time = hasT ? j["t"] : j["after"];
    if (!BoundedJson::Number(time, 0, kMaxSeconds)) {
        error = std::string("\"") + (hasT ? "t" : "after") + "\" must be a number of seconds, not negative";
        return std::nullopt;
    }
    if (hasT)
        a.at = time.get<double>();
    else
        a.after = time.get<double>();
    if (j.contains("say")) {
        if (!j["say"].is_string()) {
            error = "\"say\" must be a text";
            return std::nullopt;
        }
        a.say = j["say"].get<std::string>();
    }

    switch (a.kind) {
    case InputAction::Kind::Axis: {
        auto v = Pair(j["axis"]);
        if (!v || v->x < -1 || v->x > 1 || v->y < -1 || v->y > 1) {
            error = "\"axis\" must be [x, y], each from -1 to 1";
            return std::nullopt;
        }
        a.axis = *v;
        break;
    }
    case InputAction::Kind::Pointer: {
        const Json& p = j["pointer"];
        std::string type = p.is_string() ? p.get<std::string>() : "";
        if (type == "down")
            a.pointer = PointerEvent::Type::Down;
        else if (type == "move")
            a.pointer = PointerEvent::Type::Move;
        else if (type == "up")
            a.pointer = PointerEvent::Type::Up;
        else {
            error = "\"pointer\" must be \"down\", \"move\" or \"up\"";
            return std::nullopt;
        }
        if (j.contains("id")) {
            if (!j["id"].is_number_integer() || !BoundedJson::Integer(j["id"], 0, 63)) {
                error = "\"id\" must be a finger number from 0 to 63";
                return std::nullopt;
            }
            a.pointerId = j["id"].get<int>();
        }
        bool hasXY = j.contains("x") || j.contains("y");
        bool hasOn = j.contains("on");
        if (hasXY == hasOn) {
            error = hasOn ? "both \"on\" and \"x\"/\"y\"" : "no place: \"x\" and \"y\", or \"on\" an object";
            return std::nullopt;
        }
        if (hasXY) {
            // The two numbers are put into a list so that Pair checks them with the same limits;
            // one of them alone gives nothing and the line is refused.
            auto xy = j.contains("x") && j.contains("y") ? Pair(Json::array({j["x"], j["y"]})) : std::nullopt;
            if (!xy) {
                error = "\"x\" and \"y\" must both be numbers";
                return std::nullopt;
            }
            a.point = *xy;
            if (j.contains("offset")) {
                error = "\"offset\" goes with \"on\"";
                return std::nullopt;
            }
        } else {
            if (!j["on"].is_string() || j["on"].get<std::string>().empty()) {
                error = "\"on\" must be an object name";
                return std::nullopt;
            }
            a.on = j["on"].get<std::string>();
            if (j.contains("offset")) {
                auto o = Pair(j["offset"]);
                if (!o) {
                    error = "\"offset\" must be [x, y]";
                    return std::nullopt;
                }
                a.offset = *o;
            }
        }
        break;
    }
    case InputAction::Kind::Key:
        if (!j["key"].is_string() || j["key"].get<std::string>().empty()) {
            error = "\"key\" must be a key name";
            return std::nullopt;
        }
        a.key = j["key"].get<std::string>();
        // `down` stays unset when the key is left out, which differs from false: Perform then taps
        // the key, pressing it now and releasing it on the next frame.
        if (j.contains("down")) {
            if (!j["down"].is_boolean()) {
                error = "\"down\" must be true or false";
                return std::nullopt;
            }
            a.down = j["down"].get<bool>();
        }
        break;
    case InputAction::Kind::Press:
        if (!j["press"].is_string() || j["press"].get<std::string>().empty()) {
            error = "\"press\" must be an object name";
            return std::nullopt;
        }
        a.target = j["press"].get<std::string>();
        break;
    case InputAction::Kind::Quit:
        if (j["quit"] != true) {
            error = "\"quit\" must be true";
            return std::nullopt;
        }
        break;
    case InputAction::Kind::WaitFor:
        if (!j["waitFor"].is_object() || !j["waitFor"].contains("event") ||
            !j["waitFor"]["event"].is_string()) {
            error = "\"waitFor\" must be an object with at least \"event\"";
            return std::nullopt;
        }
        // The whole object is kept as the pattern, so fields beside "event" must match as well.
        a.waitFor = j["waitFor"];
        break;
    case InputAction::Kind::Walk:
        if (!ParseWalk(j, a, error))
            return std::nullopt;
        break;
    }
    // Outside the switch because waitFor and walk share it; for other kinds the key was already
    // refused. Zero is refused too.
    if (j.contains("timeout")) {
        if (!BoundedJson::Number(j["timeout"], 1e-6, kMaxSeconds)) {
            error = "\"timeout\" must be a number of seconds above 0";
            return std::nullopt;
        }
        a.timeout = j["timeout"].get<double>();
    }
    if (j.contains("repeat")) {
        const Json& r = j["repeat"];
        InputAction::Repeat rep;
        if (!r.is_object() || !r.contains("until") || !r["until"].is_object() ||
            !r["until"].contains("event") || !r["until"]["event"].is_string()) {
            error = "\"repeat\" must be an object with \"until\" (an event to wait for)";
            return std::nullopt;
        }
        for (auto it = r.begin(); it != r.end(); ++it)
            if (it.key() != "every" && it.key() != "until" && it.key() != "timeout") {
                error = "unknown key \"" + it.key() + "\" in \"repeat\"";
                return std::nullopt;
            }
        rep.until = r["until"];
        // Either may be left out, and the default of Repeat then stands.
        for (const char* key : {"every", "timeout"}) {
            if (!r.contains(key))
                continue;
            if (!BoundedJson::Number(r[key], 1e-6, kMaxSeconds)) {
                error = std::string("\"") + key + "\" in \"repeat\" must be a number of seconds above 0";
                return std::nullopt;
            }
            (std::string(key) == "every" ? rep.every : rep.timeout) = r[key].get<double>();
        }
        // This tests whether "down" was given at all, not its value, so "down": false rules out a
        // repeat as well. Only taps repeat.
        if (a.kind == InputAction::Kind::Key && a.down) {
            error = "a held key does not repeat";
            return std::nullopt;
        }
        a.repeat = rep;
    }
    return a;
}

std::optional<InputAction> ScriptedInput::ParseLine(const std::string& line, std::string& error) {
    // An input line is flat: an action with a few small objects in it.
    constexpr int kMaxDepth = 8;
    Json j;
    try {
        j = BoundedJson::Parse<Json>(line, kMaxDepth, 1 << 16);
    } catch (const BoundedJson::Error& e) {
        error = e.what();
        return std::nullopt;
    }
    // Turns a type error that the checks in ParseAction let through into an ordinary error for
    // this line.
    try {
        return ParseAction(j, error);
    } catch (const nlohmann::json::exception& e) {
        error = std::string("a value has the wrong type: ") + e.what();
        return std::nullopt;
    }
}

ScriptedInput::ParseResult ScriptedInput::Parse(const std::string& text, const std::string& source) {
    ParseResult result;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in an error or in the log is the
        // one an editor shows.
        ++number;
        if (IsTrimmedEmptyOrComment(line))
            continue;
        std::string error;
        if (auto a = ParseLine(line, error)) {
            a->line = number;
            result.actions.push_back(std::move(*a));
        } else {
            result.errors.push_back(source + ":" + std::to_string(number) + ": " + error);
        }
    }
    return result;
}

ScriptedInput::ScriptedInput() {
    // The listener holds `this` and has no event filter. The destructor must remove it, or later
    // events would be written into a dead object.
    _traceListener = Trace::AddListener([this](const Trace::Fields& f) {
        // Only the events a wait may look at are kept.
        if (!_queue.empty())
            _events.push_back(f);
    });
}

ScriptedInput::~ScriptedInput() {
    Detach();
    Trace::RemoveListener(_traceListener);
}

// False only when the file cannot be opened. Lines that do not parse are logged, kept in `_errors`
// and left out, and the others still play. Actions are added behind what is already queued, so
// several files play one after the other.
bool ScriptedInput::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        _errors.push_back(path + ": cannot read the file");
        Log::Error("input " + _errors.back());
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    ParseResult r = Parse(ss.str(), path);
    for (auto& e : r.errors) {
        Log::Error("input " + e + " (line skipped)");
        _errors.push_back(e);
    }
    for (auto& a : r.actions)
        Add(std::move(a));
    return true;
}

// Events left from an earlier script must not satisfy a wait of the new one, so an empty queue
// starts with an empty list. Forgetting `_finishedAt` makes the delay before an automatic quit
// start over once the new actions are done.
void ScriptedInput::Add(InputAction action) {
    if (_queue.empty())
        _events.clear();
    _finishedAt.reset();
    _queue.push_back(std::move(action));
}

// Unlike LoadFile, which skips a bad line, this throws std::invalid_argument with the reason and
// the line.
void ScriptedInput::Add(const std::string& jsonLine) {
    std::string error;
    auto a = ParseLine(jsonLine, error);
    if (!a)
        throw std::invalid_argument(error + ": " + jsonLine);
    Add(std::move(*a));
}

// Sees only what is still queued, so it is to be asked after loading and before playing.
bool ScriptedInput::HasQuitAction() const {
    for (auto& a : _queue)
        if (a.kind == InputAction::Kind::Quit)
            return true;
    return false;
}

// For an engine whose owner does not call Apply itself; doing both would apply the script twice a
// frame. The engine is kept as a plain pointer and must still exist when Detach runs.
void ScriptedInput::Attach(Engine& engine, int order) {
    Detach();
    _engine = &engine;
    _hook = engine.AddHook(
        Engine::Phase::Input, [this](float) { Apply(Time::time()); }, order);
}

void ScriptedInput::Detach() {
    if (_engine && _hook)
        _engine->RemoveHook(_hook);
    _hook = 0;
    _engine = nullptr;
}

// "t" is compared with the game time, "after" with the moment the action before it was done: if
// that was at 5.0, an "after" of 0.5 is due at 5.5. A "t" already past is due at once, and one far
// ahead holds up everything queued behind it.
bool ScriptedInput::Due(const InputAction& a, double now) {
    // A small allowance: frame times add up in floats.
    constexpr double kSlack = 1e-6;
    if (a.at)
        return now + kSlack >= *a.at;
    return now + kSlack >= _lastRun + a.after;
}

// Expected once per frame, in the input phase. Calling it twice in a frame would release tapped
// keys before the game has seen them down.
void ScriptedInput::Apply(double now) {
    // Presses from the last frame come up now, so each shows as one down and one up.
    for (auto& key : _releaseNextFrame)
        Input::SetKey(key, false);
    _releaseNextFrame.clear();

    // Actions due at the same time all run in this frame. When Run returns false the action stays
    // at the front and is called again next frame.
    while (!_queue.empty() && Due(_queue.front(), now)) {
        if (!Run(_queue.front(), now))
            break;
        // For a wait, walk or repeat this is the time it ended, not began, so a following "after"
        // counts from there.
        _lastRun = now;
        _queue.pop_front();
        // What follows may wait for events caused by this action (or later).
        if (!_queue.empty() && _queue.front().kind != InputAction::Kind::WaitFor)
            _events.clear();
    }
    if (_queue.empty() && _quitDelay && !_quitAsked) {
        if (!_finishedAt)
            _finishedAt = now;
        // Without an engine nothing is marked as asked, so the request is tried again on the next
        // call.
        if (now + 1e-6 >= *_finishedAt + *_quitDelay && Engine::Current()) {
            _quitAsked = true;
            Engine::Current()->RequestQuit();
        }
    }
}

// Takes the oldest match and drops it with everything before it. With events A, B, A kept, a wait
// for B leaves the last A, which a following wait for A then finds.
bool ScriptedInput::WaitSatisfied(const InputAction& a) {
    for (size_t i = 0; i < _events.size(); ++i)
        if (Matches(_events[i], a.waitFor)) {
            // A following wait looks only at what came after this event.
            _events.erase(_events.begin(), _events.begin() + (long)i + 1);
            return true;
        }
    return false;
}

// True when the script may go on, whether the action succeeded or ran out of time; false to be
// called again next frame.
bool ScriptedInput::Run(InputAction& a, double now) {
    if (a.kind == InputAction::Kind::WaitFor) {
        // Shared with RunWalk. Both clear it when they end, otherwise the next wait or walk would
        // count its timeout from this one's start.
        if (!_waitStarted)
            _waitStarted = now;
        // Asked before the timeout, so an event that arrives in the very last frame still counts.
        if (WaitSatisfied(a)) {
            TraceInput(a);
            _waitStarted.reset();
            Say(a);
            return true;
        }
        if (now - *_waitStarted + 1e-6 < a.timeout)
            return false;
        Log::Error("input line " + std::to_string(a.line) + ": no " + a.waitFor.dump() + " within " +
                   std::to_string(a.timeout) + " s; going on");
        Trace::Event("input_timeout", {{"action", a.source}, {"line", a.line}});
        _waitStarted.reset();
        return true;
    }
    if (a.kind == InputAction::Kind::Walk)
        return RunWalk(a, now);
    if (a.repeat)
        return RunRepeating(a, now);
    // Before the action, not after: what Perform sets off at once must stay in the list for a
    // waitFor that comes next. With a press followed by a wait, events older than the press cannot
    // satisfy the wait.
    _events.clear();
    TraceInput(a);
    Perform(a);
    Say(a);
    return true;
}

// A demo tells what it has just done, one line per step that says so; a step that timed out
// says nothing (its error is in the log).
void ScriptedInput::Say(const InputAction& a) {
    if (a.say.empty())
        return;
    std::printf("%s\n", a.say.c_str());
    // Shows the text at once even when stdout is a pipe or a file and would be buffered.
    std::fflush(stdout);
}

// The stick is held towards the next point of the walk each frame, as a player steering by eye
// would; a point counts as reached within `within` of it (or within about half a frame's step, so
// a fast walker cannot step over it). The script goes on once the last point is reached, or once
// the hero has left the scene he set out in (a walk through a door).
bool ScriptedInput::RunWalk(InputAction& a, double now) {
    // First frame of this walk: the progress left by an earlier walk is cleared.
    if (!_waitStarted) {
        _waitStarted = now;
        _walkLeg = 0;
        _walkLast.reset();
        _walkStep = 0;
        _walkScene.clear();
        TraceInput(a);
    }
    // Looked up afresh each frame, since a scene change can destroy the object.
    GameObject* walker = FindWalker();
    std::string scene = walker && walker->scene() ? walker->scene()->name() : "";
    // Taken from the first frame in which a hero is found, so a walk may begin before he appears.
    // Once it is set, a hero who can no longer be found also counts as having left, because
    // `scene` is then empty.
    if (_walkScene.empty())
        _walkScene = scene;
    // Through a door: the walk is over once he has left the scene it began in.
    bool left = !_walkScene.empty() && scene != _walkScene;
    std::optional<Vec2> at;
    if (walker && !left) {
        Vec3 p = walker->transform().position();
        at = Vec2{p.x, p.y};
        if (_walkLast)
            _walkStep = (*at - *_walkLast).Length();
        _walkLast = at;
        // A step of 0.5 with `within` at 0.1 gives a reach of 0.3. Any point passed on a straight
        // line is at most half a step, 0.25, from one of the two positions around it, so it is
        // noticed.
        float reach = std::max(a.within, 0.6f * _walkStep);
        // Points close together may all be ticked off in one frame.
        while (_walkLeg < a.walk.size() && (a.walk[_walkLeg] - *at).Length() <= reach)
            ++_walkLeg;
    }
    // Both ways of ending go through here. The stick must be let go, as the axes would otherwise
    // keep the last direction and the hero would walk on.
    auto stop = [&](const char* event) {
        Input::SetAxis("PadX", 0);
        Input::SetAxis("PadY", 0);
        Json fields{{"action", a.source}, {"line", a.line}};
        if (at)
            fields["at"] = Json::array({at->x, at->y});
        if (left)
            fields["left"] = _walkScene;
        Trace::Event(event, fields);
        _waitStarted.reset();
    };
    // Comes before the timeout, so arriving in the last frame is a success, and before
    // `a.walk[_walkLeg]` is read below, where the index must still be inside the list.
    if (_walkLeg == a.walk.size() || left) {
        stop("walk_arrived");
        Say(a);
        return true;
    }
    if (now - *_waitStarted + 1e-6 >= a.timeout) {
        std::string where = at ? " (the hero stands at " + std::to_string(at->x) + ", " + std::to_string(at->y) + ")"
                               : " (no hero in view)";
        Log::Error("input line " + std::to_string(a.line) + ": point " + std::to_string(_walkLeg + 1) +
                   " of the walk not reached within " + std::to_string(a.timeout) + " s" + where + "; going on");
        stop("input_timeout");
        return true;
    }
    // The point is farther away than `reach` here, so there is a direction to normalise. The
    // length is always one: the hero is steered at full tilt and not slowed near the point.
    Vec2 toward = at ? (a.walk[_walkLeg] - *at).Normalized() : Vec2{};
    Input::SetAxis("PadX", toward.x);
    Input::SetAxis("PadY", toward.y);
    return false;
}

bool ScriptedInput::RunRepeating(InputAction& a, double now) {
    // First frame of this repeat. `_repeatNext` is now, so the action is performed at once. The
    // events are cleared only here; clearing them before each performance would lose the one that
    // ends the repeat and leave `_repeatSeen` pointing past the list.
    if (!_repeatStarted) {
        _repeatStarted = now;
        _repeatNext = now;
        _events.clear();
        _repeatSeen = 0;
    }
    // The end is looked for among the events since the repeat began.
    for (; _repeatSeen < _events.size(); ++_repeatSeen)
        if (Matches(_events[_repeatSeen], a.repeat->until)) {
            _repeatStarted.reset();
            // Events after the match stay for a waitFor that follows.
            _events.erase(_events.begin(), _events.begin() + (long)_repeatSeen + 1);
            Say(a);
            return true;
        }
    // Reached only when no new event matched, so the end event wins over a timeout in the same
    // frame.
    if (now - *_repeatStarted + 1e-6 >= a.repeat->timeout) {
        Log::Error("input line " + std::to_string(a.line) + ": no " + a.repeat->until.dump() + " within " +
                   std::to_string(a.repeat->timeout) + " s of repeating; going on");
        Trace::Event("input_timeout", {{"action", a.source}, {"line", a.line}});
        _repeatStarted.reset();
        return true;
    }
    if (now + 1e-6 >= _repeatNext) {
        TraceInput(a);
        Perform(a);
        // Counted from now and not from the planned time, so a slow frame brings no burst of
        // catching up: with `every` at 0.5, a performance at 2.02 puts the next at 2.52.
        _repeatNext = now + a.repeat->every;
    }
    return false;
}

void ScriptedInput::Perform(InputAction& a) {
    switch (a.kind) {
    case InputAction::Kind::Axis:
        Input::SetAxis("PadX", a.axis.x);
        Input::SetAxis("PadY", a.axis.y);
        break;
    case InputAction::Kind::Pointer:
        RunPointer(a);
        break;
    case InputAction::Kind::Key:
        // {"key": "Space"} is a tap that Apply releases next frame. With "down": true the key
        // stays held until a line with "down": false.
        Input::SetKey(a.key, a.down.value_or(true));
        if (!a.down)
            _releaseNextFrame.push_back(a.key);
        break;
    case InputAction::Kind::Press:
        RunPress(a);
        break;
    case InputAction::Kind::Quit:
        if (Engine* e = Engine::Current())
            e->RequestQuit();
        // Set even without an engine, and keeps Apply from asking a second time through the quit
        // delay.
        _quitAsked = true;
        break;
    // Run deals with these before it gets here.
    case InputAction::Kind::WaitFor:
    case InputAction::Kind::Walk:
        break;
    }
}

void ScriptedInput::RunPointer(const InputAction& a) {
    int sw = Screen::width(), sh = Screen::height();
    Vec2 p;
    if (a.point) {
        // Points are written in the reference size and scaled to the real screen, so a script
        // holds at any size: half of kReferenceWidth lands at half of `sw`.
        p = {a.point->x * sw / kReferenceWidth, a.point->y * sh / kReferenceHeight};
    } else {
        // The first shown object of that name that has a RectTransform. `rt` stays null if none
        // qualifies; the miss is logged and traced, and the script goes on.
        RectTransform* rt = nullptr;
        for (GameObject* go : ButtonPresser::FindAll(a.on))
            if (go->activeInHierarchy() && (rt = go->GetComponent<RectTransform>()))
                break;
        if (!rt) {
            Log::Warning("input line " + std::to_string(a.line) + ": no shown object \"" + a.on + "\"");
            Trace::Event("input_missed",
                         {{"action", a.source}, {"line", a.line}, {"reason", "no such object"}});
            return;
        }
        SDL_Rect r = rt->ScreenRect(sw, sh);
        Canvas* c = Canvas::Of(rt->gameObject());
        float scale = c ? c->ScaleFactor(sw, sh) : 1.f;
        // The centre of the object plus the offset in canvas units. The offset's y grows upwards
        // and the screen's downwards, hence the minus. A rectangle at (100, 200) of 80 by 40 with
        // scale 2 and offset (10, 5) gives (100 + 40 + 20, 200 + 20 - 10) = (160, 210).
        p = {r.x + r.w / 2.f + a.offset.x * scale, r.y + r.h / 2.f - a.offset.y * scale};
    }
    Input::PushPointer({a.pointer, a.pointerId, p});
}

// Goes through ButtonPresser by name and not through a pointer position. A press that fails is not
// tried again by itself; a line that may come too early needs a "repeat" or a waitFor before it.
void ScriptedInput::RunPress(const InputAction& a) {
    auto result = ButtonPresser::Press(a.target);
    if (result == ButtonPresser::Result::Pressed)
        return;
    std::string why = ButtonPresser::Describe(result);
    Log::Warning("input line " + std::to_string(a.line) + ": cannot press \"" + a.target + "\": " + why);
    Trace::Event("input_missed", {{"action", a.source}, {"line", a.line}, {"reason", why}});
}

} // namespace qh
