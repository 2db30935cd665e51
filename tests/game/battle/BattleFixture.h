#pragma once
// The real game booted headless from a save with the progress a test names, in the test place;
// the battle is entered from there through a scene switch, with the banner up, as the maze's last
// exit enters it. A player then taps through the lines with the advance key.
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/ads/AdMobManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"
#include "game/events/CharacterPosition.h"
#include "game/events/PlayLink.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDataManager.h"
#include "game/story/LostForestFinal.h"
#include "support/SceneFixture.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace qh::battle_testing {

class BattleFixture : public qh::testing::SceneFixture {
protected:
    // The quests complete in the save the game boots from.
    std::vector<std::string> savedQuests;
    // The save's progress as written, to compare with what the battle leaves.
    GameData saved;

    std::string StartScene() const override { return "TestPlaceA"; }
    void RegisterScenes(SceneManager&) override {}
    Vec3 StartPosition() const override { return {0, 0, 0}; }

    void BeforeBoot() override {
        SaveDataManager::SetDataFolder(dataDir);
        SaveData& record = SaveData::Instance();
        record.GameData.Reset();
        for (auto& q : savedQuests)
            record.GameData.CompleteQuest(q);
        record.GameData.AddItem("宿のカギ");
        saved = record.GameData;
        ASSERT_TRUE(record.Save());
    }

    static LostForestFinal* Battle() { return SceneManager::Current()->FindObjectOfType<LostForestFinal>(); }
    static bool Loaded(const std::string& scene) { return SceneManager::Current()->IsLoaded(scene); }

    // When the battle's scene came, and when its start-up began to uncover it.
    double entered = -1, uncovered = -1;

    // Through the maze's last exit with the banner up; returns once the battle's start-up has
    // chosen the route and begun to uncover the clearing.
    void EnterBattle() {
        PlayLink::ShowBannerAndLiftInterface();
        Frames(2);
        ASSERT_TRUE(AdMobManager::Instance()->bannerView()) << "no banner to begin with";
        PlayerManager::Instance()->SetInitialPosition(CharacterPosition::LOST_FOREST_FINAL);
        PlayerManager::Instance()->SetInitialDirection(CharacterDirection::UP);
        TransitionManager::Instance()->FadeInTransition(SceneName::LOST_FOREST_FINAL);
        ASSERT_TRUE(RunUntil([] { return Battle() != nullptr; }, 10)) << "the battle never loaded";
        entered = TimeOf("scene_loaded", "name", SceneName::LOST_FOREST_FINAL);
        ASSERT_TRUE(RunUntil([&] { return (uncovered = TimeOf("fade", "kind", "uncover", entered)) > 0; }, 5))
            << "the battle was never uncovered";
    }

    // Presses the advance key every 0.4 s, as a player reading the lines, until `done` holds.
    bool TapUntil(const std::function<bool()>& done, double limitSeconds = 240) {
        double until = Time::time() + limitSeconds;
        while (!done()) {
            if (Time::time() > until)
                return false;
            input->Add(nlohmann::ordered_json{{"after", 0}, {"key", "Return"}}.dump());
            for (int i = 0; i < 24 && !done(); ++i)
                Frames(1);
        }
        return true;
    }

    // Blocks of the battle's dialogue in the order they started.
    std::vector<std::string> BlocksStarted() const { return trace->Strings("block_started", "name"); }
    // Every change of an HP bar as "<bar> <value>".
    std::vector<std::string> HpCourse() const {
        std::vector<std::string> out;
        for (auto& e : trace->Named("hp")) {
            double v = e["value"].get<double>();
            out.push_back(e["bar"].get<std::string>() + " " + std::to_string((int)std::lround(v)));
        }
        return out;
    }
    // The time of the first event of that name with the field's value after `from`; -1 if none.
    double TimeOf(const std::string& event, const std::string& field, const std::string& value,
                  double from = -1) const {
        for (auto& e : trace->Named(event))
            if (e.value(field, std::string()) == value && e.value("t", -1.0) > from)
                return e.value("t", -1.0);
        return -1;
    }
    bool BlockRunning(const std::string& block) const {
        LostForestFinal* b = Battle();
        return b && b->StageFlowchart->IsExecuting(block);
    }
};

} // namespace qh::battle_testing
