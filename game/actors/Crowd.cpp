/*
 * Fills the camera's view with a grid of villagers and tells whether the hero can be controlled
 * yet.
 */
#include "game/actors/Crowd.h"

#include "engine/render/Camera.h"
#include "game/actors/CharacterBuilder.h"
#include "game/actors/Npc.h"
#include "game/actors/Player.h"
#include "game/core/PlayerManager.h"

namespace qh {

void Crowd::StandAroundCamera(Scene& scene, int count) {
    Camera* camera = Camera::main();
    if (!camera)
        return;
    const char* sheets[] = {"Chief", "Priest", "Sister", "Witch", "Fighter", "OldMan", "Carpenter", "Hero"};
    const CharacterDirection dirs[] = {CharacterDirection::DOWN, CharacterDirection::UP, CharacterDirection::RIGHT,
                                       CharacterDirection::LEFT};
    Vec3 c = camera->transform().position();
    for (int i = 0; i < count; ++i) {
        // Columns are 10 units apart and rows 26, from the top left: villager 17 is in column 1 of
        // row 1, at x -65 and y +99 from the camera.
        Vec3 at{c.x - 75 + (float)(i % 16) * 10.f, c.y + 125 - (float)(i / 16) * 26.f, 0};
        Npc* npc = CharacterBuilder::Create<Npc>(scene, "Villager", sheets[i % 8], at);
        npc->ChangeDirection(dirs[i % 4]);
    }
}

bool Crowd::HeroInControl() {
    auto* pm = PlayerManager::InstanceOrNull();
    return pm && pm->Player() && pm->Player()->IsBehavior();
}

} // namespace qh
