#pragma once
// The real game booted headless into the village; each test enters it again with the progress it
// needs, through the same screen fade a door uses.
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/ScriptedInput.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/render/Renderer.h"
#include "game/actors/Npc.h"
#include "game/actors/Player.h"
#include "game/core/PlayerManager.h"
#include "game/core/TransitionManager.h"
#include "game/events/CharacterPosition.h"
#include "game/events/EventManager.h"
#include "game/events/MenuDialogExtension.h"
#include "game/events/TalkManager.h"
#include "game/save/SaveDataManager.h"
#include "game/stage/Village.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qh::village_testing {

using qh::testing::FreshDataDir;
using qh::testing::TraceLog;

class VillageFixture : public ::testing::Test {
protected:
    std::string dataDir;
    std::unique_ptr<TraceLog> trace;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<ScriptedInput> input;

    void SetUp() override {
        Input::Reset();
        dataDir = FreshDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        trace = std::make_unique<TraceLog>();
        CommandLine cl;
        cl.Parse({"--headless", "--data-dir", dataDir, "--scene", Village::SCENE});
        host = std::make_unique<GameHost>(cl);
        ASSERT_TRUE(host->Boot());
        RegisterVillageScene(engine().scenes());
        input = std::make_unique<ScriptedInput>();
        input->Attach(engine());
        ASSERT_TRUE(RunUntil([] { return PlayerManager::InstanceOrNull() != nullptr; }, 5));
        PlayerManager::Instance()->SetInitialPosition(CharacterPosition::VILLAGE_INIT);
        ASSERT_TRUE(RunUntil([this] { return V() && Hero() && Hero()->IsBehavior(); }, 20))
            << "the village never started";
    }
    void TearDown() override {
        input.reset();
        host.reset();
        trace.reset();
        Input::Reset();
        std::filesystem::remove_all(dataDir);
    }

    Engine& engine() { return host->engine(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine().Frame(1.f / (float)Time::targetFrameRate());
    }
    void Seconds(double s) { Frames((int)(s * Time::targetFrameRate() + 0.5)); }
    bool RunUntil(const std::function<bool()>& cond, double limitSeconds = 30) {
        double until = Time::time() + limitSeconds;
        while (!cond()) {
            if (Time::time() > until)
                return false;
            Frames(1);
        }
        return true;
    }
    // Runs scripted player actions (one JSON object per line) to their end.
    void Play(const std::string& lines, double limitSeconds = 60) {
        auto parsed = ScriptedInput::Parse(lines, "test");
        ASSERT_TRUE(parsed.errors.empty()) << ::testing::PrintToString(parsed.errors);
        for (auto& a : parsed.actions)
            input->Add(a);
        ASSERT_TRUE(RunUntil([this] { return input->Finished(); }, limitSeconds))
            << "the input did not run out";
        ASSERT_TRUE(input->errors().empty()) << ::testing::PrintToString(input->errors());
    }

    Village* V() const { return SceneManager::Current()->FindObjectOfType<Village>(); }
    Player* Hero() const {
        auto* p = PlayerManager::InstanceOrNull();
        return p ? p->Player() : nullptr;
    }
    GameData& Progress() { return SaveDataManager::Instance()->GameData(); }

    // Leaves and enters the village again with these quests complete (on top of what is), the
    // hero handed over at `at` facing `facing`; returns once the player has control.
    void Enter(const std::vector<std::string>& quests, Vec3 at = CharacterPosition::VILLAGE_INIT,
               CharacterDirection facing = CharacterDirection::UP) {
        for (auto& q : quests)
            Progress().CompleteQuest(q);
        Handle<Village> before(V());
        PlayerManager::Instance()->SetInitialPosition(at);
        PlayerManager::Instance()->SetInitialDirection(facing);
        TransitionManager::Instance()->FadeInTransition(Village::SCENE);
        ASSERT_TRUE(RunUntil(
            [&] {
                return V() && V() != before.Get() && Hero() && Hero()->IsBehavior() &&
                       !TransitionManager::Instance()->IsFade();
            },
            20))
            << "the village did not start again";
    }

    // Answers every line with the search key and picks `choices` (0 = first option) as menus come,
    // until the player has control again.
    void TalkThrough(const std::vector<int>& choices = {}, double limitSeconds = 60) {
        AnswerUntil([this] { return Hero() && Hero()->IsBehavior() && V() && V()->IsDialogueOver(); },
                    choices, limitSeconds);
    }
    // The same, until `done` holds (checked every frame); the choices left over are returned.
    std::vector<int> AnswerUntil(const std::function<bool()>& done, std::vector<int> choices = {},
                                 double limitSeconds = 60) {
        double until = Time::time() + limitSeconds;
        while (Time::time() < until) {
            Frames(1);
            if (done())
                return choices;
            auto* menu = TalkManager::Instance()->TalkMenuDialog();
            if (menu && menu->IsShow()) {
                EXPECT_FALSE(choices.empty()) << "a menu nobody meant to answer";
                if (choices.empty())
                    return choices;
                int pick = choices.front();
                choices.erase(choices.begin());
                Play(R"({"after": 0.3, "press": "Option)" + std::to_string(pick) + R"("})");
                continue;
            }
            if (TransitionManager::Instance()->IsFade() || !TalkManager::Instance()->TalkSayDialog())
                continue;
            // Only a line waiting on screen is answered, never the HUD behind it.
            if (Hero() && Hero()->IsBehavior())
                continue;
            Play(R"({"after": 0.3, "key": "Return"})");
        }
        ADD_FAILURE() << "the conversation did not reach its point";
        return choices;
    }
    bool SaidLately(const std::string& text) const {
        auto says = trace->Named("say");
        return !says.empty() && says.back()["text"] == text;
    }
    // Walks with the controller held at `axis` until the zone `name` takes the hero in.
    void WalkInto(Vec2 axis, const std::string& zone, double timeout = 5) {
        Play(R"({"after": 0, "axis": [)" + std::to_string(axis.x) + ", " + std::to_string(axis.y) + R"(]}
{"waitFor": {"event": "search_zone", "change": "entered", "name": ")" +
             zone + R"("}, "after": 0, "timeout": )" + std::to_string(timeout) + R"(}
{"after": 0, "axis": [0, 0]})");
    }
    void PressSearch() { Play(R"({"after": 0.3, "key": "Return"})"); }

    std::vector<std::string> BlocksStarted() const {
        std::vector<std::string> out;
        for (auto& b : trace->Named("block_started"))
            out.push_back(b["name"]);
        return out;
    }
    std::vector<std::string> Said() const {
        std::vector<std::string> out;
        for (auto& e : trace->Named("say"))
            out.push_back(e["text"].get<std::string>());
        return out;
    }
    // Writes what the screen shows now into the build folder (for looking at it).
    void Screenshot(const std::string& name) {
        host->SetAlwaysDraw(true);
        Frames(2);
        std::filesystem::create_directories("village-shots");
        host->renderer().SavePng("village-shots/" + name + ".png");
        host->SetAlwaysDraw(false);
    }
};

} // namespace qh::village_testing
