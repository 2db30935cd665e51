// The puzzle as the player sees it: the plates drawn white and tinted by their colours, with
// pictures written for looking at (cave-shots/ in the build folder).
#include "CaveFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/actors/CameraController.h"

#include <filesystem>

namespace qh::cave_testing {
namespace {

class CaveLook : public CaveFixture {
protected:
    // Below the lower switches, where the hero covers none of them.
    static constexpr float CLEAR_OF_ALL_Y = -120;
    // The whole X in one view of the player's camera, from above its middle.
    void LookAtThePuzzle() {
        CameraController::Instance()->DestroyTargetInfo();
        Vec3 middle = Where("CenterSwitch");
        CameraController::Instance()->SetPosition({middle.x, middle.y, -10});
        host->SetAlwaysDraw(true);
        Frames(2);
    }
    void Screenshot(const std::string& name) {
        std::filesystem::create_directories("cave-shots");
        host->renderer().SavePng("cave-shots/" + name + ".png");
    }
    // The colour drawn at the middle of a switch's raised plate.
    Color PlateOnScreen(const std::string& name) {
        Renderer& r = host->renderer();
        auto rect = Object(name)->GetComponent<SpriteRenderer>()->ScreenRect(*Camera::main(), r.width(), r.height());
        EXPECT_TRUE(rect) << name << " is not on the screen";
        if (!rect)
            return Color::Clear();
        // The plate is the white part of the picture, above the middle of its 16 x 16.
        return r.PixelAt(rect->x + rect->w / 2, rect->y + rect->h * 7 / 16);
    }
    // The plate is drawn in the palette's white: a tint shows as that white times the tint.
    void ExpectDrawn(const std::string& name, Color tint) {
        Color c = PlateOnScreen(name);
        EXPECT_NEAR(c.r, white.r * tint.r, 2.5f / 255) << name;
        EXPECT_NEAR(c.g, white.g * tint.g, 2.5f / 255) << name;
        EXPECT_NEAR(c.b, white.b * tint.b, 2.5f / 255) << name;
    }
    Color white;
};

TEST_F(CaveLook, ThePlatesShowTheirColoursFromWhiteToSolved) {
    EnterCave();
    LookAtThePuzzle();
    Screenshot("unsolved");
    white = PlateOnScreen("CenterSwitch");
    EXPECT_GT(white.r + white.g + white.b, 2.7f) << "a white plate";
    for (auto& s : MapSwitches())
        ExpectDrawn(s.name, CaveFloorSwitch::COLOR_NONE);

    host->SetAlwaysDraw(false);
    CameraController::Instance()->StartTargetFollowing(Hero()->gameObject());
    StepOn("UpperLeftSwitch", 1);
    StepOn("UpperRightSwitch", 2);
    StepOn("CenterSwitch", 3);
    WalkAlong(false, CLEAR_OF_ALL_Y);
    LookAtThePuzzle();
    Screenshot("midway");
    ExpectDrawn("UpperLeftSwitch", CaveFloorSwitch::COLOR_RED);
    ExpectDrawn("UpperRightSwitch", CaveFloorSwitch::COLOR_YELLOW);
    ExpectDrawn("CenterSwitch", CaveFloorSwitch::COLOR_GREEN);
    ExpectDrawn("LowerLeftSwitch", CaveFloorSwitch::COLOR_NONE);

    host->SetAlwaysDraw(false);
    CameraController::Instance()->StartTargetFollowing(Hero()->gameObject());
    StepOn("UpperRightSwitch", 1);
    StepOn("CenterSwitch", 3);
    StepOn("LowerRightSwitch", 1);
    ASSERT_TRUE(ReadOn());
    WalkAlong(false, CLEAR_OF_ALL_Y);
    LookAtThePuzzle();
    Screenshot("solved");
    for (auto& s : MapSwitches())
        ExpectDrawn(s.name, CaveFloorSwitch::TintOf(s.target));
}

} // namespace
} // namespace qh::cave_testing
