// --crowd puts villagers in the camera's view once the hero is in control: the window measurement
// of a crowded frame.
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/actors/Crowd.h"
#include "game/actors/Npc.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qh::testing {
namespace {

class CrowdRun : public GameFixture {
protected:
    std::vector<std::string> BootArguments() const override { return {"--scene", "Village", "--crowd", "24"}; }
};

TEST_F(CrowdRun, StandsInViewOnceTheHeroIsInControl) {
    auto villagers = [] {
        int n = 0;
        for (Npc* npc : SceneManager::Current()->FindObjectsOfType<Npc>())
            n += npc->gameObject()->name() == "Villager";
        return n;
    };
    int frames = 0;
    for (; frames < 60 * 30 && !Crowd::HeroInControl(); ++frames) {
        EXPECT_EQ(villagers(), 0) << "before the hero is in control, frame " << frames;
        Frames(1);
    }
    ASSERT_TRUE(Crowd::HeroInControl());
    Frames(30);
    ASSERT_EQ(villagers(), 24) << "placed once, not every frame";
    // All of them in the camera's view (the camera follows the hero a little, and a
    // villager is seen while any part of him is: half a sprite's width of slack).
    Camera* cam = Camera::main();
    Vec3 c = cam->transform().position();
    const float halfH = cam->orthographicSize, halfW = halfH * 540.f / 960.f;
    for (Npc* npc : SceneManager::Current()->FindObjectsOfType<Npc>()) {
        if (npc->gameObject()->name() != "Villager")
            continue;
        Vec3 p = npc->transform().position();
        EXPECT_LT(std::fabs(p.x - c.x), halfW + 8);
        EXPECT_LT(std::fabs(p.y - c.y), halfH + 8);
    }
}

TEST(Crowd, TheSwitchTakesAWholeNumberOfVillagers) {
    struct Case {
        const char* value;
        bool good;
    } cases[] = {{"0", true}, {"160", true}, {"1000", true}, {"-1", false}, {"1001", false},
                 {"12x", false}, {"many", false}, {"", false}};
    for (const Case& c : cases) {
        CommandLine cl;
        auto error = cl.Parse({"--crowd", c.value});
        EXPECT_EQ(!error.has_value(), c.good) << c.value;
        if (c.good)
            EXPECT_EQ(cl.crowd, std::stoi(c.value));
    }
    CommandLine missing;
    EXPECT_TRUE(missing.Parse({"--crowd"}).has_value());
}

} // namespace
} // namespace qh::testing
