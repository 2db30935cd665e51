#pragma once
#include "engine/core/Handle.h"
#include "game/actors/CharacterDirection.h"
#include "game/actors/OnceEmotions.h"
#include "game/stage/Stage.h"

namespace qh {

class Npc;

// What both opening cut-scenes do the same way: the camera glides to its stop while the screen
// uncovers, then the opening block starts after a short pause and drives the scene.
class OpeningStage : public Stage {
public:
    static constexpr const char* OPENING = "オープニング";

protected:
    // Pans to `stop` over panDuration while uncovering over uncoverDuration; ends when both are done.
    Routine PanWhileUncovering(GameObject* stop, float panDuration, float uncoverDuration);
    // Waits `delay`, then runs the opening block, keeping control away from the player at its end.
    Routine StartOpeningBlock(float delay);

    static void Face(Npc* who, CharacterDirection direction);
    static void Emote(Npc* who, OnceEmotions::Type type);
};

} // namespace qh
