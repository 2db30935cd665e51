#pragma once
#include "engine/core/MulticastAction.h"

#include <utility>

namespace qh {

// The listeners of a widget's event (a button's click, a toggle's change), called in the order they
// were added. A listener may add or remove listeners while it runs; the change applies next time.
template <class... Args> class UIEvent {
public:
    using Fn = typename MulticastEvent<Args...>::Fn;

    int AddListener(Fn fn) { return _listeners.Add(std::move(fn)); }
    void RemoveListener(int id) { _listeners.Remove(id); }
    void RemoveAllListeners() { _listeners.Clear(); }
    void Invoke(Args... args) const { _listeners.Invoke(args...); }
    size_t Count() const { return _listeners.Count(); }

private:
    MulticastEvent<Args...> _listeners;
};

} // namespace qh
