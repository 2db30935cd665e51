/*
 * Offers a dialogue's options on a fixed set of child buttons and hands the chosen one back to the
 * dialogue. ShowMenu resets the window, shows it and passes each option to AddOption, which wraps
 * the continuation in a closure and puts it on the next free button. A click, or the search key
 * read in Update, runs that closure, which clears the menu before the dialogue continues.
 * _nextOptionIndex counts the buttons taken and, while it is above zero, marks the menu as open
 * for Update.
 */
#include "game/events/MenuDialogExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/events/PlayLink.h"
#include "game/events/SayDialogExtension.h"
#include "game/events/TalkManager.h"

#include <algorithm>

namespace qh {
namespace {

const Color kSelectedOutline{1.f, 0.85f, 0.3f, 1.f};
const Color kNormalOutline{1.f, 1.f, 1.f, 0.8f};

void Highlight(Button* b, bool on) {
    if (auto* img = b ? b->gameObject()->GetComponent<Image>() : nullptr)
        img->outlineColor = on ? kSelectedOutline : kNormalOutline;
}

} // namespace

void MenuDialogExtension::Awake() {
    Prepare();
}

// Done on the first use too: the dialog may be made hidden and used before it ever awoke.
void MenuDialogExtension::Prepare() {
    if (_prepared)
        return;
    // Set before the work below, because Clear calls Prepare again and would otherwise recurse
    // without end.
    _prepared = true;
    if (!_canvasGroup)
        _canvasGroup = gameObject()->GetComponent<CanvasGroup>();
    CacheButtons();
    Clear();
}

void MenuDialogExtension::CacheButtons() {
    _cachedButtons = gameObject()->GetComponentsInChildren<Button>();
    // The options have their own up/down choice; the panels' keyboard focus keeps off them.
    for (Button* b : _cachedButtons)
        b->navigable = false;
    if (!_timeoutSlider)
        _timeoutSlider = gameObject()->GetComponentInChildren<Slider>();
}

// Prepare comes first so that the canvas group has been looked up before it is used. Visibility is
// set on both the group and the object, and a window without a group relies on the object alone.
void MenuDialogExtension::SetActive(bool state) {
    Prepare();
    if (_canvasGroup) {
        _canvasGroup->alpha = state ? 1.f : 0.f;
        _canvasGroup->blocksRaycasts = state;
    }
    gameObject()->SetActive(state);
}

void MenuDialogExtension::Clear() {
    Prepare();
    StopAllCoroutines();
    // Traced only if options had been handed out, which pairs it with the "menu_start" of the
    // first option. Clearing an empty menu leaves no trace.
    if (_nextOptionIndex != 0)
        Trace::Event("menu_end");
    _nextOptionIndex = 0;
    for (Button* b : _cachedButtons) {
        // Buttons are reused from menu to menu. A listener left behind would run an old option's
        // continuation along with the new one.
        b->onClick.RemoveAllListeners();
        Highlight(b, false);
        b->gameObject()->SetActive(false);
    }
    _selected.Reset();
    if (_timeoutSlider)
        _timeoutSlider->gameObject()->SetActive(false);
}

void MenuDialogExtension::Close() {
    Clear();
    _isShow = false;
    SetActive(false);
}

bool MenuDialogExtension::AddOption(const std::string& text, bool interactable, bool hideOption,
                                    Action target) {
    _isShow = true;
    if (_sayDialog)
        _sayDialog->HideContinueMark();
    // The closure holds a handle, not a bare pointer, so a click arriving after this component is
    // gone does nothing.
    Handle<MenuDialogExtension> self(this);
    auto action = [self, text, target] {
        if (!self)
            return;
        if (auto* es = EventSystem::current())
            es->SetSelectedGameObject(nullptr);
        self->StopAllCoroutines();
        self->Clear();
        if (self->_sayDialog)
            self->_sayDialog->SetActive(false);
        // An option without a target ends here, with the buttons cleared and the say dialog
        // hidden, and no "option_chosen" is traced.
        if (!target)
            return;
        self->gameObject()->SetActive(false);
        // Cleared before the dialogue carries on, which may offer a new menu at once.
        self->_isShow = false;
        Trace::Event("option_chosen", {{"text", text}});
        target();
    };
    return AddOptionButton(text, interactable, hideOption, action);
}

// Takes the next cached button for an option and returns false once all of them are in use.
bool MenuDialogExtension::AddOptionButton(const std::string& text, bool interactable, bool hideOption,
                                          Action action) {
    if (_nextOptionIndex >= (int)_cachedButtons.size())
        return false;
    if (_nextOptionIndex == 0)
        Trace::Event("menu_start");
    Button* button = _cachedButtons[_nextOptionIndex++];
    // A hidden option still uses up its button, which stays inactive. With the second of three
    // options hidden, the third lands on the third button, so button positions match option
    // positions.
    if (hideOption)
        return true;
    button->gameObject()->SetActive(true);
    button->SetInteractable(interactable);
    // Only the first interactable option is selected: if option 0 is unavailable and option 1 is
    // available, the selection starts on option 1.
    if (interactable && autoSelectFirstButton && !_selected)
        Select(button);
    if (Text* label = button->gameObject()->GetComponentInChildren<Text>())
        label->SetText(text);
    button->onClick.AddListener(action);
    return true;
}

void MenuDialogExtension::ShowMenu(const std::vector<dialogue::MenuOption>& options,
                                   std::function<bool(size_t)> choose) {
    Clear();
    SetActive(true);
    // Remembered so that Update skips this frame, and the key press that opened the menu cannot
    // also choose an option.
    _shownFrame = Time::frameCount();
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    for (size_t i = 0; i < options.size(); ++i) {
        texts.push_back(options[i].text);
        // The index is captured by value, so each button reports its own position in `options`.
        // Unavailable options are still shown, but not interactable.
        AddOption(options[i].text, options[i].available, false, [choose, i] { choose(i); });
    }
    Trace::Event("menu", {{"options", texts}});
}

Button* MenuDialogExtension::SelectedButton() const {
    return _selected.Get();
}

std::vector<Button*> MenuDialogExtension::ShownButtons() const {
    std::vector<Button*> out;
    for (Button* b : _cachedButtons)
        if (b->gameObject()->activeSelf())
            out.push_back(b);
    return out;
}

void MenuDialogExtension::Select(Button* b) {
    // The old highlight is removed before the new one is set, so selecting the same button twice
    // leaves it highlighted.
    Highlight(_selected.Get(), false);
    _selected.Reset(b);
    Highlight(b, true);
}

// Moves among the shown, interactable buttons only, so unavailable options are stepped over. The
// selection stops at the ends and does not wrap: with three choosable buttons and the last one
// selected, a step of 1 gives index 3, clamped to 2. If nothing choosable is selected, either
// direction picks the first.
void MenuDialogExtension::MoveSelection(int step) {
    std::vector<Button*> choosable;
    for (Button* b : ShownButtons())
        if (b->interactable())
            choosable.push_back(b);
    if (choosable.empty())
        return;
    auto it = std::find(choosable.begin(), choosable.end(), _selected.Get());
    int i = it == choosable.end() ? 0 : (int)(it - choosable.begin()) + step;
    i = std::clamp(i, 0, (int)choosable.size() - 1);
    Select(choosable[i]);
}

void MenuDialogExtension::Update() {
    if (_nextOptionIndex == 0 || Time::frameCount() == _shownFrame)
        return;
    if (Input::GetKeyDown("Down") || Input::GetKeyDown("S"))
        MoveSelection(1);
    if (Input::GetKeyDown("Up") || Input::GetKeyDown("W"))
        MoveSelection(-1);
    if (PlayLink::SearchKeyDown()) {
        if (Button* b = _selected.Get()) {
            // Marked as consumed before the click, because the click carries the dialogue on at
            // once and other code may check for the same key press in this frame.
            if (auto* talk = TalkManager::InstanceOrNull())
                talk->ConsumeInput();
            b->Click();
        }
    }
}

} // namespace qh
