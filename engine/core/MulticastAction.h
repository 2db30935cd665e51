#pragma once
#include <functional>
#include <vector>

namespace qh {

// A list of handlers called in the order they were added. Adding returns an id for Remove.
class MulticastAction {
public:
    using Fn = std::function<void()>;
    int Add(Fn fn) {
        int id = _next++;
        _handlers.push_back({id, std::move(fn)});
        return id;
    }
    void Remove(int id) { std::erase_if(_handlers, [id](const Entry& e) { return e.id == id; }); }
    void Invoke() const {
        auto copy = _handlers;
        for (auto& e : copy)
            if (e.fn) e.fn();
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

} // namespace qh
