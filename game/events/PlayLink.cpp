/*
 * Gives the event code short calls into the controller, HUD, banner and save managers. Each call
 * looks its manager up afresh, so nothing here holds a pointer across a scene change. The banner
 * calls form a chain: showing the banner registers LiftInterfaceAboveBanner as its height listener
 * and also runs it once directly.
 */
#include "game/events/PlayLink.h"

#include "engine/core/Input.h"
#include "game/ads/AdMobManager.h"
#include "game/events/TalkManager.h"
#include "game/input/ControllerManager.h"
#include "game/input/DesktopControls.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/ItemController.h"
#include "game/ui/UIManager.h"

namespace qh::PlayLink {

Vec2 ControllerAxes() {
    // Read every physics step: a missing manager must not log each time.
    auto* c = ControllerManager::InstanceOrNull();
    return c ? Vec2{c->GetHorizontal(), c->GetVertical()} : Vec2{};
}

void ShowController() {
    if (auto* c = ControllerManager::Instance())
        c->Active();
}
void HideController() {
    if (auto* c = ControllerManager::Instance())
        c->Inactive();
}
void PlaceController() {
    if (auto* c = ControllerManager::Instance())
        c->InitializePosition();
}

void ShowHeaderAndFooter() {
    if (auto* u = UIManager::Instance()) {
        u->ShowHeader();
        u->ShowFooter();
    }
}
void HideHeaderAndFooter() {
    if (auto* u = UIManager::Instance()) {
        u->HideHeader();
        u->HideFooter();
    }
}
void HideFooter() {
    if (auto* u = UIManager::Instance())
        u->HideFooter();
}
void PlaceAndShowHud() {
    if (auto* u = UIManager::Instance()) {
        u->InitializePosition();
        u->Show();
    }
}

void LiftInterfaceAboveBanner() {
    PlaceController();
    if (auto* u = UIManager::InstanceOrNull())
        u->InitializePosition();
    if (auto* talk = TalkManager::InstanceOrNull())
        talk->InitializePosition();
}

void ShowBannerAndLiftInterface() {
    if (auto* ads = AdMobManager::Instance()) {
        // Registered before the banner is requested, so a height reported during ShowBanner
        // already reaches the layout.
        ads->SetBannerHeightListener(&LiftInterfaceAboveBanner);
        ads->ShowBanner(AdPosition::Bottom);
    }
    // Runs even without an ads manager, so the controller, HUD and say dialog are still laid out.
    LiftInterfaceAboveBanner();
}

// With a HUD list the change goes through that list alone, and the early return keeps the item
// from also being added to the save data here. Only when the list is missing is the save record
// written directly. RemoveItem follows the same order.
void AddItem(const std::string& item) {
    auto* u = UIManager::InstanceOrNull();
    if (auto* list = u ? u->ItemController() : nullptr) {
        list->AddItem(item);
        return;
    }
    if (auto* save = SaveDataManager::Instance())
        save->GameData().AddItem(item);
}

void RemoveItem(const std::string& item) {
    auto* u = UIManager::InstanceOrNull();
    if (auto* list = u ? u->ItemController() : nullptr) {
        list->RemoveItem(item);
        return;
    }
    if (auto* save = SaveDataManager::Instance())
        save->GameData().RemoveItem(item);
}

bool SearchKeyDown() {
    return DesktopControls::SearchKeyDown();
}

} // namespace qh::PlayLink
