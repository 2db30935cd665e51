#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/dialogue/SayHandler.h"

#include <functional>
#include <map>
#include <string>

namespace qh {

class Button;
class CanvasGroup;
class GameObject;
class Text;
class TextWriter;
class WriterAudioExtension;

// The window that shows a dialogue's lines: the speaker's name box (none for narration) and the
// text typed out. A tap or the search key first completes the line, then goes on.
class SayDialogExtension : public Component, public dialogue::SayHandler {
public:
    CanvasGroup* _canvasGroup = nullptr;
    GameObject* _nameTextObject = nullptr; // the name box
    GameObject* _characterImage = nullptr; // portrait; none in this game's layout
    Text* _nameText = nullptr;
    Text* _storyText = nullptr;
    TextWriter* _writer = nullptr;
    GameObject* _continueMark = nullptr; // shown once the line has been typed out
    Button* _clickArea = nullptr;
    // Name colours of speakers; white for the rest.
    std::map<std::string, Color> speakerColors;

    void Say(const dialogue::DialogueLine& line, std::function<void()> next) override;

    void SetActive(bool state);
    // Empty: narration, no name box.
    void SetCharacter(const std::string& character);
    const std::string& SpeakingCharacter() const { return _speakingCharacter; }
    bool IsWaitingForInput() const { return (bool)_next; }
    // The ▼ mark off: a choice menu waits, not the next line.
    void HideContinueMark();
    bool IsWriting() const;
    // What a tap or the search key does: complete the line, or go on once it is complete.
    void Advance();
    // Hides the window and drops the line (the dialogue has ended).
    void Close();

    void Awake() override;
    void Update() override;

private:
    void Tapped() { _tapped = true; }
    void Prepare();

    std::function<void()> _next;
    std::string _speakingCharacter;
    int64_t _lineFrame = -1;
    bool _tapped = false;
    bool _prepared = false;
};

} // namespace qh
