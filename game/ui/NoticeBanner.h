#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/services/SystemLanguage.h"
#include "game/save/SaveProblem.h"

#include <deque>
#include <string>

namespace qh {

class CanvasGroup;
class Text;

// A short notice at the top of the screen in the panels' style, for what the player must know
// but need not answer: a save that could not be written, a damaged save restored. Notices wait
// while the screen is covered by a fade, then show one after another for a few seconds each
// (traced as "notice" with their text). It listens to the save file's problems while it lives.
class NoticeBanner : public Component {
public:
    static constexpr float SHOW_SECONDS = 4.f;
    static constexpr float FADE_SECONDS = 0.5f;

    void Show(const std::string& text);
    // The text shown for a save problem, in the system's language.
    static std::string TextOf(SaveProblem problem, const std::string& detail, SystemLanguage language);

    bool IsShowing() const;
    const std::string& ShownText() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Build();
    void Next();

    std::deque<std::string> _queue;
    Handle<CanvasGroup> _group;
    Handle<Text> _text;
    float _shownFor = 0;
};

} // namespace qh
