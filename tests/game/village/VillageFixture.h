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
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qh::village_testing {

class VillageFixture : public qh::testing::SceneFixture {
protected:
    std::string StartScene() const override { return Village::SCENE; }
    void RegisterScenes(SceneManager& scenes) override { RegisterVillageScene(scenes); }
    Vec3 StartPosition() const override { return CharacterPosition::VILLAGE_INIT; }
    bool Started() const override { return V() && SceneFixture::Started(); }

    Village* V() const { return SceneManager::Current()->FindObjectOfType<Village>(); }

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
