#pragma once

namespace qh {

class SceneManager;

// Registers a builder for every scene of the game, by scene name.
struct SceneRegistry {
    static void RegisterAll(SceneManager& scenes);
    static void RegisterFixedScenes(SceneManager& scenes);
};

} // namespace qh
