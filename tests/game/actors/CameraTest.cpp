/*
 * Checks how the cameras follow, glide and pan, how their size is worked out, and which camera a
 * canvas ends up with. The shared rig has the interface camera as a child of the main one, so
 * moving the controller shows in both. Tests set up a target or a canvas, run engine frames and
 * compare positions; the table tests repeat this over rows of numbers. The map tests also write a
 * small map file and build it into the scene, which gives following its limits.
 */
#include "engine/content/MapSceneBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/actors/CameraController.h"
#include "game/actors/CameraFinder.h"
#include "game/actors/CameraSizeUpdater.h"
#include "game/actors/UICameraFinder.h"
#include "tests/game/actors/ActorTestSupport.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace qh;

namespace {

// The persistent camera rig: the main camera with the interface camera as its child, and the
// controller.
class CameraTest : public test::ActorTest {
protected:
    Camera* main = nullptr;
    Camera* ui = nullptr;
    CameraController* controller = nullptr;
    GameObject* hero = nullptr;
    void SetUp() override {
        GameObject* m = scene->CreateObject("Main Camera");
        main = m->AddComponent<Camera>();
        GameObject* u = scene->CreateObject("UI Camera", m);
        u->SetTag("UI Camera");
        // Kept inactive until isMain has been cleared, so the interface camera does not wake as a
        // main camera.
        u->SetActive(false);
        ui = u->AddComponent<Camera>();
        ui->isMain = false;
        u->SetActive(true);
        controller = scene->CreateObject("CameraController")->AddComponent<CameraController>();
        // The controller is not handed its cameras, so both are made before it is initialized.
        controller->Initialize();
        controller->SetPosition({0, 0, -10});
        hero = scene->CreateObject("Hero");
        hero->transform().SetPosition({1040, 178.5f, 0});
    }
    Vec3 UiPos() { return ui->transform().position(); }
    // A camera that is not the main one (woken only after it has been told so).
    Camera* OtherCamera(const std::string& name) {
        GameObject* go = scene->CreateObject(name);
        go->SetActive(false);
        Camera* cam = go->AddComponent<Camera>();
        cam->isMain = false;
        go->SetActive(true);
        return cam;
    }
};

TEST_F(CameraTest, FollowingCentresBothCamerasOnTheTargetEveryPhysicsStep) {
    // The hero stands at z = 0, but the cameras keep their own depth of -10: only x and y are
    // taken from the target.
    controller->StartTargetFollowing(hero);
    EXPECT_TRUE(controller->IsActive());
    Frames(2);
    EXPECT_EQ(controller->Position(), (Vec3{1040, 178.5f, -10}));
    EXPECT_EQ(UiPos(), (Vec3{1040, 178.5f, -10}));
    hero->transform().SetPosition({-5000, 20, 0});
    Frames(2);
    EXPECT_EQ(controller->Position(), (Vec3{-5000, 20, -10})) << "no map bounds";
}

TEST_F(CameraTest, StoppingKeepsFollowingTheTargetUntilItsInfoIsDestroyed) {
    controller->StartTargetFollowing(hero);
    // Stopping changes what IsActive reports, while the target is kept and still followed. It
    // takes DestroyTargetInfo to let go of it.
    controller->StopTargetFollowing();
    EXPECT_FALSE(controller->IsActive());
    hero->transform().SetPosition({10, 20, 0});
    Frames(2);
    EXPECT_EQ(controller->Position(), (Vec3{10, 20, -10}));
    controller->DestroyTargetInfo();
    hero->transform().SetPosition({30, 40, 0});
    Frames(2);
    EXPECT_EQ(controller->Position(), (Vec3{10, 20, -10}));
    EXPECT_EQ(controller->Target(), nullptr);
}

TEST_F(CameraTest, ResetPutsBothCamerasAtTheStartEvenWhileFollowing) {
    controller->StartTargetFollowing(hero);
    Frames(2);
    controller->Reset();
    EXPECT_EQ(controller->Position(), CameraController::INITIAL_POSITION);
    EXPECT_EQ(UiPos(), CameraController::INITIAL_POSITION);
    // Were the hero still followed, these frames would carry the cameras back to him.
    Frames(2);
    EXPECT_EQ(controller->Position(), CameraController::INITIAL_POSITION);
}

TEST_F(CameraTest, MoveGlidesToTheTargetAndReportsWhileItRuns) {
    GameObject* point = scene->CreateObject("Point");
    point->transform().SetPosition({100, -50, 7});
    // Five seconds along a sine that slows towards the end. The point's z of 7 is not used; the
    // camera ends at -10.
    controller->Move(point, 5, Ease::OutSine);
    EXPECT_FALSE(controller->IsMove()) << "true from the first tween update";
    Frames(1);
    EXPECT_TRUE(controller->IsMove());
    Seconds(2.5);
    Vec3 half = controller->Position();
    // Halfway in time OutSine is at sin(90° / 2) = 0.707, so x is near 70.7 and not 50. The
    // tolerance takes in the one frame already run before the 2.5 seconds.
    EXPECT_NEAR(half.x, 100 * std::sin(3.14159265f / 4), 0.5f);
    EXPECT_TRUE(controller->IsMove());
    Seconds(2.6);
    EXPECT_FALSE(controller->IsMove());
    EXPECT_EQ(controller->Position(), (Vec3{100, -50, -10}));
    EXPECT_EQ(UiPos(), (Vec3{100, -50, -10}));
}

struct PanCase {
    const char* what;
    bool alongX;
    float to;
    int speed;
    // The expected duration, distance over speed. The pans start at (20, 10), so going to x = 120
    // covers 100 units and going to y = -40 covers 50.
    double seconds;
};

void PrintTo(const PanCase& c, std::ostream* os) {
    *os << c.what;
}

// Takes the camera rig from one base and the table row from the other, so each row gets a newly
// built rig.
class PanTable : public CameraTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(PanTable, LastsDistanceOverSpeed) {
    const PanCase& c = GetParam();
    controller->SetPosition({20, 10, -10});
    Routine r = c.alongX ? controller->MoveX(c.to, c.speed, Ease::Linear)
                         : controller->MoveY(c.to, c.speed, Ease::Linear);
    // The pan is a routine that the script object runs; the time measured is game time, counted in
    // whole frames.
    double took = RunToEnd(script->StartCoroutine(std::move(r)));
    // A pan with no distance or no speed has a duration of 0 but may still need a frame to end, so
    // the expected time is at least one frame, give or take another.
    EXPECT_NEAR(took, std::max(c.seconds, 1 / 60.0), 1 / 60.0 + 1e-6) << c.what;
    Vec3 p = controller->Position();
    EXPECT_NEAR(c.alongX ? p.x : p.y, c.to, 1e-3) << c.what;
    EXPECT_EQ(p.z, -10);
}

INSTANTIATE_TEST_SUITE_P(
    Pans, PanTable,
    ::testing::Values(PanCase{"relaxed along x", true, 120, CameraController::Speed::RELAXED, 2},
                      PanCase{"slow down y", false, -40, CameraController::Speed::SLOW, 2},
                      PanCase{"to where it is", true, 20, CameraController::Speed::FAST, 0},
                      PanCase{"no speed", true, 80, 0, 0}));

TEST_F(CameraTest, DistancesAreFromTheMainCamera) {
    controller->SetPosition({20, 10, -10});
    // The distances are signed, 5 - 20 = -15 and 30 - 10 = 20, while the duration below uses the
    // size of the distance: 100 / 50 = 2.
    EXPECT_FLOAT_EQ(controller->GetDistanceX(5), -15);
    EXPECT_FLOAT_EQ(controller->GetDistanceY(30), 20);
    EXPECT_FLOAT_EQ(CameraController::DecideMoveDuration(-100, 50), 2);
}

struct SizeCase {
    const char* what;
    CameraSizeUpdater::BaseType base;
    int w, h;
    float size;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.what;
}

class SizeTable : public test::ActorTest, public ::testing::WithParamInterface<SizeCase> {};

// The expected sizes come from a 1280 x 1920 design with a half height of 9.6. Keeping the height
// gives 9.6 on any screen; keeping the width gives 9.6 * (h / w) / 1.5, about 11.38 at 1080 x
// 1920. Both takes the larger, so a tablet with h / w = 1.33 stays at 9.6 instead of going down to
// 8.53.
TEST_P(SizeTable, KeepsTheDesignAreaInView) {
    const SizeCase& c = GetParam();
    GameObject* go = scene->CreateObject("Main Camera");
    auto* updater = go->AddComponent<CameraSizeUpdater>();
    Camera* cam = go->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr) << "a camera comes with the updater";
    updater->SetBaseType(c.base);
    updater->OnValidate();
    updater->UpdateOrthographicSize(c.w, c.h);
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-3) << c.what;
}

using Base = CameraSizeUpdater::BaseType;
INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeTable,
    ::testing::Values(SizeCase{"tall phone", Base::Both, 1080, 1920, 9.6f * (1920.f / 1080.f) / 1.5f},
                      SizeCase{"tablet", Base::Both, 1536, 2048, 9.6f},
                      SizeCase{"the design itself", Base::Both, 1280, 1920, 9.6f},
                      SizeCase{"height kept on a tall phone", Base::Height, 1080, 1920, 9.6f},
                      SizeCase{"width on a tablet", Base::Width, 1536, 2048, 9.6f * (2048.f / 1536.f) / 1.5f},
                      SizeCase{"width on a wide screen", Base::Width, 1920, 1080,
                               9.6f * (1080.f / 1920.f) / 1.5f}));

TEST_F(CameraTest, SizeIsRecomputedOnlyWhenTheAspectChangesOrValuesAreEdited) {
    auto* updater = main->gameObject()->AddComponent<CameraSizeUpdater>();
    updater->UpdateOrthographicSize(1080, 1920);
    // A marker value: if it is still there after the next call, nothing was recomputed.
    main->orthographicSize = 1;
    updater->UpdateOrthographicSize(540, 960); // same aspect
    EXPECT_EQ(main->orthographicSize, 1);
    updater->SetPixelPerUnit(8);
    updater->OnValidate();
    // At 8 pixels a unit the design's half height is 1920 / 2 / 8 = 120, and the screen's 1.78
    // against the design's 1.5 raises it to about 142.
    EXPECT_NEAR(main->orthographicSize, 120 * (960.f / 540.f) / 1.5f, 1e-3);
    updater->SetAlwaysUpdate(true);
    main->orthographicSize = 1;
    updater->OnValidate(); // forgets the aspect
    Frames(1);
    EXPECT_GT(main->orthographicSize, 100);
}

TEST_F(CameraTest, CanvasesOfANewSceneGoToTheMainOrTheInterfaceCamera) {
    Camera* editingCam = OtherCamera("Scene Camera");
    GameObject* editing = editingCam->gameObject();
    // A handle turns false once its object is gone, which a plain pointer could not show.
    Handle<GameObject> editingH(editing);

    GameObject* worldCanvas = scene->CreateObject("Canvas");
    auto* c1 = worldCanvas->AddComponent<Canvas>();
    // The canvas has to name its camera before the finder is added, because the finder does its
    // work as it is added: the next check runs without a frame in between.
    c1->worldCamera.Reset(editingCam);
    worldCanvas->AddComponent<CameraFinder>();
    EXPECT_EQ(c1->worldCamera.Get(), main);
    Frames(1);
    EXPECT_FALSE(editingH) << "the scene's own camera goes";

    struct {
        CanvasRenderMode mode;
        bool bound;
    } cases[] = {{CanvasRenderMode::ScreenSpaceCamera, true},
                 {CanvasRenderMode::WorldSpace, true},
                 {CanvasRenderMode::ScreenSpaceOverlay, false}};
    for (auto& c : cases) {
        GameObject* go = scene->CreateObject("UI Canvas");
        auto* canvas = go->AddComponent<Canvas>();
        // Set before the finder is added, since the finder decides by the mode whether to bind the
        // interface camera; an overlay canvas is left without it.
        canvas->renderMode = c.mode;
        go->AddComponent<UICameraFinder>();
        EXPECT_EQ(canvas->worldCamera.Get() == ui, c.bound);
    }
}

TEST_F(CameraTest, ACanvasNamingTheCameraThatHoldsItKeepsIt) {
    Camera* rigCam = OtherCamera("Rig");
    GameObject* rig = rigCam->gameObject();
    // The canvas is a child of the camera's object, so removing that object would take the canvas
    // with it. The object therefore stays, although the canvas still moves to the main camera.
    GameObject* go = scene->CreateObject("Canvas", rig);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->worldCamera.Reset(rigCam);
    Handle<GameObject> rigH(rig);
    go->AddComponent<CameraFinder>();
    Frames(1);
    EXPECT_TRUE(rigH);
    EXPECT_EQ(canvas->worldCamera.Get(), main);
}

// Following inside a map: the view (135 x 240 units with the default size on the 540 x 960
// screen) stops at the map's edges, and on an axis where the map is smaller it sits in the middle.
struct BoundsCase {
    const char* what;
    int tilesWide, tilesHigh;
    // Where the world origin lies in the map, in pixels from its left and top edges.
    float originX, originY;
    std::vector<std::pair<const char*, float>> bounds; // the map's optional bounds properties
    Vec2 hero;
    Vec2 camera;
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.what; }

class MapCameraTest : public CameraTest {
protected:
    std::filesystem::path file;
    // With an error code, remove does not throw, so a test that never wrote its file still ends
    // normally.
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    // Writes a map with no layers, only a size and properties, because the scene builder takes a
    // path and not text.
    void BuildMap(const BoundsCase& c) {
        nlohmann::json props = nlohmann::json::array(
            {{{"name", "originX"}, {"type", "float"}, {"value", c.originX}},
             {{"name", "originY"}, {"type", "float"}, {"value", c.originY}}});
        for (auto& [name, value] : c.bounds)
            props.push_back({{"name", name}, {"type", "float"}, {"value", value}});
        nlohmann::json map{{"type", "map"},        {"orientation", "orthogonal"}, {"width", c.tilesWide},
                           {"height", c.tilesHigh}, {"tilewidth", 16},            {"tileheight", 16},
                           {"layers", nlohmann::json::array()}, {"properties", props}};
        // The process id keeps test processes that run side by side from overwriting each other's
        // map.
        file = std::filesystem::temp_directory_path() / ("qh_bounds_" + std::to_string(::getpid()) + ".tmj");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read on the next line.
        std::ofstream(file) << map.dump();
        MapSceneBuilder::Build(*scene, file.string());
    }
};

class BoundsTable : public MapCameraTest, public ::testing::WithParamInterface<BoundsCase> {};

// The camera stays half a view, 67.5 by 120 units, inside the limits. For x in [-100, 540] and y
// in [-430, 50] that allows x from -32.5 to 472.5 and y from -310 to -70. Bounds set by the map
// count from its top-left corner: boundsX = 32 puts the left limit at -68 and the camera at -0.5,
// and boundsY = 16 puts the top at 34 and the camera at -86.
TEST_P(BoundsTable, FollowingStaysInsideTheMap) {
    const BoundsCase& c = GetParam();
    BuildMap(c);
    controller->StartTargetFollowing(hero);
    hero->transform().SetPosition({c.hero.x, c.hero.y, 0});
    Frames(2);
    Vec3 at = controller->Position();
    EXPECT_NEAR(at.x, c.camera.x, 1e-3) << c.what;
    EXPECT_NEAR(at.y, c.camera.y, 1e-3) << c.what;
    EXPECT_EQ(at.z, -10);
}

// A 640 x 480 map with the world origin 100 pixels in and 50 down: x in [-100, 540], y in [-430, 50].
INSTANTIATE_TEST_SUITE_P(
    Edges, BoundsTable,
    ::testing::Values(BoundsCase{"inside", 40, 30, 100, 50, {}, {200, -200}, {200, -200}},
                      BoundsCase{"left edge", 40, 30, 100, 50, {}, {-95, -200}, {-32.5f, -200}},
                      BoundsCase{"right edge", 40, 30, 100, 50, {}, {600, -200}, {472.5f, -200}},
                      BoundsCase{"top edge", 40, 30, 100, 50, {}, {200, 100}, {200, -70}},
                      BoundsCase{"bottom edge", 40, 30, 100, 50, {}, {200, -420}, {200, -310}},
                      BoundsCase{"outside a corner", 40, 30, 100, 50, {}, {-900, 900}, {-32.5f, -70}},
                      BoundsCase{"a small room, centred", 8, 10, 64, 80, {}, {50, -70}, {0, 0}},
                      BoundsCase{"a room as wide as the view but short", 20, 10, 100, 0, {}, {-90, -10}, {-32.5f, -80}},
                      BoundsCase{"bounds set by the map",
                                 40,
                                 30,
                                 100,
                                 50,
                                 {{"boundsX", 32}, {"boundsY", 16}, {"boundsWidth", 576}, {"boundsHeight", 448}},
                                 {-900, 900},
                                 {-0.5f, -86}}));

TEST_F(MapCameraTest, CutScenePansAreNotHeldBack) {
    // The room is 128 x 160 units, smaller than the view, so following would hold the camera at
    // its middle. Here only the size and origin matter; the hero and camera fields are left empty.
    BuildMap({"a small room", 8, 10, 64, 80, {}, {}, {}});
    GameObject* beyond = scene->CreateObject("Beyond");
    beyond->transform().SetPosition({-2000, 2000, 0});
    // The pan ends exactly on its target far outside the room, so the limits apply to following
    // and not to Move.
    controller->Move(beyond, 1, Ease::Linear);
    Seconds(1.2);
    EXPECT_EQ(controller->Position(), (Vec3{-2000, 2000, -10}));
}

} // namespace
