#include "game/events/PlayLink.h"

#include <algorithm>

namespace qh::PlayLink {

float detail::KeyAxis(const char* negative, const char* positive, const char* negative2,
                      const char* positive2, const char* pad) {
    float v = 0;
    if (Input::GetKey(negative) || Input::GetKey(negative2))
        v -= 1;
    if (Input::GetKey(positive) || Input::GetKey(positive2))
        v += 1;
    if (v == 0)
        v = Input::GetAxis(pad);
    return std::clamp(v, -1.f, 1.f);
}

bool SearchKeyDown() {
    return Input::GetKeyDown("Return") || Input::GetKeyDown("Space") || Input::GetKeyDown("Z") ||
           Input::GetKeyDown("Pad:A");
}

} // namespace qh::PlayLink
