/*
 * Drives a stage's script calls in a booted TestPlaceA: dialogues, quests, items, named
 * operations, effect routines, the camera's start and a scene load that must fail. A test
 * typically calls the place, steps the game with Frames or Seconds, then compares the hero, the
 * windows and the saved progress with the events in the trace. The stepping is part of what is
 * checked, since control, sounds and effects may change a frame after the call. Block names,
 * option order and spoken lines come from the test place's dialogue, so a change there must be
 * matched here.
 */
#include "StageFixture.h"

#include "engine/content/MapSceneBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/actors/Npc.h"
#include "game/actors/OnceEmotions.h"
#include "game/stage/EffectName.h"
#include "game/stage/TestPlaceA.h"
#include "game/stage/TestPlaceB.h"
#include "game/ui/UIManager.h"

#include <fstream>

namespace qh::stage_testing {
namespace {

class StageTest : public StageFixture {
protected:
    TestPlaceA& Place() { return *SceneManager::Current()->FindObjectOfType<TestPlaceA>(); }
    // Shown is judged by whether the group takes clicks, not by its alpha, so a fade doesn't blur
    // the answer.
    bool HeaderShown() { return UIManager::Instance()->headerCanvasGroup()->blocksRaycasts; }
    bool FooterShown() { return UIManager::Instance()->footerCanvasGroup()->blocksRaycasts; }
    // Answers lines until the dialogue waits on a menu or has ended (at most `lines` lines).
    void ReadLines(int lines = 20) {
        for (int i = 0; i < lines && Say().IsWaitingForInput(); ++i) {
            Say().Advance(); // completes the typing
            Say().Advance(); // goes on
            // The next line or menu needs a frame to come up before the loop asks again whether a
            // line is waiting.
            Frames(1);
        }
    }
};

TEST_F(StageTest, ADialogueWithDefaultFlagsGivesControlBackTheFrameAfterItEnds) {
    Place().FlowchartStart("花畑");
    // Checked before a frame has run: the start itself must take control from the hero and hide
    // the bars.
    EXPECT_FALSE(Hero()->IsBehavior());
    EXPECT_TRUE(Hero()->Body2D()->IsSleeping());
    EXPECT_TRUE(EventManager::Instance()->IsDuringEvent());
    EXPECT_FALSE(HeaderShown());
    EXPECT_FALSE(FooterShown());
    EXPECT_EQ(Place().GetState(), Stage::State::TALK);
    Frames(1);
    ASSERT_TRUE(Say().IsWaitingForInput());
    Say().Advance();
    Say().Advance();
    EXPECT_FALSE(Hero()->IsBehavior()) << "given back on the next frame";
    Frames(1);
    EXPECT_TRUE(Hero()->IsBehavior());
    EXPECT_FALSE(Hero()->Body2D()->IsSleeping());
    EXPECT_FALSE(EventManager::Instance()->IsDuringEvent());
    EXPECT_TRUE(HeaderShown());
    EXPECT_TRUE(FooterShown());
    EXPECT_FALSE(Hero()->WasActivateAfterEvent());
    EXPECT_FALSE(Say().gameObject()->activeSelf()) << "the window goes with the dialogue";
    EXPECT_EQ(trace->Count("block_started"), 1u);
    EXPECT_EQ(trace->Named("block_finished").back()["name"], "花畑");
}

TEST_F(StageTest, WithActivateFalseTheScriptGivesControlBackItself) {
    // The second argument is the activate flag: false leaves the hand-back to the caller.
    Place().FlowchartStart("花畑", false);
    Frames(1);
    ReadLines();
    // Extra frames, so that a late hand-back would show up in the checks below.
    Frames(5);
    // The stage's state and the hero's control are separate: the talk is over, yet the hero stays
    // held.
    EXPECT_EQ(Place().GetState(), Stage::State::IDLE);
    EXPECT_FALSE(Hero()->IsBehavior());
    EXPECT_TRUE(EventManager::Instance()->IsDuringEvent());
    EXPECT_FALSE(HeaderShown());
    Place().GameStart();
    // The event flag is cleared on its own line, beside GameStart, as the script would have to do.
    EventManager::Instance()->SetIsDuringEvent(false);
    EXPECT_TRUE(Hero()->IsBehavior());
}

TEST_F(StageTest, AMenuKeepsTheDialogueGoingUntilTheChosenBranchEnds) {
    Place().FlowchartStart("村人");
    Frames(1);
    ReadLines();
    ASSERT_TRUE(Menu().IsShow());
    EXPECT_EQ(Said().back(), "何か聞きたいことはある？");
    // An open menu has no line waiting, which must not be taken for the end of the dialogue
    // however long the player thinks.
    Frames(30);
    EXPECT_EQ(Place().GetState(), Stage::State::TALK);
    EXPECT_FALSE(Hero()->IsBehavior());
    // "なんでもない" ends the block that has jumps in its other options: still the end.
    ASSERT_TRUE(Menu().ShownButtons()[2]->Click());
    EXPECT_FALSE(Menu().IsShow());
    Frames(1);
    ReadLines();
    EXPECT_EQ(Said().back(), "そう。気をつけてね。");
    Frames(1);
    EXPECT_TRUE(Hero()->IsBehavior());
    EXPECT_TRUE(Progress().HasCompletedQuest(TestPlaceA::QUEST_TALKED));
}

TEST_F(StageTest, AnOptionThatJumpsRunsItsBlockAndTheQuestAndItemAreSaved) {
    Place().FlowchartStart("村人");
    Frames(1);
    ReadLines();
    // Index 1 is the second option, the one that jumps to another block; the test above takes
    // index 2.
    ASSERT_TRUE(Menu().ShownButtons()[1]->Click()); // りんごをちょうだい
    Frames(1);
    ReadLines();
    Frames(1);
    EXPECT_TRUE(Progress().HasItem("りんご"));
    EXPECT_EQ(trace->Named("item_added").back()["name"], "りんご");
    EXPECT_EQ(trace->Named("quest_completed").back()["key"], TestPlaceA::QUEST_TALKED);
    // One save for the item and one for the quest, so two is the least.
    EXPECT_GE(trace->Count("save_written"), 2u);
    EXPECT_TRUE(Place().StageFlowchart->GetBooleanVariable(TestPlaceA::QUEST_TALKED));
    // Completed again (as a talk may do each time): still done and saved, traced only the once.
    size_t saves = trace->Count("save_written");
    Place().CompleteQuest(TestPlaceA::QUEST_TALKED);
    EXPECT_TRUE(Progress().HasCompletedQuest(TestPlaceA::QUEST_TALKED));
    EXPECT_EQ(trace->Count("quest_completed"), 1u);
    // Completing a finished quest still writes the save, so the count goes up by one while
    // quest_completed stays at 1.
    EXPECT_EQ(trace->Count("save_written"), saves + 1);

    // The second talk takes the other branch of the if and says so.
    Place().FlowchartStart("村人");
    Frames(1);
    ReadLines();
    EXPECT_NE(std::find(Said().begin(), Said().end(), "あら、また会ったわね。"), Said().end());
    // The counter lives in the stage's flowchart and outlasts a talk: two talks leave it at 2.
    EXPECT_EQ(Place().StageFlowchart->GetIntegerVariable("あいさつの回数"), 2);
}

TEST_F(StageTest, GetItemWithoutStagingAddsSavesAndClearsTheNearbyEvent) {
    auto* events = EventManager::Instance();
    auto* zone = SceneManager::Current()->Find("Sign")->GetComponent<SearchEvent>();
    // Made the near event by hand, so that the item call has something to clear.
    events->SetSearchEvent(zone);
    size_t saves = trace->Count("save_written");
    Place().GetItem("やくそう", false);
    EXPECT_TRUE(Progress().HasItem("やくそう"));
    EXPECT_EQ(trace->Count("save_written"), saves + 1);
    EXPECT_EQ(events->NearSearchEvent(), nullptr);
    // The zone is merely forgotten as the nearest one; it stays switched on and can be searched
    // again.
    EXPECT_TRUE(zone->IsBehavior());
    Frames(2); // effects start on the next frame
    EXPECT_FALSE(Hero()->OnceEmotions()->Balloon(OnceEmotions::Type::Find)->activeSelf());
    for (auto& se : trace->Named("se"))
        EXPECT_NE(se["name"], "system_item_get");

    // Staging is the default, so the same call without false must bring the Find balloon and the
    // item sound.
    Place().GetItem("マッチ");
    Frames(2);
    EXPECT_TRUE(Hero()->OnceEmotions()->Balloon(OnceEmotions::Type::Find)->activeSelf());
    ASSERT_FALSE(trace->Named("se").empty());
    EXPECT_EQ(trace->Named("se").back()["name"], "system_item_get");

    Place().RemoveItem("やくそう");
    EXPECT_FALSE(Progress().HasItem("やくそう"));
    ASSERT_EQ(trace->Count("item_removed"), 1u);
    EXPECT_EQ(trace->Named("item_removed").back()["name"], "やくそう");
}

TEST_F(StageTest, TheHerosReactionsTurnItWithoutChangingItsFacing) {
    CharacterDirection before = Hero()->Direction();
    Place().PlayerChangeDirectionLeft();
    // The turn is just an animation; Direction is compared below with the value taken before it.
    EXPECT_TRUE(Hero()->SimpleAnimation()->IsPlaying("IdleLeft"));
    EXPECT_EQ(Hero()->Direction(), before);
    EXPECT_TRUE(Place().InvokeOperation("JumpPlayer"));
    EXPECT_EQ(Hero()->JumpCount(), 1);
    // An unknown name is answered with false, so a caller can tell a missing operation from one
    // that ran.
    EXPECT_FALSE(Place().InvokeOperation("空を飛ぶ"));
    EXPECT_EQ(Stage::GetEffectSoundName(EffectName::SLASH), "effect_punch");
    EXPECT_EQ(Stage::GetEffectSoundName("Templates/Effects/MagicRockEffect"), "effect_magic_rock");
}

// The villager is bound from the map after the scene's operations are registered: the balloon
// and hop operations must reach the figure bound later, not the empty field of registering time.
TEST_F(StageTest, AVillagersBalloonAndHopOperationsReachTheFigureBoundFromTheMap) {
    Npc* villager = Place().Villager();
    ASSERT_NE(villager, nullptr);
    struct Case {
        const char* operation;
        const char* balloon;
    };
    for (Case c : {Case{"ShowVillagerEmotionHeart", "Heart"}, Case{"ShowVillagerEmotionOnpu", "Onpu"}}) {
        size_t before = trace->Count("balloon");
        ASSERT_TRUE(Place().InvokeOperation(c.operation)) << c.operation;
        ASSERT_EQ(trace->Count("balloon"), before + 1) << c.operation;
        EXPECT_EQ(trace->Named("balloon").back()["type"], c.balloon);
        EXPECT_EQ(trace->Named("balloon").back()["owner"], villager->gameObject()->name());
        // Either balloon will do here, because the trace checks above have already pinned the
        // exact type and owner.
        EXPECT_TRUE(villager->OnceEmotions()->Balloon(OnceEmotions::Type::Heart)->activeSelf() ||
                    villager->OnceEmotions()->Balloon(OnceEmotions::Type::Onpu)->activeSelf());
    }
    EXPECT_FALSE(Place().HasOperation("ShowVillagerEmotionAnger")) << "only the types asked for";
    ASSERT_TRUE(Place().InvokeOperation("JumpVillager"));
    EXPECT_EQ(villager->JumpCount(), 1);
    EXPECT_EQ(Hero()->JumpCount(), 0) << "the villager hops, not the hero";

    // From the dialogue, as a command of its block.
    size_t before = trace->Count("balloon");
    Place().FlowchartStart("あいさつ");
    // The block's command runs on the frame after the start, unlike a direct InvokeOperation,
    // which is traced at once.
    Frames(1);
    ASSERT_EQ(trace->Count("balloon"), before + 1);
    EXPECT_EQ(trace->Named("balloon").back()["type"], "Onpu");
}

TEST_F(StageTest, AGraveFallsOntoItsTargetAndBecomesSolid) {
    GameObject* target = SceneManager::Current()->Find("Villager");
    Vec3 at = target->transform().position();
    RoutineHandle fall = Place().StartCoroutine(Place().FallGrave(target));
    Frames(1);
    GameObject* grave = Place().ObjectsRoot()->FindChild("Grave");
    ASSERT_NE(grave, nullptr);
    EXPECT_GT(grave->transform().position().y, at.y + 100) << "starts above the target";
    // No collision in the air: the box is switched on when the grave has landed.
    EXPECT_FALSE(grave->GetComponent<BoxCollider2D>()->enabled());
    Seconds(0.3);
    EXPECT_NEAR(grave->transform().position().y, at.y, 0.01f);
    EXPECT_TRUE(grave->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_FLOAT_EQ(grave->GetComponent<SpriteRenderer>()->alpha(), 1.f);
    EXPECT_FALSE(fall.IsDone()) << "the routine lasts 1.5 s";
    // With the 0.3 s above this makes 1.6 s, just past the routine's 1.5 s.
    Seconds(1.3);
    EXPECT_TRUE(fall.IsDone());
    ASSERT_FALSE(trace->Named("se").empty());
    // The whole trace is searched, not its last entry, so another sound played later doesn't break
    // the test.
    bool fell = false;
    for (auto& se : trace->Named("se"))
        fell = fell || se["name"] == "effect_fall_grave";
    EXPECT_TRUE(fell);
}

TEST_F(StageTest, AnAttackPlaysItsEffectAndSoundAndClearsUp) {
    GameObject* target = SceneManager::Current()->Find("Villager");
    RoutineHandle attack = Place().StartCoroutine(Place().Attack(target, EffectName::SLASH));
    Frames(1);
    EXPECT_NE(Place().EffectsRoot()->FindChild(EffectName::SLASH), nullptr);
    // The limit turns an attack that never ends into a failure instead of a hang.
    ASSERT_TRUE(RunUntil([&attack] { return attack.IsDone(); }, 5));
    // The effect object may need one more frame to leave the root after the routine is done.
    Frames(1);
    EXPECT_EQ(Place().EffectsRoot()->FindChild(EffectName::SLASH), nullptr);
    bool punched = false;
    for (auto& se : trace->Named("se"))
        punched = punched || se["name"] == "effect_punch";
    EXPECT_TRUE(punched) << "the slash sounds like a punch";
}

TEST_F(StageTest, DeathFadesTheCharacterAndHidesIt) {
    Character* villager = Place().Villager();
    RoutineHandle death = Place().StartCoroutine(Place().Death(villager));
    // Two looks bracket the fade: at 0.25 s the villager is still there, at 0.25 + 0.35 = 0.6 s
    // the routine is done and the object inactive.
    Seconds(0.25);
    EXPECT_TRUE(villager->gameObject()->activeSelf());
    Seconds(0.35);
    EXPECT_TRUE(death.IsDone());
    EXPECT_FALSE(villager->gameObject()->activeSelf());
}

// Inherits the helpers of StageTest but boots with the hero off centre, so a camera left at the
// origin can't pass for one that found him.
class StageAwayFromTheOrigin : public StageTest {
protected:
    Vec3 StartPosition() const override { return {40, -20, 0}; }
};

// TestPlaceA is 320 x 224: wider than the view, so the camera stands over the hero, and lower, so
// it sits in the room's middle height.
TEST_F(StageAwayFromTheOrigin, WithoutACameraMarkerTheCameraStartsOnTheHero) {
    EXPECT_NEAR(Hero()->Position().x, 40, 0.5f);
    EXPECT_NEAR(Hero()->Position().y, -20, 0.5f);
    Vec3 cam = Camera::main()->transform().position();
    EXPECT_NEAR(cam.x, 40, 0.5f);
    EXPECT_NEAR(cam.y, 0, 0.5f);
    EXPECT_FLOAT_EQ(cam.z, -10);
}

// A scene whose dialogue has a syntax error does not load, and the log says where and why.
TEST_F(StageTest, ADialogueWithASyntaxErrorFailsTheSceneLoadWithItsMessage) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(dataDir) / "content";
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "dialogue");
    // Map and dialogue share the stem Broken, which is also the scene name loaded below; the map
    // itself is a sound copy, so the dialogue is the one thing wrong.
    fs::copy_file(fs::path(QH_CONTENT_DIR) / "scenes" / "TestPlaceB.tmj", root / "scenes" / "Broken.tmj");
    // The if is still open when === closes the node. The stream is a temporary, so the file is
    // flushed and closed at the end of this statement, before the load reads it.
    std::ofstream(root / "dialogue" / "Broken.yarn") << "title: 案内板\n---\n<<if $x>>\n壊れている。\n===\n";
    auto roots = Resources::Roots();
    // The test's folder goes in front and the usual roots stay behind it, so the other content the
    // scene needs is still found.
    std::vector<std::string> withTest{root.string()};
    withTest.insert(withTest.end(), roots.begin(), roots.end());
    Resources::SetRoots(withTest);
    std::vector<std::string> errors;
    // The sink holds a reference to the local errors, so it must be removed before this test
    // returns.
    int sink = Log::AddSink([&errors](LogLevel level, std::string_view msg) {
        if (level == LogLevel::Error)
            errors.emplace_back(msg);
    });
    // Registers TestPlaceB's script under the new name; without it the load would fail for want of
    // a builder, not for the dialogue.
    Stage::RegisterScene<TestPlaceB>(engine().scenes(), "Broken");
    Scene* scene = engine().scenes().LoadSceneNow("Broken");
    Log::RemoveSink(sink);
    // The roots belong to Resources, not to the fixture: left changed, they would reach the tests
    // that run later.
    Resources::SetRoots(roots);
    EXPECT_EQ(scene, nullptr);
    std::string all;
    for (auto& e : errors)
        all += e + "\n";
    // The colon after the file name asks for a place in the dialogue, not just a mention of it;
    // the checks below want the missing endif and the map's name too.
    EXPECT_NE(all.find("Broken.yarn:"), std::string::npos) << all;
    EXPECT_NE(all.find("endif"), std::string::npos) << all;
    EXPECT_NE(all.find("Broken.tmj"), std::string::npos) << all;
}

} // namespace
} // namespace qh::stage_testing
