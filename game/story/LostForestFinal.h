#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "game/actors/CharacterDirection.h"
#include "game/actors/OnceEmotions.h"
#include "game/stage/Stage.h"

#include <string>

namespace qh {

class AfterImage;
class GameObject;
class HpSlider;
class Npc;
class SceneManager;
class Smoke;
class SunLight;

// The clearing at the end of the lost forest, where the hero meets the forest monster. The fight
// is a cut-scene: the route is fixed from the progress once, when the scene starts, and played as
// timed steps between dialogue blocks. Each block calls the next phase when its lines are read;
// three routes end with the hero's death and the church, the true one with the ending.
class LostForestFinal : public Stage {
public:
    enum class Phase { WORST = 0, BAD = 1, CURSE = 2, TRUE = 3 };

    static constexpr float HERO_MAX_HP = 50;
    static constexpr float WOLF_MAX_HP = 200;
    static constexpr float FIGHTER_MAX_HP = 75;
    // Every phase starts with this pause.
    static constexpr float PHASE_PAUSE = 0.5f;

    // --- scene references (bound from the map) ------------------------------------------------
    Handle<Npc> _hero;
    Handle<Npc> _fighter;
    Handle<Npc> _wolf;
    Handle<HpSlider> _heroHpSlider;
    Handle<HpSlider> _fighterHpSlider;
    Handle<HpSlider> _wolfHpSlider;
    Handle<AfterImage> _fighterAfterImage;
    Handle<GameObject> _heroAttack_0;
    Handle<GameObject> _fighterAttack_0;
    Handle<GameObject> _fighterAttack_1;
    Handle<GameObject> _fighterAttack_2;
    Handle<GameObject> _specialAttack;
    Handle<GameObject> _wolfAttack_0;
    Handle<GameObject> _wolfAttack_1;
    Handle<GameObject> _wolfAttack_2;
    Handle<Smoke> _smoke;
    Handle<SunLight> _sunLight;

    Phase GetPhase() const { return _phase; }
    // The route the progress leads to (the scene start fixes it with this).
    Phase DecidePhase() const;

    // --- called by the dialogue blocks --------------------------------------------------------
    void BattleStart();
    void WorstPhase_0();
    void BadPhase_0();
    void BadPhase_1();
    void BadPhase_2();
    void CursePhase_0();
    void CursePhase_1();
    void CursePhase_2();
    void TruePhase_0();
    void TruePhase_1();
    void TruePhase_2();
    void TruePhase_3();
    void TruePhase_4();
    void TruePhase_5();
    void TruePhase_6();
    void TruePhase_7();
    void HideSmoke();
    void ShowSunLight();
    void ShowWolfEmotionFind();
    void ShowWolfEmotionAnger();
    void ShowFighterEmotionFind();
    void ShowFighterEmotionBikkuri();
    void ShowFighterEmotionDots();
    void ShowHeroEmotionFind();

    // --- the attacks, shared by the routes; each ends when its last wait is over ---------------
    Routine BossAttackToHero(Handle<GameObject> effect, std::string se, float damage);
    Routine BossAttackToFighter(Handle<GameObject> effect, std::string se, float damage);
    Routine BossSpecialAttackToHero(Handle<GameObject> effect, std::string se, float damage);
    Routine HeroAttack(Handle<GameObject> effect, std::string se, float damage);
    Routine FighterAttack(Handle<GameObject> effect, std::string se, float damage);
    Routine HeroCurse();

protected:
    void RegisterOperations() override;
    void Bind(MapSceneContext& ctx) override;
    Routine StartUp() override;

private:
    static constexpr const char* TALK_WOLF_0 = "ボス 会話 0";
    static constexpr const char* DEATH = "死亡";
    static constexpr const char* WORST_PHASE_0 = "ワーストエンド 0";
    static constexpr const char* BAD_PHASE_0 = "バッドエンド 0";
    static constexpr const char* BAD_PHASE_1 = "バッドエンド 1";
    static constexpr const char* BAD_PHASE_2 = "バッドエンド 2";
    static constexpr const char* BAD_PHASE_3 = "バッドエンド 3";
    static constexpr const char* CURSE_PHASE_0 = "呪いエンド 0";
    static constexpr const char* CURSE_PHASE_1 = "呪いエンド 1";
    static constexpr const char* CURSE_PHASE_2 = "呪いエンド 2";
    static constexpr const char* CURSE_PHASE_3 = "呪いエンド 3";
    static constexpr const char* TRUE_PHASE_0 = "トゥルーエンド 0";
    static constexpr const char* TRUE_PHASE_1 = "トゥルーエンド 1";
    static constexpr const char* TRUE_PHASE_2 = "トゥルーエンド 2";
    static constexpr const char* TRUE_PHASE_3 = "トゥルーエンド 3";
    static constexpr const char* TRUE_PHASE_4 = "トゥルーエンド 4";
    static constexpr const char* TRUE_PHASE_5 = "トゥルーエンド 5";
    static constexpr const char* TRUE_PHASE_6 = "トゥルーエンド 6";
    static constexpr const char* TRUE_PHASE_7 = "トゥルーエンド 7";
    static constexpr const char* TRUE_PHASE_8 = "トゥルーエンド 8";

    // Starts a block for the rest of the scene: control never goes back to the player.
    void StartBlock(const char* block);

    Routine EventStart();
    Routine BattleStartRoutine();
    Routine WorstPhase_0Routine();
    Routine WolfThenHero(Handle<GameObject> wolfEffect, const char* wolfSe, float wolfDamage, const char* block);
    Routine WolfThenCurse(Handle<GameObject> wolfEffect, const char* wolfSe, float wolfDamage, const char* block);
    Routine FinishingClaw();
    Routine HeroDeath();
    Routine TruePhase_2Routine();
    Routine TruePhase_3Routine();
    Routine TruePhase_4Routine();
    Routine TruePhase_5Routine();
    Routine TruePhase_6Routine();
    Routine TruePhase_7Routine();

    // One blow: the attacker lunges by `lunge`, hops, the effect and sound land on the target, the
    // target shakes and blinks and loses `damage`, and the attacker steps back.
    Routine Strike(Handle<Npc> attacker, Handle<Npc> target, Handle<HpSlider> bar, Vec3 lunge,
                   Handle<GameObject> effect, std::string se, float damage);
    static void MoveBy(Npc* who, Vec3 by, float duration, Ease ease = Ease::Linear);
    static void MoveToX(Npc* who, float x, float duration);
    static void Face(Npc* who, CharacterDirection direction, bool walking);
    static void Emote(Npc* who, OnceEmotions::Type type);
    static void PlayEffect(GameObject* effect, Npc* at);
    static void PlaySE(const std::string& name);
    static void Decrease(HpSlider* bar, float damage);

    Phase _phase = Phase::WORST;
};

// Makes the scene "LostForestFinal" loadable by name.
void RegisterLostForestFinalScene(SceneManager& scenes);

} // namespace qh
