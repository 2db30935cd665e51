// The controllers demo in the real game: each controller, steered by a scripted finger, walks
// the hero, and the settings screen switches between them.
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/ScriptedInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/actors/Player.h"
#include "game/core/PlayerManager.h"
#include "game/input/ControllerManager.h"
#include "game/input/VirtualPad.h"
#include "game/save/SaveDataManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace qh::testing {
namespace {

TEST(ControllersDemo, EachControllerWalksTheHero) {
    std::string dataDir = FreshDataDir("controllers-demo");
    TraceLog trace;
    CommandLine cl;
    ASSERT_FALSE(
        cl.Parse({"--headless", "--data-dir", dataDir, "--scene", "PlayerHouse", "--demo", "controllers"}));
    GameHost host(cl);
    ASSERT_TRUE(host.Boot());

    // Where the hero is whenever a finger goes down and up, and which controller it went to.
    std::map<int, Vec3> at;
    std::map<int, ControllerManager::Controller> used;
    std::map<int, VirtualPad::Position> lit;
    int listener = Trace::AddListener([&](const Trace::Fields& f) {
        if (f.value("event", "") != "input" || !f["action"].contains("pointer"))
            return;
        int line = f["line"].get<int>();
        Player* hero = PlayerManager::InstanceOrNull() ? PlayerManager::Instance()->Player() : nullptr;
        if (hero)
            at[line] = hero->transform().position();
        if (auto* m = ControllerManager::InstanceOrNull()) {
            used[line] = m->CurrentController();
            if (m->_virtualPad)
                lit[line] = m->_virtualPad->CurrentPosition();
        }
    });
    host.Advance(60);
    Trace::RemoveListener(listener);

    EXPECT_EQ(trace.Count("input_missed"), 0u);
    EXPECT_EQ(trace.Count("input_timeout"), 0u);
    EXPECT_TRUE(host.engine().QuitRequested()) << "the demo ran to its end";
    // Lines of the demo file: down, move, up for each controller.
    struct Drag {
        int up, down;
        ControllerManager::Controller controller;
        float dx, dy; // the direction the finger pushed
    };
    const Drag drags[] = {{10, 8, ControllerManager::Controller::FixedJoystick, 1, 1},
                          {18, 16, ControllerManager::Controller::FloatingJoystick, -1, -1},
                          {26, 24, ControllerManager::Controller::VirtualPad, -1, -1}};
    for (const auto& d : drags) {
        ASSERT_TRUE(at.count(d.down) && at.count(d.up)) << "line " << d.down;
        EXPECT_EQ(used[d.down], d.controller) << "line " << d.down;
        Vec3 moved = at[d.up] - at[d.down];
        EXPECT_GT(moved.Length(), 5.f) << "line " << d.down << ": the hero walked";
        // Walls may stop one axis; the hero never walks against the finger.
        EXPECT_GE(moved.x * d.dx, -0.5f) << "line " << d.down;
        EXPECT_GE(moved.y * d.dy, -0.5f) << "line " << d.down;
    }
    EXPECT_EQ(lit[26], VirtualPad::Position::DOWN_LEFT) << "lit while the finger was down";
    EXPECT_EQ(SaveDataManager::Instance()->ConfigData().ControllerType, "VirtualPad");
    std::filesystem::remove_all(dataDir);
}

} // namespace
} // namespace qh::testing
