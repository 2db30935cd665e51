#pragma once
// Links from the ads SDK back to the advert components: an advert object (and its handlers) may
// outlive the component that asked for it.
#include "engine/core/Handle.h"
#include "engine/services/AdTypes.h"

#include <functional>
#include <string>

namespace qh {

// A handler that calls `method` on `owner` while the owner lives, and does nothing after.
template <class T, class... Args>
std::function<void(Args...)> WhileAlive(T* owner, void (T::*method)(Args...)) {
    return [self = Handle<T>(owner), method](Args... args) {
        if (T* o = self.Get())
            (o->*method)(args...);
    };
}

// A request for an advert; in test mode it names the test device.
inline AdRequest MakeAdRequest(bool testMode, const std::string& testDeviceId) {
    AdRequest request;
    if (testMode)
        request.AddTestDevice(testDeviceId);
    return request;
}

} // namespace qh
