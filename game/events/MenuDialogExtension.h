#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/dialogue/MenuHandler.h"

#include <functional>
#include <string>
#include <vector>

namespace qh {

class Button;
class CanvasGroup;
class SayDialogExtension;
class Slider;
class Text;

// The window of a dialogue's choices: one button per option (its buttons are its children with a
// Button each). Choosing hides it and the say dialog and carries the dialogue on in that frame.
// Up/Down and the search key choose without touching.
class MenuDialogExtension : public Component, public dialogue::MenuHandler {
public:
    using Action = std::function<void()>;

    CanvasGroup* _canvasGroup = nullptr;
    SayDialogExtension* _sayDialog = nullptr;
    Slider* _timeoutSlider = nullptr; // none in this game's layout
    bool autoSelectFirstButton = true;

    // Options with something to carry on are on offer.
    bool IsShow() const { return _isShow; }
    int NextOptionIndex() const { return _nextOptionIndex; }
    const std::vector<Button*>& OptionButtons() const { return _cachedButtons; }
    Button* SelectedButton() const;
    // Buttons on screen, top first.
    std::vector<Button*> ShownButtons() const;

    void ShowMenu(const std::vector<dialogue::MenuOption>& options,
                  std::function<bool(size_t)> choose) override;

    void SetActive(bool state);
    void Clear();
    // Adds an option that carries on with `target` (none: the option only closes the menu).
    bool AddOption(const std::string& text, bool interactable, bool hideOption, Action target);
    // Clears and hides everything (the dialogue ended under the menu).
    void Close();

    void Awake() override;
    void Update() override;

private:
    bool AddOptionButton(const std::string& text, bool interactable, bool hideOption, Action action);
    void CacheButtons();
    void Prepare();
    void Select(Button* b);
    void MoveSelection(int step);

    std::vector<Button*> _cachedButtons;
    int _nextOptionIndex = 0;
    bool _isShow = false;
    Handle<Button> _selected;
    int64_t _shownFrame = -1;
    bool _prepared = false;
};

} // namespace qh
