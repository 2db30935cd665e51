#pragma once
#include "game/stage/Stage.h"

namespace qh {

// The fighter's lodging: one conversation with the swordsman staying there.
class FighterHouse : public Stage {
public:
    void 剣士と話す() { FlowchartStart(TALK_FIGHTER); }

protected:
    void RegisterOperations() override;
    void Bind(MapSceneContext& ctx) override;

private:
    static constexpr const char* TALK_FIGHTER = "剣士";
};

} // namespace qh
