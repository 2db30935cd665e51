#pragma once
#include "game/core/SingletonBehaviour.h"

#include <string>

namespace qh {

// Sends the player to the game's store page to rate it. No in-app review dialog; nothing is
// recorded about whether the player rated.
class ReviewManager : public SingletonBehaviour<ReviewManager> {
public:
    ReviewManager();

    void RequestReview();
    void TransitionStore();
    // The address TransitionStore opens on this platform.
    std::string StoreUrl() const;

    int _iosID = 0;
    std::string _androidID;
};

} // namespace qh
