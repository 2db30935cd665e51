#pragma once
// A callback step (e.g. a scene switch's once-action) that plays a sound effect.
#include "game/audio/AudioManager.h"

#include <functional>
#include <string>

namespace qh {

// Nothing is played for an empty name (an exit without a door sound).
inline std::function<void()> SoundStep(std::string seName) {
    return [seName = std::move(seName)] {
        if (seName.empty())
            return;
        if (auto* audio = AudioManager::Instance())
            audio->PlaySE(seName, 0);
    };
}

} // namespace qh
