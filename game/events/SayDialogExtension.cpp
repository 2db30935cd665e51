/*
 * Shows one dialogue line at a time and holds the callback that continues the dialogue. Say stores
 * the callback and starts the writer; a tap only sets a flag, and Update combines that flag with
 * the search key before calling Advance. A set _next means that a line is waiting for its answer,
 * and Close drops it without calling it.
 */
#include "game/events/SayDialogExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/events/PlayLink.h"
#include "game/events/TalkManager.h"
#include "game/events/TextWriter.h"

namespace qh {

void SayDialogExtension::Awake() {
    Prepare();
}

// Done on the first use too: the dialog may be made hidden and used before it ever awoke.
void SayDialogExtension::Prepare() {
    if (_prepared)
        return;
    _prepared = true;
    if (!_canvasGroup)
        _canvasGroup = gameObject()->GetComponent<CanvasGroup>();
    // The listener is added only here, behind the _prepared guard, so one tap is not counted
    // twice. The handle covers a click that arrives after the dialog is gone.
    if (_clickArea) {
        Handle<SayDialogExtension> self(this);
        _clickArea->onClick.AddListener([self] {
            if (self)
                self->Tapped();
        });
    }
}

void SayDialogExtension::SetActive(bool state) {
    Prepare();
    if (_canvasGroup) {
        _canvasGroup->alpha = state ? 1.f : 0.f;
        _canvasGroup->blocksRaycasts = state;
    }
    gameObject()->SetActive(state);
}

void SayDialogExtension::SetCharacter(const std::string& character) {
    if (_nameTextObject)
        _nameTextObject->SetActive(!character.empty());
    if (character.empty()) {
        if (_characterImage)
            _characterImage->SetActive(false);
        if (_nameText)
            _nameText->SetText("");
        _speakingCharacter.clear();
        return;
    }
    _speakingCharacter = character;
    if (_nameText) {
        _nameText->SetText(character);
        auto it = speakerColors.find(character);
        // Assigned for each named speaker, since the text object is reused and would otherwise
        // keep the previous speaker's colour.
        _nameText->color = it != speakerColors.end() ? it->second : Color::White();
    }
}

void SayDialogExtension::Say(const dialogue::DialogueLine& line, std::function<void()> next) {
    SetActive(true);
    SetCharacter(line.speaker);
    Trace::Event("say", {{"speaker", line.speaker}, {"text", line.text}, {"block", line.block}});
    // Stored before the writer starts, because the writer's finish callback checks _next to decide
    // whether to show the continue mark.
    _next = std::move(next);
    _lineFrame = Time::frameCount();
    // A tap left over from before this line must not answer it.
    _tapped = false;
    if (_continueMark)
        _continueMark->SetActive(false);
    if (_writer) {
        Handle<SayDialogExtension> self(this);
        _writer->Write(line.text, [self] {
            // Only while the line waits for the player; a menu may have taken over meanwhile.
            if (self && self->_continueMark && self->_next)
                self->_continueMark->SetActive(true);
        });
    } else if (_storyText) {
        _storyText->SetText(line.text);
    }
}

void SayDialogExtension::HideContinueMark() {
    if (_continueMark)
        _continueMark->SetActive(false);
}

bool SayDialogExtension::IsWriting() const {
    return _writer && _writer->IsWriting();
}

// The first press while text is being typed only completes it and keeps _next. A second press is
// needed to go on.
void SayDialogExtension::Advance() {
    if (IsWriting()) {
        _writer->Complete();
        return;
    }
    if (!_next)
        return;
    // Moved out and cleared before the call, because next() may call Say at once and store a new
    // callback, which clearing afterwards would erase.
    auto next = std::move(_next);
    _next = nullptr;
    next();
}

void SayDialogExtension::Close() {
    if (_writer)
        _writer->Stop();
    _next = nullptr;
    _tapped = false;
    SetActive(false);
}

void SayDialogExtension::Update() {
    bool tapped = _tapped;
    // Cleared before the checks below, so a tap made when it cannot count is dropped and does not
    // answer a later frame.
    _tapped = false;
    // The press that started this line (a search, an option) does not also answer it.
    if (Time::frameCount() == _lineFrame || !_next)
        return;
    bool key = PlayLink::SearchKeyDown();
    if (!tapped && !key)
        return;
    // Claims the press before Advance, which may start other parts of the game in the same frame.
    if (auto* talk = TalkManager::InstanceOrNull())
        talk->ConsumeInput();
    Advance();
}

} // namespace qh
