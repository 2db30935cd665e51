#pragma once
// The real game booted headless to the title screen, played by taps and keys through the same
// scripted input the demos use: a finger goes down and up on a button's centre, keys are typed.
// A saved game can be put in the data folder before boot.
#include "app/Demo.h"
#include "app/ScriptedInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/actors/Player.h"
#include "game/core/PlayerManager.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"
#include "game/input/ButtonPresser.h"
#include "game/save/QuestName.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDataManager.h"
#include "game/stage/Stage.h"
#include "game/ui/TitleSceneManager.h"
#include "support/GameFixture.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qh::title_testing {

class TitleFixture : public qh::testing::GameFixture {
protected:
    std::unique_ptr<ScriptedInput> input;
    std::vector<std::string> logErrors;
    int logSink = 0;

    // What the save file holds before boot; nothing by default (a fresh install).
    std::function<void(SaveData&)> savedGame;
    // A scripted input file played from the boot on (a demo), before the title shows.
    std::string scriptFromBoot;
    // False for a game started in a development scene: the set-up does not wait for the title.
    virtual bool BootsToTitle() const { return true; }

    void BeforeBoot() override {
        if (!savedGame)
            return;
        SaveDataManager::SetDataFolder(dataDir);
        SaveData& record = SaveData::Instance();
        savedGame(record);
        ASSERT_TRUE(record.Save());
    }

    void SetUp() override {
        Input::Reset();
        logSink = Log::AddSink([this](LogLevel level, std::string_view msg) {
            if (level == LogLevel::Error)
                logErrors.emplace_back(msg);
        });
        GameFixture::SetUp();
        input = std::make_unique<ScriptedInput>();
        input->Attach(engine());
        if (!scriptFromBoot.empty())
            ASSERT_TRUE(input->LoadFile(scriptFromBoot)) << scriptFromBoot;
        if (BootsToTitle())
            ASSERT_TRUE(RunUntil([] { return Title() && Title()->IsStarted(); }, 20))
                << "the title never showed";
    }
    void TearDown() override {
        input.reset();
        GameFixture::TearDown();
        Log::RemoveSink(logSink);
        Input::Reset();
    }

    // A script file played from the boot on, in a development run when its header asks for one.
    void PlayScriptFromBoot(const std::string& path) {
        scriptFromBoot = path;
        developmentRun = !path.empty() && Demo::AsksForDevelopmentRun(path);
    }
    // A shipped demo, the same way.
    void PlayDemoFromBoot(const std::string& name) { PlayScriptFromBoot(Demo::PathOf(name).value_or("")); }
    // Plays until the script has run out or quit, for at most `limitSeconds` of game time.
    void PlayScriptToItsEnd(double limitSeconds) {
        RunUntil([this] { return input->Finished() || engine().QuitRequested(); }, limitSeconds);
    }

    static TitleSceneManager* Title() {
        return SceneManager::Current()->FindObjectOfType<TitleSceneManager>();
    }
    static bool Loaded(const std::string& scene) { return SceneManager::Current()->IsLoaded(scene); }
    static GameData& Progress() { return SaveDataManager::Instance()->GameData(); }
    static GameObject* Shown(const std::string& path) {
        for (GameObject* go : ButtonPresser::FindAll(path))
            if (go->activeInHierarchy())
                return go;
        return nullptr;
    }
    static Player* Hero() {
        auto* players = PlayerManager::InstanceOrNull();
        return players ? players->Player() : nullptr;
    }
    static Stage* CurrentStage() { return SceneManager::Current()->FindObjectOfType<Stage>(); }

    // A finger down on the object's centre and up again a few frames later, as a player taps.
    void Tap(const std::string& path) {
        input->Add(nlohmann::ordered_json{{"after", 0}, {"pointer", "down"}, {"on", path}}.dump());
        input->Add(nlohmann::ordered_json{{"after", 0.05}, {"pointer", "up"}, {"on", path}}.dump());
        RunUntil([this] { return input->Finished(); }, 2);
        Frames(2);
    }
    void PressKey(const std::string& key) {
        input->Add(nlohmann::ordered_json{{"after", 0}, {"key", key}}.dump());
        Frames(2);
    }
    // Types into the focused field key by key.
    void Type(const std::string& keys) {
        for (char c : keys)
            PressKey(std::string(1, c));
    }
    // Taps through dialogue lines with the advance key until `cond` holds.
    bool ReadUntil(const std::function<bool()>& cond, double limit = 120) {
        double until = Time::time() + limit;
        while (!cond()) {
            if (Time::time() > until)
                return false;
            PressKey("Return");
            Seconds(0.25);
        }
        return true;
    }

    size_t Count(const std::string& event, const std::string& field, const std::string& value) const {
        size_t n = 0;
        for (auto& e : trace->Named(event))
            if (e.value(field, std::string()) == value)
                ++n;
        return n;
    }
    // The time of the first trace event with the field's value; negative when there is none.
    double TimeOf(const std::string& event, const std::string& field, const std::string& value) const {
        for (auto& e : trace->Named(event))
            if (e.value(field, std::string()) == value)
                return e.value("t", -1.0);
        return -1;
    }
    bool LoggedError(const std::string& part) const {
        for (auto& e : logErrors)
            if (e.find(part) != std::string::npos)
                return true;
        return false;
    }
};

} // namespace qh::title_testing
