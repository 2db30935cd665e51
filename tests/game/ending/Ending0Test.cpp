// The village's celebration as a player who only reads on sees it: the tour waits for the covered
// screen, and the children and the chief keep out of sight until their moment.
#include "EndingFixture.h"
#include "game/events/EventManager.h"
#include "game/story/Ending_0.h"

#include <cmath>

namespace qh::ending_testing {
namespace {

using CP = CharacterPosition;

class Ending0Test : public EndingFixture {
protected:
    Ending0Test() : EndingFixture(SceneName::ENDING_0, CP::ENDING_0_INIT, CharacterDirection::DOWN) {}
    static Ending_0* Village() { return StageAs<Ending_0>(); }
    static Vec3 Point(const Handle<GameObject>& marker) { return marker->transform().position(); }
    // The time of the last trace event with the field's value; negative when there is none.
    double LastTimeOf(const std::string& event, const std::string& field, const std::string& value) const {
        double t = -1;
        for (auto& e : trace->Named(event))
            if (e.value(field, std::string()) == value)
                t = e.value("t", -1.0);
        return t;
    }
};

TEST_F(Ending0Test, TheTourWaitsForTheCoverAndEveryoneKeepsOutOfSightUntilTheirTurn) {
    Ending_0* v = Village();
    ASSERT_NE(v, nullptr);
    Npc* chief = v->_chief.Get();
    std::vector<Npc*> children{v->_girl_0.Get(), v->_boy_0.Get(), v->_girl_1.Get()};

    // The first talk starts where the start pan ended, with the chief, the hero and the children
    // out of sight.
    ASSERT_TRUE(RunUntil([&] { return trace->Count("hero_placed") > 0; }, 5));
    Frames(2);
    float seen = 0;
    ASSERT_TRUE(RunUntil([&] {
        seen = std::max(seen, Alpha(chief));
        return Started(Ending_0::CHART_0);
    }, 15));
    EXPECT_EQ(seen, 0.f) << "the chief was never seen before his door opened";
    Vec3 from = Point(v->_cameraPosition_0), drift = Point(v->_cameraPosition_0_1), tour = Point(v->_cameraPosition_1);
    EXPECT_NEAR(CameraAt().y, from.y, 0.5f);
    EXPECT_EQ(Alpha(chief), 0.f);
    EXPECT_FALSE(v->_hero->gameObject()->activeSelf());
    for (Npc* child : children)
        EXPECT_FALSE(child->gameObject()->activeSelf());

    // Read the nun and the priest's talk until its end covers the screen.
    size_t covers = Count("fade", "kind", "cover");
    ASSERT_TRUE(ReadUntil([&] { return Count("fade", "kind", "cover") > covers; }));
    EXPECT_TRUE(Started(Ending_0::CHART_0));
    double phase1 = LastTimeOf("fade", "kind", "cover");

    // The camera drifts and the cover comes down at the same time.
    RunTo(phase1, 1.5);
    EXPECT_TRUE(CameraController::Instance()->IsMove());
    EXPECT_LT(CameraAt().y, from.y - 20);
    EXPECT_GT(CameraAt().y, drift.y + 20);
    float cover = TransitionManager::Instance()->CoverAlpha();
    EXPECT_GT(cover, 0.3f);
    EXPECT_LT(cover, 0.7f);

    // Only once the screen is black (3 s) and has stayed so (0.5 s) does the tour begin.
    RunTo(phase1, 3.4);
    EXPECT_NEAR(TransitionManager::Instance()->CoverAlpha(), 1.f, 0.001f);
    EXPECT_GT(std::fabs(CameraAt().y - tour.y), 100.f) << "the camera is not on the square yet";
    ASSERT_TRUE(RunUntil([&] { return std::fabs(CameraAt().x - tour.x) < 0.01f && std::fabs(CameraAt().y - tour.y) < 1.f; }, 1));
    double tourStart = Time::time();
    EXPECT_NEAR(tourStart - phase1, 3.5, 0.05);

    // The dealer jumps 1.5 s into the tour, the thief 1.5 s after him.
    int dealer = v->_yamishounin->JumpCount(), thief = v->_touzoku->JumpCount();
    RunTo(tourStart, 1.4);
    EXPECT_EQ(v->_yamishounin->JumpCount(), dealer);
    RunTo(tourStart, 1.6);
    EXPECT_GT(v->_yamishounin->JumpCount(), dealer);
    EXPECT_EQ(v->_touzoku->JumpCount(), thief);
    RunTo(tourStart, 3.1);
    EXPECT_GT(v->_touzoku->JumpCount(), thief);

    // The children stay hidden until 13 s, and are shown where they stand as they start to run.
    RunTo(tourStart, 12.95);
    std::vector<float> startX;
    for (Npc* child : children) {
        EXPECT_FALSE(child->gameObject()->activeSelf()) << child->gameObject()->name();
        startX.push_back(child->Position().x);
    }
    RunTo(tourStart, 13.05);
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_TRUE(children[i]->gameObject()->activeSelf()) << children[i]->gameObject()->name();
        EXPECT_NEAR(children[i]->Position().x, startX[i], 10.f) << "shown at the start of the run";
    }
    RunTo(tourStart, 14);
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_LT(children[i]->Position().x, startX[i] - 50) << "running towards the street";

    // The chief stays invisible until he steps out, 1.5 s after his door opens.
    ASSERT_TRUE(RunUntil([&] { return Alpha(chief) > 0.f; }, 20));
    double opened = LastTimeOf("se", "name", "system_open_wood_door1");
    ASSERT_GT(opened, tourStart);
    EXPECT_NEAR(Time::time() - opened, 1.5, 0.05);
    EXPECT_FALSE(v->_hero->gameObject()->activeSelf()) << "the hero comes only when called";
    ASSERT_TRUE(RunUntil([&] { return Alpha(chief) >= 1.f; }, 2));
    EXPECT_LT(chief->Position().y, 172.f) << "stepping out of his door";
    ASSERT_TRUE(RunUntil([&] { return Started(Ending_0::CHART_1); }, 30));
    EXPECT_NEAR(chief->Position().x, Ending_0::CHIEF_MEET_X, 0.01f);
    EXPECT_NEAR(v->_hero->Position().y, Ending_0::HERO_MEET_Y, 0.01f);
    EXPECT_NEAR(v->_fighter->Position().y, Ending_0::FIGHTER_MEET_Y, 0.01f);
    EXPECT_EQ(v->_hero->Direction(), CharacterDirection::RIGHT);
    EXPECT_EQ(chief->Direction(), CharacterDirection::LEFT);
}

TEST_F(Ending0Test, TheFarewellLeadsPastTheGatekeepersOutOfTheVillage) {
    Ending_0* v = Village();
    ASSERT_NE(v, nullptr);
    Npc *hero = v->_hero.Get(), *fighter = v->_fighter.Get();
    Npc *left = v->_leftSoldier.Get(), *right = v->_rightSoldier.Get();
    // Read every talk until the farewell's walk sets off; the camera goes with the hero.
    ASSERT_TRUE(ReadUntil([&] { return hero->gameObject()->activeSelf() && hero->Position().y < Ending_0::HERO_MEET_Y - 1; }, 200));
    EXPECT_EQ(CameraController::Instance()->Target(), hero->gameObject());
    EXPECT_NEAR(left->Position().y, -398.f, 0.01f) << "the gatekeepers wait in the gateway";

    // The hero stops short of them; they step up and aside, facing each other across the street.
    ASSERT_TRUE(RunUntil([&] { return std::fabs(left->Position().x - Ending_0::LEFT_SOLDIER_X) < 0.01f; }, 30));
    Frames(2);
    EXPECT_NEAR(hero->Position().y, Ending_0::HERO_STOP_Y, 0.01f);
    EXPECT_NEAR(fighter->Position().y, Ending_0::FIGHTER_STOP_Y, 0.01f);
    EXPECT_NEAR(left->Position().y, Ending_0::SOLDIER_LINE_Y, 0.01f);
    EXPECT_NEAR(right->Position().y, Ending_0::SOLDIER_LINE_Y, 0.01f);
    EXPECT_NEAR(right->Position().x, Ending_0::RIGHT_SOLDIER_X, 0.01f);
    EXPECT_EQ(left->Direction(), CharacterDirection::RIGHT);
    EXPECT_EQ(right->Direction(), CharacterDirection::LEFT);
    EXPECT_GT(left->Position().x, 0.f);
    EXPECT_LT(left->Position().x, hero->Position().x);
    EXPECT_GT(right->Position().x, hero->Position().x);

    // 1.5 s later the camera stays behind, the two walk out through the gate and the epilogue's
    // cover comes down over 5 s.
    size_t covers = Count("fade", "kind", "cover");
    ASSERT_TRUE(RunUntil([&] { return Count("fade", "kind", "cover") > covers; }, 3));
    EXPECT_EQ(trace->Named("fade").back()["duration"], 5.0);
    EXPECT_EQ(CameraController::Instance()->Target(), nullptr);
    EXPECT_FALSE(EventManager::Instance()->IsDuringEvent());
    EXPECT_EQ(PlayerManager::Instance()->InitialDirection(), CharacterDirection::UP);
    EXPECT_FLOAT_EQ(PlayerManager::Instance()->InitialPosition().x, CP::ENDING_1_INIT.x);
    float cameraY = CameraAt().y;
    Seconds(4.5);
    EXPECT_NEAR(hero->Position().y, Ending_0::HERO_LEAVE_Y, 0.01f);
    EXPECT_NEAR(fighter->Position().y, Ending_0::FIGHTER_LEAVE_Y, 0.01f);
    EXPECT_FLOAT_EQ(CameraAt().y, cameraY);
    EXPECT_TRUE(Loaded(SceneName::ENDING_0)) << "still covering";
    ASSERT_TRUE(RunUntil([] { return Loaded(SceneName::ENDING_1); }, 3));
}

} // namespace
} // namespace qh::ending_testing
