#pragma once
#include <functional>
#include <vector>

namespace qh {

// An SDK notification with any number of handlers. Invoking works on a copy of the handler list,
// so a handler may add or remove handlers (or drop the object that raised it) safely.
template <class... Args> class SdkEvent {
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
    size_t Count() const { return _handlers.size(); }
    void Invoke(Args... args) const {
        auto copy = _handlers;
        for (auto& e : copy)
            if (e.fn)
                e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> _handlers;
    int _next = 1;
};

} // namespace qh
