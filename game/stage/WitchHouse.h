#pragma once
#include "game/stage/Stage.h"

namespace qh {

class GameObject;
class Npc;

// The witch's house. A chicken pecks about; the three memos and the diary tell how the witch came
// to be one. The four ingredients go into the cauldron, the firewood is lit with the matches, the
// brew becomes the suspicious medicine, and the chicken that drinks it turns back into the witch,
// who gives the strange crystal and brews the cold medicine from the herb and the apple.
class WitchHouse : public Stage {
public:
    // Where the hero stands, facing the chicken, to give it the medicine.
    static constexpr Vec3 USE_KUSURI_POSITION{-235, -54, 0};

    GameObject* _emptyKama = nullptr;
    GameObject* _waterKama = nullptr;
    GameObject* _kusuriKama = nullptr;
    GameObject* _normalKamado = nullptr;
    GameObject* _burningKamado = nullptr;
    GameObject* _kinoko = nullptr;
    GameObject* _watermelon = nullptr;
    GameObject* _fish = nullptr;
    Npc* _chicken = nullptr;
    Npc* _witch = nullptr;
    GameObject* _fire = nullptr;
    GameObject* _kamaAura = nullptr;
    GameObject* _chickenAura = nullptr;
    GameObject* _chickenSmoke = nullptr;

    void ニワトリと話す() { FlowchartStart(TALK_CHICKEN); }
    void 魔法使いと話す() { FlowchartStart(TALK_WITCH); }
    void 薬品棚を調べる() { FlowchartStart(CHECKUP_TANA); }
    void 本棚を調べる() { FlowchartStart(CHECKUP_HONDANA); }
    void メモ1を調べる() { FlowchartStart(CHECKUP_MEMO_1); }
    void メモ2を調べる() { FlowchartStart(CHECKUP_MEMO_2); }
    void メモ3を調べる() { FlowchartStart(CHECKUP_MEMO_3); }
    void 日記を調べる() { FlowchartStart(CHECKUP_DIARY); }
    void 釜を調べる() { FlowchartStart(CHECKUP_KAMA); }
    void 薪を調べる() { FlowchartStart(CHECKUP_MAKI); }

    void SawMemo1();
    void SawMemo2();
    void SawMemo3();
    void PutInWater();
    void PutInKinoko();
    void PutInWatermelon();
    void PutInFish();
    // Completes "全ての材料を釜に入れた" once all four ingredients are in.
    void CheckTheCurrentMaterial();
    void PutInAll();
    void ChangeKamaInWater();
    // Lights the firewood; the routine is the fire taking and the brew turning into medicine,
    // which a dialogue waits for.
    Routine SetFire();
    void ChangeKamado();
    void ChangeKamaInKusuri();
    void GetKusuri();
    // Covered: PreUseKusuriProcess. A dialogue goes on once the screen is back.
    Routine UseKusuri();
    void PreUseKusuriProcess();
    // The chicken turns back into the witch (12.25 s); a dialogue waits for the end.
    Routine ChickenChange();
    void ChangeToWitch();
    void GetSuishou();
    void HeardAboutMaterialOfKazegusuri();
    // Reads the quest flags, so it stays true once the herb and the apple are used up.
    bool HaveTheKusuriMaterial() const;
    // Covered 1.5 s while the witch brews; nothing changes behind the cover.
    Routine PreGetKazegusuri();
    void GetKazegusuri();
    // Also dialogue operations, registered with the stage base's helpers: JumpChicken (the
    // chicken hops twice), ShowWitchEmotionHirameki and ShowWitchEmotionFind.

protected:
    void RegisterOperations() override;
    void Bind(MapSceneContext& ctx) override;
    void SetUp() override;

private:
    static constexpr const char* TALK_CHICKEN = "ニワトリ";
    static constexpr const char* TALK_WITCH = "魔法使い";
    static constexpr const char* CHECKUP_TANA = "薬品棚";
    static constexpr const char* CHECKUP_HONDANA = "本棚";
    static constexpr const char* CHECKUP_MEMO_1 = "メモ1";
    static constexpr const char* CHECKUP_MEMO_2 = "メモ2";
    static constexpr const char* CHECKUP_MEMO_3 = "メモ3";
    static constexpr const char* CHECKUP_DIARY = "日記";
    static constexpr const char* CHECKUP_KAMA = "釜";
    static constexpr const char* CHECKUP_MAKI = "薪";
    // The variable the blocks read to offer the cold medicine.
    static constexpr const char* HAVE_KUSURI_MATERIAL = "カゼぐすりの材料を持っているか";

    void RegisterTalks();
    void RegisterReactions();
};

} // namespace qh
