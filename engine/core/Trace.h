#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace qh {

// Machine-readable record of what the game did, one JSON object per line:
// {"t": <game seconds>, "frame": <n>, "event": "<name>", ...fields}. Off unless a file is opened
// or a listener is attached (tests listen in).
class Trace {
public:
    using Fields = nlohmann::ordered_json;
    using Listener = std::function<void(const Fields&)>;

    static bool Open(const std::string& path);
    static void Close();
    // Whether an event of this name goes anywhere: a file is open, or a listener hears it. A caller
    // whose fields cost something to make asks first.
    static bool Wants(std::string_view name);
    static void Event(std::string_view name, const Fields& fields = Fields::object());
    // A listener of every event, or (with `onlyEvent`) of the events of that one name only; those
    // do not make the others worth recording.
    static int AddListener(Listener l, std::string onlyEvent = {});
    static void RemoveListener(int id);
};

} // namespace qh
