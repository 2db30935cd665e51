#pragma once

namespace qh {

class SceneManager;

// Makes the test places "TestPlaceA" and "TestPlaceB" loadable (with the play layer's content).
void RegisterTestPlaceScenes(SceneManager& scenes);

} // namespace qh
