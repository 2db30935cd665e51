/*
 * Turns game events into JSON objects and hands them to an open file, to matching listeners, or to
 * both. Event asks Wants first, so no object is built when nobody would get it. The file, the
 * listeners and the id counter sit in one function-local static that all the calls share.
 */
#include "engine/core/Trace.h"

#include "engine/core/Time.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace qh {
namespace {
struct Heard {
    Trace::Listener fn;
    std::string only; // empty: every event
    bool Hears(std::string_view name) const { return only.empty() || only == name; }
};
struct TraceState {
    std::FILE* file = nullptr;
    std::map<int, Heard> listeners;
    int next = 1;
};
TraceState& State() {
    static TraceState s;
    return s;
}
} // namespace

bool Trace::Open(const std::string& path) {
    Close();
    State().file = std::fopen(path.c_str(), "w");
    return State().file != nullptr;
}

void Trace::Close() {
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

bool Trace::Wants(std::string_view name) {
    if (State().file) return true;
    for (auto& [id, l] : State().listeners)
        if (l.Hears(name)) return true;
    return false;
}

void Trace::Event(std::string_view name, const Fields& fields) {
    if (!Wants(name)) return;
    Fields line = Fields::object();
    // Rounded so traces of the same run compare equal as text.
    line["t"] = std::round(Time::time() * 10000.0) / 10000.0;
    line["frame"] = Time::frameCount();
    line["event"] = std::string(name);
    // Caller fields are copied last, so one named t, frame or event replaces the standard value.
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    if (State().file) {
        std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::fprintf(State().file, "%s\n", text.c_str());
        std::fflush(State().file);
    }
    // A copy, because a listener may add or remove listeners while it runs; one removed in
    // mid-event still gets this event.
    auto listeners = State().listeners;
    for (auto& [id, l] : listeners)
        if (l.Hears(name)) l.fn(line);
}

int Trace::AddListener(Listener l, std::string onlyEvent) {
    int id = State().next++;
    State().listeners[id] = {std::move(l), std::move(onlyEvent)};
    return id;
}

void Trace::RemoveListener(int id) { State().listeners.erase(id); }

} // namespace qh
