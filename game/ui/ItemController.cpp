/*
 * Keeps the item rows and gold label in step with the progress record. The record is the source:
 * InitializeItem rebuilds all rows from it, while AddItem and RemoveItem change both sides. Row i
 * of _itemNodeList stands for entry i of the record's list, and removal relies on that match.
 * Without a save manager the item methods leave record and rows unchanged.
 */
#include "game/ui/ItemController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/ui/Text.h"
#include "game/audio/AUDIO.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/HudLinks.h"
#include "game/ui/UIManager.h"

namespace qh {
namespace {

// Null when no save manager exists; callers have to test it.
GameData* Progress() {
    auto* save = SaveDataManager::Instance();
    return save ? &save->GameData() : nullptr;
}

void SetActive(const Handle<GameObject>& go, bool active) {
    if (GameObject* g = go.Get())
        g->SetActive(active);
}

} // namespace

void ItemController::Initialize() {
    GameObject* canvas = gameObject()->FindChild(ITEM_CANVAS);
    _itemCanvas.Reset(canvas);
    _itemPanel.Reset(canvas ? canvas->FindChild(ITEM_PANEL) : nullptr);
}

// Destroys every child of the container, including any not in _itemNodeList, then adds rows in
// record order. Without a record the list ends up empty.
void ItemController::InitializeItem() {
    if (GameObject* nodes = _itemNodes.Get())
        for (Transform* child : nodes->transform().children())
            Destroy(child->gameObject());
    _itemNodeList.clear();
    if (GameData* data = Progress())
        for (const std::string& item : data->ItemData)
            AddRow(item);
}

void ItemController::AddRow(const std::string& name) {
    GameObject* row = _itemNode.Instantiate(_itemNodes.Get());
    if (!row) {
        Log::Error("ItemController: no row template or list for " + name);
        return;
    }
    // Resets the offset the template may carry, as the container lays the rows out.
    row->transform().SetLocalPosition({0, 0, 0});
    if (GameObject* label = row->FindChild(NAME_TEXT))
        if (auto* text = label->GetComponent<Text>())
            text->text = name;
    _itemNodeList.emplace_back(row);
}

// A row passed to Destroy can still resolve through its handle, so rows being destroyed are
// filtered out as well as dead ones. Positions in the result can therefore differ from those in
// _itemNodeList.
std::vector<GameObject*> ItemController::ItemNodeList() const {
    std::vector<GameObject*> out;
    for (auto& h : _itemNodeList)
        if (GameObject* g = h.Get(); g && !g->IsBeingDestroyed())
            out.push_back(g);
    return out;
}

// Gives an empty string for a null row or one without a label.
std::string ItemController::RowName(GameObject* row) {
    GameObject* label = row ? row->FindChild(NAME_TEXT) : nullptr;
    auto* text = label ? label->GetComponent<Text>() : nullptr;
    return text ? text->text : std::string();
}

void ItemController::ShowPanel() {
    SetActive(_itemCanvas, true);
    SetActive(_itemPanel, true);
    Trace::Event("ui_panel", {{"name", ITEM_PANEL}, {"shown", true}});
}

void ItemController::HidePanel() {
    SetActive(_itemPanel, false);
    SetActive(_itemCanvas, false);
    Trace::Event("ui_panel", {{"name", ITEM_PANEL}, {"shown", false}});
}

void ItemController::PushItemButton() {
    HudLinks::HideController();
    if (auto* ui = UIManager::Instance())
        ui->HideFooter();
    ShowPanel();
    HudLinks::PlaySE(AUDIO::SE_SYSTEM_PI_HIGH);
}

void ItemController::PushItemPanelCloseButton() {
    HidePanel();
    HudLinks::ShowController();
    if (auto* ui = UIManager::Instance())
        ui->ShowFooter();
    HudLinks::PlaySE(AUDIO::SE_SYSTEM_PI_LOW);
}

void ItemController::AddItem(const std::string& name) {
    GameData* data = Progress();
    if (!data)
        return;
    // The new row goes to the end of the list, matching an entry appended to the record.
    data->AddItem(name);
    AddRow(name);
}

void ItemController::RemoveItem(const std::string& name) {
    GameData* data = Progress();
    if (!data)
        return;
    // The index is taken before the record changes, while rows and entries still line up. Removing
    // entry 1 of three destroys row 1, and the former row 2 moves up to 1.
    int index = data->CheckItemIndex(name);
    if (index < 0) {
        // Callers only take items the player holds; a stray call changes nothing.
        Log::Warning("ItemController: no item " + name + " to remove");
        return;
    }
    // If the rows were never built or are fewer than the entries, only the record changes.
    if ((size_t)index < _itemNodeList.size()) {
        if (GameObject* row = _itemNodeList[index].Get())
            Destroy(row);
        _itemNodeList.erase(_itemNodeList.begin() + index);
    }
    data->RemoveItem(name);
}

void ItemController::IncrementGold(int value) {
    if (GameData* data = Progress())
        data->IncrementGold(value);
    // The label is refreshed from the record's total, not from value, so it shows whatever the
    // record actually stored.
    ShowGold();
}

void ItemController::DecrementGold(int value) {
    if (GameData* data = Progress())
        data->DecrementGold(value);
    ShowGold();
}

void ItemController::ShowGold() {
    GameData* data = Progress();
    // Leaves the old text in place when either the label or the record is absent.
    if (Text* t = _haveGoldText.Get(); t && data)
        t->text = std::to_string(data->HaveGold);
}

} // namespace qh
