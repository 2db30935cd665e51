#pragma once
// The real game booted headless straight into a test place, with a fresh data folder.
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/ScriptedInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "game/actors/Player.h"
#include "game/core/PlayerManager.h"
#include "game/core/TransitionManager.h"
#include "game/events/EventManager.h"
#include "game/events/MenuDialogExtension.h"
#include "game/events/SayDialogExtension.h"
#include "game/events/SearchEvent.h"
#include "game/events/TalkManager.h"
#include "game/save/SaveDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/TestPlaceScenes.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace qh::stage_testing {

using qh::testing::FreshDataDir;
using qh::testing::TraceLog;

class StageFixture : public ::testing::Test {
protected:
    std::string dataDir;
    std::unique_ptr<TraceLog> trace;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<ScriptedInput> input;

    virtual std::string StartScene() const { return "TestPlaceA"; }
    virtual Vec3 StartPosition() const { return {0, 0, 0}; }

    void SetUp() override {
        Input::Reset();
        dataDir = FreshDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        trace = std::make_unique<TraceLog>();
        CommandLine cl;
        cl.Parse({"--headless", "--data-dir", dataDir, "--scene", StartScene()});
        host = std::make_unique<GameHost>(cl);
        ASSERT_TRUE(host->Boot());
        RegisterTestPlaceScenes(engine().scenes());
        input = std::make_unique<ScriptedInput>();
        input->Attach(engine());
        // The hand-over position is read when the place starts, frames from now.
        ASSERT_TRUE(RunUntil([] { return PlayerManager::InstanceOrNull() != nullptr; }, 5));
        PlayerManager::Instance()->SetInitialPosition(StartPosition());
        ASSERT_TRUE(RunUntil([this] { return Hero() && Hero()->IsBehavior(); }, 20))
            << "the place never started";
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
    // Runs the scripted actions (one JSON object per line) to their end.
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
    Stage* CurrentStage() const { return SceneManager::Current()->FindObjectOfType<Stage>(); }
    SayDialogExtension& Say() { return *TalkManager::Instance()->TalkSayDialog(); }
    MenuDialogExtension& Menu() { return *TalkManager::Instance()->TalkMenuDialog(); }
    GameData& Progress() { return SaveDataManager::Instance()->GameData(); }
    std::vector<std::string> Said() const {
        std::vector<std::string> out;
        for (auto& e : trace->Named("say"))
            out.push_back(e["text"].get<std::string>());
        return out;
    }
};

} // namespace qh::stage_testing
