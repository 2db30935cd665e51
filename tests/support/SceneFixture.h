#pragma once
// The real game booted headless straight into one scene, with a fresh data folder and scripted
// player input. A fixture names the scene, registers its builder and says where the hero starts.
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/ScriptedInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "game/actors/Player.h"
#include "game/core/PlayerManager.h"
#include "game/core/TransitionManager.h"
#include "game/events/MenuDialogExtension.h"
#include "game/events/TalkManager.h"
#include "game/save/SaveDataManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qh::testing {

class SceneFixture : public ::testing::Test {
protected:
    std::string dataDir;
    std::unique_ptr<TraceLog> trace;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<ScriptedInput> input;

    virtual std::string StartScene() const = 0;
    virtual void RegisterScenes(SceneManager& scenes) = 0;
    virtual Vec3 StartPosition() const = 0;
    // The scene is up and the player has control.
    virtual bool Started() const { return Hero() && Hero()->IsBehavior(); }
    // Runs before boot, with dataDir made (e.g. to write a save file into it).
    virtual void BeforeBoot() {}

    void SetUp() override {
        Input::Reset();
        dataDir = FreshDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        trace = std::make_unique<TraceLog>();
        BeforeBoot();
        CommandLine cl;
        cl.Parse({"--headless", "--data-dir", dataDir, "--scene", StartScene()});
        host = std::make_unique<GameHost>(cl);
        ASSERT_TRUE(host->Boot());
        RegisterScenes(engine().scenes());
        input = std::make_unique<ScriptedInput>();
        input->Attach(engine());
        // The hand-over position is read when the scene starts, frames from now.
        ASSERT_TRUE(RunUntil([] { return PlayerManager::InstanceOrNull() != nullptr; }, 5));
        PlayerManager::Instance()->SetInitialPosition(StartPosition());
        ASSERT_TRUE(RunUntil([this] { return Started(); }, 20)) << StartScene() << " never started";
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

    Player* Hero() const {
        auto* p = PlayerManager::InstanceOrNull();
        return p ? p->Player() : nullptr;
    }
    GameData& Progress() { return SaveDataManager::Instance()->GameData(); }
    std::vector<std::string> Said() const { return trace->Strings("say", "text"); }

    // Answers every line with the search key and picks `choices` (0 = first option) as menus come,
    // until `done` holds (checked every frame); the choices left over are returned.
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

    std::vector<std::string> BlocksStarted() const { return trace->Strings("block_started", "name"); }
};

} // namespace qh::testing
