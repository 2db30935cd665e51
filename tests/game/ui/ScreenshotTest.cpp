// Renders the HUD and its screens into PNGs (build/<dir>/screenshots/ui_*.png) to look at them,
// and checks a few pixels so a broken layout shows as a failure too.
#include "HudFixture.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "game/ui/HintManager.h"

#include <filesystem>

namespace qh {
namespace {

using testing::HudFixture;

class UiScreenshots : public HudFixture {
protected:
    std::filesystem::path Dir() const {
        auto dir = std::filesystem::path(QH_ASSET_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        return dir;
    }
    void Shoot(const std::string& name) {
        host->SetAlwaysDraw(true);
        Frames(1); // the draw step of the frame
        host->SetAlwaysDraw(false);
        auto file = Dir() / ("ui_" + name + ".png");
        ASSERT_TRUE(Renderer::Current()->SavePng(file.string()));
    }
    Color PixelAt(Vec2 p) const { return Renderer::Current()->PixelAt((int)p.x, (int)p.y); }
    // The first pixel of an object's rectangle: its frame, when it has one.
    Vec2 TopLeft(const std::string& path) const {
        SDL_Rect r = Hud(path)->GetComponent<RectTransform>()->ScreenRect(Screen::width(), Screen::height());
        return {(float)r.x + 1, (float)r.y + 1};
    }
};

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

const Color kFrame{0xE8 / 255.f, 0xDD / 255.f, 0xB5 / 255.f};

TEST_F(UiScreenshots, HudItemsMenuSettingsAndHints) {
    StartPlay();
    Shoot("hud");
    EXPECT_TRUE(Near(PixelAt(TopLeft("SystemCanvas/SafeAreaPanel/Header/MenuButton")), kFrame));

    progress().ItemData = {"宿のカギ", "スイカ",   "釣りざお", "キレイな水", "怪しいくすり", "壊れた家のカギ",
                           "金の彫像", "やくそう", "りんご",   "マッチ",     "ねこじゃらし", "入れ歯"};
    progress().HaveGold = 120;
    items()->InitializeItem();
    items()->IncrementGold(0);
    items()->PushItemButton();
    Shoot("items");
    EXPECT_TRUE(Near(PixelAt(TopLeft("ItemCanvas/ItemPanel")), kFrame));
    items()->PushItemPanelCloseButton();

    menu()->PushMenuOpenButton();
    Shoot("menu");
    EXPECT_TRUE(Near(PixelAt(TopLeft("MenuCanvas/MenuPanel")), kFrame));

    menu()->PushGameSettingButton();
    config()->IncrementBgmVolume();
    config()->_playerSpeedSlider->SetValue(100);
    Shoot("settings");
    EXPECT_TRUE(Near(PixelAt(TopLeft("ConfigCanvas/ConfigPanel")), kFrame));
    config()->PushOptionCloseButton();
    menu()->PushMenuCloseButton();

    ui()->HintManager()->PushHintButton();
    Shoot("hint");
    EXPECT_TRUE(Near(PixelAt(TopLeft("HintCanvas/HintPanel")), kFrame));
}

} // namespace
} // namespace qh
