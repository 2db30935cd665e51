#pragma once
#include "game/stage/Stage.h"

namespace qh {

class GameObject;
class Npc;

// The carpenter's workshop: given the lumber from the broken house, the carpenter fetches his
// tools, hammers a ladder together in front of the hero and hands it over.
class CarpenterHouse : public Stage {
public:
    // Where the hero watches the carpenter at work.
    static constexpr Vec3 HASHIGO_WATCH_POSITION{-80, 7.5f, 0};
    // The carpenter's tool shelf and his workplace by the lumber.
    static constexpr float TOOL_SHELF_X = 98;
    static constexpr float WORKPLACE_X = -80;

    Npc* _carpenter = nullptr;
    GameObject* _mokuzai = nullptr;

    void 大工と話す() { FlowchartStart(TALK_CARPENTER); }
    void 棚を調べる() { FlowchartStart(CHECKUP_TANA); }
    void ひきだしを調べる() { FlowchartStart(CHECKUP_CHEST); }
    void 料理を調べる() { FlowchartStart(CHECKUP_FOOD); }

    // Covered: the hero is put in front of the carpenter, who turns to the lumber laid out.
    Routine PreGetHashigo();
    // The hero stays still while the carpenter builds the ladder; the ladder routine then
    // hands it over in the block "ハシゴを手に入れる".
    void CreateHashigoEvent();
    void GetHashigo();
    // Also ShowCarpenterEmotionFind, registered with the stage base's balloon helper.

protected:
    void RegisterOperations() override;
    void Bind(MapSceneContext& ctx) override;
    void SetUp() override;

private:
    static constexpr const char* TALK_CARPENTER = "大工";
    static constexpr const char* CHECKUP_TANA = "棚";
    static constexpr const char* CHECKUP_CHEST = "ひきだし";
    static constexpr const char* CHECKUP_FOOD = "料理";
    static constexpr const char* GET_HASHIGO = "ハシゴを手に入れる";

    void LayOutTheLumber();
    Routine HashigoRoutine();
};

} // namespace qh
