/*
 * Carries out the shared steps of the cut-scenes: gestures that skip a missing figure, coroutines
 * for delayed or walking steps, and the hand-over to the next scene through the event, player and
 * transition managers.
 */
#include "game/story/StoryStage.h"

#include "game/actors/Npc.h"
#include "game/core/PlayerManager.h"
#include "game/core/TransitionManager.h"
#include "game/events/EventManager.h"

namespace qh {

void StoryStage::Face(Npc* who, CharacterDirection direction, Character::Status status) {
    if (who)
        who->ChangeAnimation(direction, status);
}

void StoryStage::Emote(Npc* who, OnceEmotions::Type type) {
    if (who)
        if (OnceEmotions* balloons = who->OnceEmotions())
            balloons->Show(type);
}

void StoryStage::Jump(Npc* who, int times) {
    if (who)
        who->Jump(times, Character::JUMP_DURATION);
}

// The event flag is cleared and the hero's start position and direction are stored before the fade
// is requested, so they are in place when the new scene loads. A missing manager skips only its
// own part.
void StoryStage::MoveOn(const char* scene, Vec3 position, CharacterDirection facing, float cover,
                        float interval) {
    if (auto* events = EventManager::Instance())
        events->SetIsDuringEvent(false);
    if (auto* players = PlayerManager::Instance()) {
        players->SetInitialPosition(position);
        players->SetInitialDirection(facing);
    }
    if (auto* transition = TransitionManager::Instance())
        transition->FadeInTransition(scene, cover, interval);
}

Routine StoryStage::After(float seconds, std::function<void()> step) {
    co_await Wait(seconds);
    step();
}

// The figure may vanish while walking, so the handle is read again for the turn, and Face ignores
// null.
Routine StoryStage::WalkThenFace(Handle<Npc> who, bool alongX, float to, Character::Speed speed,
                                 CharacterDirection direction, Character::Status status) {
    if (!who)
        co_return;
    co_await (alongX ? who->MoveX(to, speed) : who->MoveY(to, speed));
    Face(who.Get(), direction, status);
}

} // namespace qh
