#pragma once
// The real game booted headless up to the title, with the HUD of the "UI" scene ready.
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"
#include "game/input/ControllerManager.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/ConfigManager.h"
#include "game/ui/ItemController.h"
#include "game/ui/MenuController.h"
#include "game/ui/UIManager.h"
#include "support/GameFixture.h"

#include <string>

namespace qh::testing {

class HudFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(RunUntil([] { return SceneManager::Current()->IsLoaded(SceneName::TITLE); }, 5));
        // Taps are caught by the cover until the title is uncovered.
        ASSERT_TRUE(RunUntil([] { return !TransitionManager::Instance()->IsFade(); }, 5));
        Frames(2);
        ASSERT_NE(ui(), nullptr);
    }
    UIManager* ui() const { return UIManager::InstanceOrNull(); }
    ItemController* items() const { return ui()->ItemController(); }
    MenuController* menu() const { return ui()->MenuController(); }
    ConfigManager* config() const { return ui()->ConfigManager(); }
    GameData& progress() const { return SaveDataManager::Instance()->GameData(); }
    GameObject* Hud(const std::string& path) const { return ui()->gameObject()->FindChild(path); }

    // The centre of an object's rectangle on the screen.
    Vec2 CentreOf(GameObject* go) const {
        SDL_Rect r = go->GetComponent<RectTransform>()->ScreenRect(Screen::width(), Screen::height());
        return {r.x + r.w / 2.f, r.y + r.h / 2.f};
    }
    // A finger's tap, straight into the event system (the host does not feed window input here).
    void Tap(Vec2 p, int finger = 1) {
        EventSystem* es = EventSystem::current();
        ASSERT_NE(es, nullptr);
        es->Process(PointerEvent{PointerEvent::Type::Down, finger, p});
        es->Process(PointerEvent{PointerEvent::Type::Up, finger, p});
    }
    void TapObject(const std::string& path) {
        GameObject* go = Hud(path);
        ASSERT_NE(go, nullptr) << path;
        Tap(CentreOf(go));
    }
    // The game at play: system canvas shown, bars faded in.
    void StartPlay() {
        ui()->InitializePosition();
        ui()->Show();
        ui()->ShowHeader();
        ui()->ShowFooter();
        if (auto* c = ControllerManager::Instance())
            c->Active();
        Seconds(0.5);
    }
    bool ControllerShown() const { return ControllerManager::Instance()->IsShown(); }
    bool FooterShown() const {
        CanvasGroup* g = ui()->footerCanvasGroup();
        return g && g->blocksRaycasts && g->alpha > 0.99f;
    }
    bool FooterHidden() const {
        CanvasGroup* g = ui()->footerCanvasGroup();
        return g && !g->blocksRaycasts && g->alpha == 0.f;
    }
};

} // namespace qh::testing
