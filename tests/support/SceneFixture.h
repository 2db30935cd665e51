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

    void SetUp() override {
        Input::Reset();
        dataDir = FreshDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        trace = std::make_unique<TraceLog>();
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
};

} // namespace qh::testing
