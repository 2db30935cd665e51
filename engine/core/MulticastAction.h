#pragma once
#include <functional>
#include <vector>

namespace qh {

// A list of handlers called in the order they were added. Adding returns an id for Remove.
// Invoking works on a copy of the list, so a handler may add or remove handlers (or drop the
// object that raised it) safely.
template <class... Args> class MulticastEvent {
public:
    using Fn = std::function<void(Args...)>;
    int Add(Fn fn) {
        int id = _next++;
        _handlers.push_back({id, std::move(fn)});
        return id;
    }
    void Remove(int id) {
        std::erase_if(_handlers, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { _handlers.clear(); }
    void Invoke(Args... args) const {
        auto copy = _handlers;
        for (auto& e : copy)
            if (e.fn)
                e.fn(args...);
    }
    size_t Count() const { return _handlers.size(); }
    bool Empty() const { return _handlers.empty(); }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> _handlers;
    int _next = 1;
};

using MulticastAction = MulticastEvent<>;

} // namespace qh
