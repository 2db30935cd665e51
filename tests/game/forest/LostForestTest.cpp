#include "ForestFixture.h"

#include "engine/content/MapObject.h"
#include "game/core/SceneName.h"
#include "game/events/TransitionEvent.h"
#include "game/story/LostForestFinal.h"

#include <map>
#include <set>

namespace qh::forest_testing {
namespace {

using TE = TransitionEvent;
using TP = TransitionTables::TargetPosition;

class LostForestTest : public ForestFixture {
protected:
    void RegisterScenes(SceneManager& scenes) override {
        ForestFixture::RegisterScenes(scenes);
        RegisterLostForestFinalScene(scenes);
    }
    std::vector<TE*> Exits() const {
        std::vector<TE*> out;
        for (TE* e : SceneManager::Current()->FindObjectsOfType<TE>())
            out.push_back(e);
        return out;
    }
    bool Loaded(const std::string& scene) const {
        for (auto& e : trace->Named("scene_loaded"))
            if (e["name"] == scene)
                return true;
        return false;
    }
};

const char* const kClearings[] = {SceneName::LOST_FOREST_1, SceneName::LOST_FOREST_2, SceneName::LOST_FOREST_3,
                                  SceneName::LOST_FOREST_4};

// Every road of every clearing leads to a place that exists, at a maze road end or out at the
// forest, and each clearing has its four roads.
TEST_F(LostForestTest, EveryRoadLeadsSomewhereThatExists) {
    const std::set<TP> allowed = {TP::LOST_FOREST_ENTRANCE, TP::LOST_FOREST_UP_ROAD, TP::LOST_FOREST_DOWN_ROAD,
                                  TP::LOST_FOREST_RIGHT_ROAD, TP::LOST_FOREST_LEFT_ROAD, TP::FOREST_EXIT};
    const std::set<std::string> scenes = {SceneName::LOST_FOREST_1, SceneName::LOST_FOREST_2,
                                          SceneName::LOST_FOREST_3, SceneName::LOST_FOREST_4,
                                          SceneName::LOST_FOREST_FINAL, SceneName::FOREST};
    for (const char* clearing : kClearings) {
        Enter({}, {}, CharacterPosition::LOST_FOREST_DOWN_ROAD, CharacterDirection::UP, clearing);
        ASSERT_NE(SceneManager::Current()->FindObjectOfType<LostForest>(), nullptr) << clearing;
        auto exits = Exits();
        EXPECT_EQ(exits.size(), 4u) << clearing;
        for (TE* e : exits) {
            std::string target = e->TargetSceneName();
            EXPECT_TRUE(scenes.count(target)) << clearing << " " << e->gameObject()->name() << " -> " << target;
            EXPECT_TRUE(engine().scenes().HasBuilder(target)) << target;
            EXPECT_TRUE(allowed.count(e->_targetPosition)) << clearing << " " << e->gameObject()->name();
            // A hand-over at a maze road end stands clear of every exit of the clearing it enters.
            Vec3 at = TE::GetTargetPositionValue(e->_targetPosition);
            for (TE* other : exits) {
                Vec3 p = other->transform().position();
                EXPECT_TRUE(std::abs(p.x - at.x) > 20 || std::abs(p.y - at.y) > 20)
                    << clearing << ": " << other->gameObject()->name() << " at a hand-over point";
            }
        }
    }
}

// Up, right, up, left: the signboard's way leads through the four clearings to the last one.
TEST_F(LostForestTest, TheSignboardsWayReachesTheLastClearing) {
    Enter({}, {}, CharacterPosition::LOST_FOREST_DOWN_ROAD, CharacterDirection::UP, SceneName::LOST_FOREST_1);
    const std::pair<Vec2, const char*> route[] = {{{0, 1}, SceneName::LOST_FOREST_2},
                                                  {{1, 0}, SceneName::LOST_FOREST_3},
                                                  {{0, 1}, SceneName::LOST_FOREST_4},
                                                  {{-1, 0}, SceneName::LOST_FOREST_FINAL}};
    for (auto& [axis, next] : route) {
        // From the road end one arrived at to the middle of the clearing, then along the road.
        WalkTo({0, -90});
        Play(std::string(R"({"after": 0, "axis": [)") + std::to_string(axis.x) + ", " + std::to_string(axis.y) +
             R"(]}
{"waitFor": {"event": "scene_loaded", "name": ")" + next + R"("}, "after": 0, "timeout": 10}
{"after": 0, "axis": [0, 0]})");
        if (std::string(next) == SceneName::LOST_FOREST_FINAL)
            break;
        ASSERT_TRUE(RunUntil([this] { return Hero() && Hero()->IsBehavior(); }, 10)) << next;
    }
    EXPECT_TRUE(Loaded(SceneName::LOST_FOREST_FINAL));
}

// A wrong turn in the second clearing sends the hero back to the start of the maze.
TEST_F(LostForestTest, AWrongTurnLeadsBackToTheStart) {
    Enter({}, {}, CharacterPosition::LOST_FOREST_DOWN_ROAD, CharacterDirection::UP, SceneName::LOST_FOREST_2);
    trace->events.clear();
    Play(R"({"after": 0, "axis": [0, 1]}
{"waitFor": {"event": "scene_loaded", "name": "LostForest_1"}, "after": 0, "timeout": 10}
{"after": 0, "axis": [0, 0]})");
    ASSERT_TRUE(RunUntil([this] { return Hero() && Hero()->IsBehavior(); }, 10));
    Vec3 at = Hero()->Position();
    EXPECT_NEAR(at.y, CharacterPosition::LOST_FOREST_DOWN_ROAD.y, 0.5f);
}

} // namespace
} // namespace qh::forest_testing
