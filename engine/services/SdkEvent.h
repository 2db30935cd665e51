#pragma once
#include "engine/core/MulticastAction.h"

namespace qh {

// An SDK notification with any number of handlers, raised on the main thread.
template <class... Args> using SdkEvent = MulticastEvent<Args...>;

} // namespace qh
