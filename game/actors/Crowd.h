#pragma once
#include "engine/core/Math.h"

namespace qh {

class Scene;

// Villagers standing in rows over the camera's view, sixteen to a row, each facing one of the four
// ways: the crowd the drawing is measured with (the frame bench, and `--crowd` in a window).
struct Crowd {
    static void StandAroundCamera(Scene& scene, int count);
    // True once the hero of the current scene is in the player's hands.
    static bool HeroInControl();
};

} // namespace qh
