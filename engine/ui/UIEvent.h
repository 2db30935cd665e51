#pragma once
#include <functional>
#include <vector>

namespace qh {

// The listeners of a widget's event (a button's click, a toggle's change), called in the order they
// were added. A listener may add or remove listeners while it runs; the change applies next time.
template <class... Args> class UIEvent {
public:
    using Fn = std::function<void(Args...)>;

    int AddListener(Fn fn) {
        int id = _next++;
        _listeners.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    void Invoke(Args... args) const {
        auto copy = _listeners;
        for (auto& e : copy)
            if (e.fn)
                e.fn(args...);
    }
    size_t Count() const { return _listeners.size(); }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> _listeners;
    int _next = 1;
};

} // namespace qh
