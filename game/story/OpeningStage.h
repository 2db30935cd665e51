#pragma once
#include "engine/core/Handle.h"
#include "game/story/StoryStage.h"

namespace qh {

// What both opening cut-scenes do the same way: the camera glides to its stop while the screen
// uncovers, then the opening block starts after a short pause and drives the scene.
class OpeningStage : public StoryStage {
public:
    static constexpr const char* OPENING = "オープニング";

protected:
    // Pans to `stop` over panDuration while uncovering over uncoverDuration; ends when both are done.
    Routine PanWhileUncovering(GameObject* stop, float panDuration, float uncoverDuration);
    // Waits `delay`, then runs the opening block, keeping control away from the player at its end.
    Routine StartOpeningBlock(float delay);
};

} // namespace qh
