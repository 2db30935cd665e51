#pragma once
// The real game booted headless into the forest; each test enters it again with the progress it
// needs, through the same screen fade a path uses, and plays it with scripted input.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/actors/Npc.h"
#include "game/core/TransitionManager.h"
#include "game/events/CharacterPosition.h"
#include "game/stage/Forest.h"
#include "game/stage/ForestKinokoTrick.h"
#include "game/stage/LostForest.h"
#include "game/stage/Village.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace qh::forest_testing {

class ForestFixture : public qh::testing::SceneFixture {
protected:
    std::string StartScene() const override { return Forest::SCENE; }
    void RegisterScenes(SceneManager& scenes) override {
        RegisterForestScenes(scenes);
        RegisterVillageScene(scenes);
    }
    Vec3 StartPosition() const override { return CharacterPosition::FOREST_EXIT; }
    bool Started() const override { return F() && SceneFixture::Started(); }

    static Forest* F() { return SceneManager::Current()->FindObjectOfType<Forest>(); }
    static ForestKinokoTrick* Trick() { return F() ? F()->Trick() : nullptr; }
    static bool Shown(const GameObject* go) { return go && go->activeSelf(); }

    // Leaves and enters `scene` again with these quests and items on top of what is, the hero
    // handed over at `at` facing `facing`; returns once the player has control.
    void Enter(const std::vector<std::string>& quests, const std::vector<std::string>& items, Vec3 at,
               CharacterDirection facing = CharacterDirection::UP, const std::string& scene = Forest::SCENE) {
        for (auto& q : quests)
            Progress().CompleteQuest(q);
        for (auto& i : items)
            Progress().AddItem(i);
        Handle<Stage> before(SceneManager::Current()->FindObjectOfType<Stage>());
        PlayerManager::Instance()->SetInitialPosition(at);
        PlayerManager::Instance()->SetInitialDirection(facing);
        TransitionManager::Instance()->FadeInTransition(scene);
        ASSERT_TRUE(RunUntil(
            [&] {
                Stage* now = SceneManager::Current()->FindObjectOfType<Stage>();
                return now && now != before.Get() && Hero() && Hero()->IsBehavior() &&
                       !TransitionManager::Instance()->IsFade();
            },
            20))
            << scene << " did not start again";
    }
    // Steers with the stick, one axis after the other, until the hero stands at `to`.
    void WalkTo(Vec2 to) {
        for (int axis = 0; axis < 2; ++axis) {
            auto off = [&] {
                Vec3 p = Hero()->Position();
                return axis == 0 ? to.x - p.x : to.y - p.y;
            };
            double until = Time::time() + 5;
            while (std::abs(off()) > 1.5f && Time::time() < until) {
                float d = off() > 0 ? 1.f : -1.f;
                float speed = std::abs(off()) < 6 ? 0.3f : 1.f;
                input->Add(ScriptedInput::Parse(R"({"after": 0, "axis": [)" +
                                                    std::to_string(axis == 0 ? d * speed : 0) + ", " +
                                                    std::to_string(axis == 1 ? d * speed : 0) + "]}",
                                                "walk")
                               .actions.front());
                Frames(1);
            }
            Play(R"({"after": 0, "axis": [0, 0]})");
        }
    }
    void TalkThrough(const std::vector<int>& choices = {}, double limitSeconds = 60) {
        AnswerUntil([this] { return Hero() && Hero()->IsBehavior() && F() && F()->IsDialogueOver(); }, choices,
                    limitSeconds);
    }
};

} // namespace qh::forest_testing
