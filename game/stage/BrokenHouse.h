#pragma once
#include "game/stage/Stage.h"

namespace qh {

class Animator;
class GameObject;
class Npc;

// The empty house at the north of the village, opened with the chief's key: the first hiding boy
// of the game of hide-and-seek crouches in the chest of drawers, the lumber the ladder needs lies
// by the wall, and the house's own door leads back out.
class BrokenHouse : public Stage {
public:
    // Where the hero stands before the chest of drawers when the boy jumps out.
    static constexpr Vec3 FIND_BOY_POSITION{103, 50.5f, 0};

    Npc* _boy = nullptr;
    Animator* _doorAnim = nullptr;
    GameObject* _mokuzai = nullptr;

    void タンスを調べる() { FlowchartStart(CHECKUP_TANSU, true, true); }
    void 木材を調べる() { FlowchartStart(CHECKUP_MOKUZAI, true, true); }

    // Covered (0.75 s, 0.5 s): the boy out of hiding in front of the hero. A dialogue waits for
    // the screen to be back, as for EndFindKakurenboBoy.
    Routine PreFindKakurenboBoy();
    // Covered: the find recorded, the boy gone (he runs off to the others).
    Routine EndFindKakurenboBoy();
    void GetMokuzai();
    void DestroyMokuzai();
    // Out through the house's door, to the village in front of it.
    void OpenTheDoor();

protected:
    void RegisterOperations() override;
    void Bind(MapSceneContext& ctx) override;
    void SetUp() override;

private:
    static constexpr const char* CHECKUP_TANSU = "タンス";
    static constexpr const char* CHECKUP_MOKUZAI = "木材";
};

} // namespace qh
