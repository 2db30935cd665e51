/*
 * Keeps an edited string as UTF-8, filters what enters it and mirrors it into a Text label. Typed
 * and assigned text both pass through Accepts one character at a time, and Show then refreshes the
 * label before a listener is called. Focus comes from a click or selection, and Update polls the
 * keyboard only while it lasts. Each edit ends through DeactivateInputField, whichever way it was
 * ended.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace qh {

void InputField::SetTextComponent(Text* t) {
    _textComponent.Reset(t);
    if (t)
        t->richText = false; // typed text is shown as typed
    Show();
}

void InputField::SetTextWithoutNotify(const std::string& t) {
    _text.clear();
    // Each character is judged against what has been kept so far, so as a DecimalNumber "1.2.3"
    // becomes "1.23": the second point is dropped and the 3 still goes in.
    for (char32_t c : RichText::Decode(t))
        if (Accepts(c, RichText::Decode(_text).size()))
            _text += RichText::Encode(c);
    Show();
}

void InputField::SetText(const std::string& t) {
    std::string old = _text;
    SetTextWithoutNotify(t);
    // Compared after filtering, so text that is refused entirely or comes out the same raises no
    // event.
    if (_text != old)
        onValueChanged.Invoke(_text);
}

bool InputField::Accepts(char32_t c, size_t at) const {
    // The position counts decoded characters, not bytes, so a multi-byte character uses up one
    // place of the limit.
    if (characterLimit > 0 && at >= (size_t)characterLimit)
        return false;
    // Control characters, newline and tab among them, are refused for every content type, which
    // keeps the entry on one line.
    if (c < 0x20 || c == 0x7F)
        return false;
    switch (contentType) {
    case ContentType::Standard:
        return true;
    case ContentType::IntegerNumber:
        return (c >= '0' && c <= '9') || (c == '-' && at == 0);
    case ContentType::DecimalNumber:
        if (c >= '0' && c <= '9')
            return true;
        if (c == '-')
            return at == 0;
        return c == '.' && _text.find('.') == std::string::npos;
    }
    return false;
}

void InputField::AppendText(const std::string& typed) {
    std::string old = _text;
    for (char32_t c : RichText::Decode(typed))
        if (Accepts(c, RichText::Decode(_text).size()))
            _text += RichText::Encode(c);
    Show();
    if (_text != old)
        onValueChanged.Invoke(_text);
}

void InputField::Backspace() {
    if (_text.empty())
        return;
    std::u32string cps = RichText::Decode(_text);
    // Removes a whole code point; cutting one byte could leave broken UTF-8.
    cps.pop_back();
    _text = RichText::Encode(cps);
    Show();
    onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField() {
    if (!IsInteractable())
        return;
    _focused = true;
    Show();
}

void InputField::DeactivateInputField() {
    if (!_focused)
        return;
    // Cleared before the event, so a further call during or after it returns early and onEndEdit
    // fires once per edit.
    _focused = false;
    Show();
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}
void InputField::OnSelect() {
    ActivateInputField();
}
void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::Update() {
    if (!_focused)
        return;
    // A field that stops being interactable during an edit ends it properly, with onEndEdit,
    // instead of staying focused.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Only digits, minus and point are polled, even for Standard; other characters have to come in
    // through AppendText or the setters.
    static const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int d = 0; d < 10; ++d)
        if (Input::GetKeyDown(digits[d]) || Input::GetKeyDown(std::string("Keypad ") + digits[d]))
            AppendText(digits[d]);
    if (Input::GetKeyDown("-") || Input::GetKeyDown("Keypad -"))
        AppendText("-");
    if (Input::GetKeyDown(".") || Input::GetKeyDown("Keypad ."))
        AppendText(".");
    if (Input::GetKeyDown("Backspace"))
        Backspace();
    if (Input::GetKeyDown("Return") || Input::GetKeyDown("Keypad Enter")) {
        if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
        // Does nothing if clearing the selection already led to OnDeselect; it is needed when this
        // object was not the selected one.
        DeactivateInputField();
    }
}

// The caret goes only into the label, so _text and the values passed to listeners do not contain
// it.
void InputField::Show() {
    // A block caret after the text while editing.
    if (Text* t = _textComponent.Get())
        t->text = _focused ? _text + "_" : _text;
}

} // namespace qh
