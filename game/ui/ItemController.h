#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UIPrefab.h"

#include <string>
#include <vector>

namespace qh {

class GameObject;
class Text;

// The item list: one row per carried item, always in the order of the progress record's list,
// and the gold label. Lives on the HUD's object.
class ItemController : public Component {
public:
    static constexpr const char* ITEM_CANVAS = "ItemCanvas";
    static constexpr const char* ITEM_PANEL = "ItemPanel";
    static constexpr const char* NAME_TEXT = "NameText";

    // Scene values, set by the UI scene's builder.
    Handle<GameObject> _itemNodes; // the container of the rows (lays them out)
    UIPrefab _itemNode;            // the row template, with a text child "NameText"
    Handle<Text> _haveGoldText;

    // Finds "ItemCanvas" and "ItemCanvas/ItemPanel" below this object.
    void Initialize();
    // Rebuilds the rows from the progress record (a new or continued game).
    void InitializeItem();
    void ShowPanel();
    void HidePanel();
    // The HUD's item button and the panel's close button.
    void PushItemButton();
    void PushItemPanelCloseButton();
    // The record and the rows change together.
    void AddItem(const std::string& name);
    void RemoveItem(const std::string& name);
    void IncrementGold(int value);
    void DecrementGold(int value);

    GameObject* itemCanvas() const { return _itemCanvas.Get(); }
    GameObject* itemPanel() const { return _itemPanel.Get(); }
    // The live rows, in order.
    std::vector<GameObject*> ItemNodeList() const;
    // The name shown by a row.
    static std::string RowName(GameObject* row);

private:
    void AddRow(const std::string& name);
    void ShowGold();

    Handle<GameObject> _itemCanvas;
    Handle<GameObject> _itemPanel;
    std::vector<Handle<GameObject>> _itemNodeList;
};

} // namespace qh
