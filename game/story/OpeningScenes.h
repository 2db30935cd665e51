#pragma once

namespace qh {

class SceneManager;

// Makes the two cut-scenes of a new game loadable: "Opening_0" and "Opening_1".
void RegisterOpeningScenes(SceneManager& scenes);

} // namespace qh
