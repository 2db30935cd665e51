#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"
#include "game/events/TalkManager.h"
#include "game/input/ControllerManager.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/TitleSceneManager.h"
#include "game/ui/UIManager.h"
#include "support/GameFixture.h"

#include <fstream>

using namespace qh;
using qh::testing::GameFixture;

namespace {

class BootTest : public GameFixture {};

TEST_F(BootTest, LoadsUiThenTalkThenTitleAndUncoversTheTitle) {
    ASSERT_TRUE(RunUntil([] { return SceneManager::Current()->IsLoaded(SceneName::TITLE); }, 5));
    EXPECT_EQ(trace->Strings("scene_loaded", "name"),
              (std::vector<std::string>{"Master", "UI", "Talk", "Title"}));
    EXPECT_EQ(ControllerManager::Instance()->InitializeCount(), 1);
    EXPECT_EQ(UIManager::Instance()->InitializeCount(), 1);
    EXPECT_EQ(TalkManager::Instance()->InitializeCount(), 1);
    Seconds(1.0);
    EXPECT_EQ(SceneManager::Current()->GetActiveScene()->name(), SceneName::TITLE);
    EXPECT_FALSE(TransitionManager::Instance()->IsFade());
    EXPECT_FLOAT_EQ(TransitionManager::Instance()->CoverAlpha(), 0.f);
}

TEST_F(BootTest, ScreenStaysBlackFromTheCoverUntilTheTitleStarts) {
    // The cover goes on during the first frame; until the title's first frame it must stay at 1.
    Frames(1);
    auto* t = TransitionManager::Instance();
    ASSERT_TRUE(t->IsFade());
    while (!SceneManager::Current()->IsLoaded(SceneName::TITLE)) {
        EXPECT_FLOAT_EQ(t->CoverAlpha(), 1.f);
        Frames(1);
    }
    // The title's first frame already starts its 0.75 s uncover.
    EXPECT_GT(t->CoverAlpha(), 0.95f);
}

TEST_F(BootTest, SingletonLookupsInitialiseOnceAndReportMissingManagers) {
    std::vector<std::string> errors;
    int sink = Log::AddSink([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Error) errors.emplace_back(m);
    });
    Frames(3);
    for (int i = 0; i < 10; ++i) TransitionManager::Instance();
    EXPECT_TRUE(TransitionManager::Instance()->IsInitialized());

    struct NotInAnyScene : SingletonBehaviour<NotInAnyScene> {};
    EXPECT_EQ(NotInAnyScene::Instance(), nullptr);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "NotInAnyScene is nothing"), errors.end());

    // A second TransitionManager is reported and left unused.
    Scene* master = SceneManager::Current()->GetSceneByName(SceneName::MASTER);
    auto* first = TransitionManager::Instance();
    master->CreateObject("Second")->AddComponent<TransitionManager>();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "TransitionManager is duplicated"), errors.end());
    EXPECT_EQ(TransitionManager::Instance(), first);
    Log::RemoveSink(sink);
}

// Boot with the fixed scenes already there, as when starting a scene directly in development.
class BootWithScenesLoaded : public GameFixture {};

TEST_F(BootWithScenesLoaded, DoesNotLoadThemTwiceAndInitialisesOnce) {
    // Master was built by the fixture; UI and Talk appear before the boot routine reaches them.
    SceneManager::Current()->LoadSceneNow(SceneName::UI);
    SceneManager::Current()->LoadSceneNow(SceneName::TALK);
    SceneManager::Current()->LoadSceneNow(SceneName::TITLE);
    Seconds(2);
    EXPECT_EQ(trace->Count("scene_loaded"), 4u);
    EXPECT_EQ(ControllerManager::Instance()->InitializeCount(), 1);
    EXPECT_EQ(UIManager::Instance()->InitializeCount(), 1);
    EXPECT_EQ(TalkManager::Instance()->InitializeCount(), 1);
}

class BootWithStoredFrameRate : public GameFixture {
protected:
    void BeforeBoot() override {
        // A save with 30 frames per second, written through the game's own save path.
        SaveDataManager::SetDataFolder(dataDir);
        SaveData::Instance().ConfigData.SetFrameRate(30);
        ASSERT_TRUE(SaveData::Instance().Save());
    }
};

TEST_F(BootWithStoredFrameRate, FrameRateIsInForceBeforeTheTitleShows) {
    ASSERT_TRUE(RunUntil([] { return SceneManager::Current()->IsLoaded(SceneName::TITLE); }, 5));
    EXPECT_EQ(Time::targetFrameRate(), 30);
    EXPECT_EQ(GameManager::Instance()->FrameRate(), 30);
    auto rates = trace->Named("frame_rate");
    ASSERT_FALSE(rates.empty());
    EXPECT_EQ(rates.front()["value"], 30);
}

// The main camera shows the whole 160 x 240 design area on every screen shape: a screen taller
// than the design sees more above and below, a wider one sees more at the sides.
struct ScreenShape {
    int width, height;
    float size;
};

void PrintTo(const ScreenShape& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class CameraOnScreens : public ::testing::TestWithParam<ScreenShape> {};

TEST_P(CameraOnScreens, SizeKeepsTheDesignAreaInView) {
    ScreenShape shape = GetParam();
    std::string dir = qh::testing::FreshDataDir("camera-size");
    CommandLine cl;
    cl.Parse({"--headless", "--data-dir", dir});
    cl.width = shape.width;
    cl.height = shape.height;
    {
        GameHost host(cl);
        ASSERT_TRUE(host.Boot());
        host.Advance(0.1);
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        EXPECT_NEAR(cam->orthographicSize, shape.size, 1e-3) << shape.width << "x" << shape.height;
        Vec2 half = cam->HalfExtents(shape.width, shape.height);
        EXPECT_GE(half.x * 2, 160 - 1e-3);
        EXPECT_GE(half.y * 2, 240 - 1e-3);
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CameraOnScreens,
                         ::testing::Values(ScreenShape{540, 960, 120 * (960.f / 540.f) / 1.5f}, // tall phone
                                           ScreenShape{640, 960, 120},                          // the design
                                           ScreenShape{768, 1024, 120}));                       // tablet

} // namespace
