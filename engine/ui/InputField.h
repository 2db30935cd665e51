#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace qh {

class Text;

// A one-line text entry, meant for numbers: a tap focuses it, the keyboard's digits (and '-' or
// '.' where the content type allows them) are typed in, Backspace deletes, Return or a tap
// elsewhere ends the edit. onValueChanged fires on each change, onEndEdit when the edit ends.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    ContentType contentType = ContentType::IntegerNumber;
    int characterLimit = 0; // 0: no limit
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    void SetTextComponent(Text* t);
    Text* textComponent() const { return _textComponent.Get(); }
    bool isFocused() const { return _focused; }

    // Types text in as if entered on the keyboard; characters the content type refuses are dropped.
    void AppendText(const std::string& typed);
    void Backspace();
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Update() override;

private:
    bool Accepts(char32_t c, size_t at) const;
    void Show();

    std::string _text;
    bool _focused = false;
    Handle<Text> _textComponent;
};

} // namespace qh
