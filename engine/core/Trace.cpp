#include "engine/core/Trace.h"

#include "engine/core/Time.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace qh {
namespace {
struct TraceState {
    std::FILE* file = nullptr;
    std::map<int, Trace::Listener> listeners;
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

bool Trace::Enabled() { return State().file || !State().listeners.empty(); }

void Trace::Event(std::string_view name, const Fields& fields) {
    if (!Enabled()) return;
    Fields line = Fields::object();
    // Rounded so traces of the same run compare equal as text.
    line["t"] = std::round(Time::time() * 10000.0) / 10000.0;
    line["frame"] = Time::frameCount();
    line["event"] = std::string(name);
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    if (State().file) {
        std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::fprintf(State().file, "%s\n", text.c_str());
        std::fflush(State().file);
    }
    auto listeners = State().listeners;
    for (auto& [id, l] : listeners) l(line);
}

int Trace::AddListener(Listener l) {
    int id = State().next++;
    State().listeners[id] = std::move(l);
    return id;
}

void Trace::RemoveListener(int id) { State().listeners.erase(id); }

} // namespace qh
