#pragma once
#include "engine/core/Handle.h"
#include "game/actors/Character.h"
#include "game/actors/CharacterDirection.h"
#include "game/actors/OnceEmotions.h"
#include "game/stage/Stage.h"

#include <functional>

namespace qh {

class Npc;

// What the cut-scenes of the story share: figures turned, made to jump and to show a balloon by
// one call each (doing nothing when the figure is missing), and the small timed steps their
// sequences are made of.
class StoryStage : public Stage {
protected:
    static void Face(Npc* who, CharacterDirection direction,
                     Character::Status status = Character::Status::IDLE);
    static void Emote(Npc* who, OnceEmotions::Type type);
    static void Jump(Npc* who, int times);

    // Ends the scene's event and switches to `scene` behind a cover of `cover` seconds held
    // `interval` seconds, the hero handed over at `position` facing `facing`.
    static void MoveOn(const char* scene, Vec3 position, CharacterDirection facing, float cover, float interval);
    // Waits `seconds`, then runs `step`.
    static Routine After(float seconds, std::function<void()> step);
    // Walks `who` along one axis to `to`, then turns it to `direction` with `status`.
    static Routine WalkThenFace(Handle<Npc> who, bool alongX, float to, Character::Speed speed,
                                CharacterDirection direction,
                                Character::Status status = Character::Status::IDLE);
};

} // namespace qh
