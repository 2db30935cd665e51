#pragma once

namespace qh {

class SceneManager;

// Makes the two cut-scenes after the final battle loadable: "Ending_0" and "Ending_1".
void RegisterEndingScenes(SceneManager& scenes);

} // namespace qh
