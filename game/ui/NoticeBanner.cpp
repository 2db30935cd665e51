/*
 * Queues short messages and shows them one at a time on a canvas it builds itself. Awake builds
 * the canvas and registers for save problems, which TextOf turns into text and Show puts in the
 * queue. Update drives the rest: while nothing is shown it takes the next message through Next,
 * otherwise it ages the current one, fades it and switches the canvas off. The canvas object's
 * active flag is the record of whether a notice is showing.
 */
#include "game/ui/NoticeBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/services/SystemInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/TransitionManager.h"
#include "game/save/SaveData.h"

#include <algorithm>
#include <filesystem>

namespace qh {
namespace {

// Above the panels and the focus frame, below the screen fades.
constexpr int kCanvasOrder = 29500;
// The panels' colours: night blue with the parchment frame and letters.
constexpr Color kPanel{0x1C / 255.f, 0x1B / 255.f, 0x2E / 255.f, 0.94f};
constexpr Color kFrame{0xE8 / 255.f, 0xDD / 255.f, 0xB5 / 255.f, 1};
constexpr Color kLetters{0xF4 / 255.f, 0xEE / 255.f, 0xDC / 255.f, 1};

bool ScreenCovered() {
    // Without a transition manager there is no fade to wait for, so the screen counts as
    // uncovered.
    auto* transitions = TransitionManager::InstanceOrNull();
    return transitions && transitions->IsFade();
}

} // namespace

std::string NoticeBanner::TextOf(SaveProblem problem, const std::string& detail, SystemLanguage language) {
    const bool ja = language == SystemLanguage::Japanese;
    // Only the file name is shown, not the whole path: "saves/old/game.bak" gives "game.bak".
    // SetAside is the one case that uses it.
    const std::string file = std::filesystem::path(detail).filename().string();
    switch (problem) {
    case SaveProblem::WriteProtected:
        return ja ? "セーブできませんでした。\n保存先のフォルダに書きこめません。"
                  : "Could not save: the save folder is read-only.";
    case SaveProblem::DiskFull:
        return ja ? "セーブできませんでした。\nディスクの空きがありません。" : "Could not save: the disk is full.";
    case SaveProblem::PathBlocked:
        return ja ? "セーブできませんでした。\n保存先に別のものがあります。"
                  : "Could not save: something is in the way of the save file.";
    case SaveProblem::WriteFailed:
        return ja ? "セーブできませんでした。" : "Could not save.";
    case SaveProblem::Restored:
        return ja ? "前回のセーブデータが壊れていました。\nひとつ前のセーブデータにもどしました。"
                  : "The last save was damaged; the one before it was restored.";
    case SaveProblem::SetAside:
        return ja ? "セーブデータを読みこめませんでした。\n" + file + " として残してあります。"
                  : "The save could not be read; it was kept as " + file + ".";
    case SaveProblem::KeptInPlace:
        return ja ? "セーブデータを読みこめませんでした。\nファイルはそのままで、セーブは止めています。"
                  : "The save could not be read; it was left as it is and saving is off.";
    }
    // A value outside the cases gives an empty text, which Show drops, so no blank banner appears.
    return {};
}

void NoticeBanner::Awake() {
    Build();
    // The listener is held by SaveData, outside this object, so it captures a handle and not this:
    // once the banner is gone, Get returns null and the report is dropped.
    Handle<NoticeBanner> self(this);
    SaveData::SetProblemListener([self](SaveProblem problem, const std::string& detail) {
        if (NoticeBanner* banner = self.Get())
            banner->Show(TextOf(problem, detail, SystemInfo::Language()));
    });
}

void NoticeBanner::OnDestroy() {
    SaveData::SetProblemListener(nullptr);
}

void NoticeBanner::Build() {
    Scene* scene = gameObject()->scene();
    GameObject* canvasObj = scene->CreateObject("NoticeCanvas", gameObject());
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->sortOrder = kCanvasOrder;
    canvas->matchWidthOrHeight = 1;
    canvasObj->AddComponent<RectTransform>()->Stretch();
    _group.Reset(canvasObj->AddComponent<CanvasGroup>());
    // The notice lies over the game's controls, so it must let touches through to them; the panel
    // image below is no raycast target either.
    _group->blocksRaycasts = false;
    _group->interactable = false;

    GameObject* panel = scene->CreateObject("NoticePanel", canvasObj);
    auto* rt = panel->AddComponent<RectTransform>();
    // Both anchors lie on the parent's top edge, so sizeDelta.x is relative to the parent's width:
    // -96 leaves 48 units free on each side. The height is a fixed 200, hanging 150 below the top.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -150};
    rt->sizeDelta = {-96, 200};
    auto* img = panel->AddComponent<Image>();
    img->color = kPanel;
    img->outlineColor = kFrame;
    img->outlineWidth = 6;
    img->raycastTarget = false;

    GameObject* label = scene->CreateObject("NoticeText", panel);
    auto* labelRt = label->AddComponent<RectTransform>();
    labelRt->Stretch();
    labelRt->sizeDelta = {-64, -32};
    auto* text = label->AddComponent<Text>();
    text->fontSize = 40;
    text->color = kLetters;
    text->alignment = TextAnchor::MiddleCenter;
    text->lineSpacing = 1.3f;
    _text.Reset(text);
    // Starts hidden, since an active canvas would read as a notice being shown and Update would
    // begin to age it.
    canvasObj->SetActive(false);
}

// Only queues the text; Update brings it up. A message that arrives during another one waits its
// turn, and equal messages are not merged.
void NoticeBanner::Show(const std::string& text) {
    if (!text.empty())
        _queue.push_back(text);
}

bool NoticeBanner::IsShowing() const {
    return _group && _group->gameObject()->activeSelf();
}

const std::string& NoticeBanner::ShownText() const {
    // The method returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return IsShowing() && _text ? _text->text : none;
}

void NoticeBanner::Next() {
    // The handles are checked before the queue is touched, so a message is not lost when there is
    // nothing to show it on.
    if (_queue.empty() || !_group || !_text)
        return;
    _text->text = _queue.front();
    _queue.pop_front();
    // The time and the alpha still hold the end of the previous notice (4.5 seconds and 0), so
    // both must be set back before the canvas turns active.
    _shownFor = 0;
    _group->alpha = 1;
    _group->gameObject()->SetActive(true);
    Trace::Event("notice", {{"text", _text->text}});
}

void NoticeBanner::Update() {
    if (!IsShowing()) {
        // A notice under the fade cover would go unseen.
        if (!ScreenCovered())
            Next();
        return;
    }
    // Unscaled time keeps the notice running while the game's time is slowed or stopped.
    _shownFor += Time::unscaledDeltaTime();
    // The whole life is 4 + 0.5 = 4.5 seconds. At 4.25 seconds left is 0.25, which gives an alpha
    // of 0.5; before 4 seconds the alpha stays at 1. A long frame can push left below zero, hence
    // the lower bound of 0.
    float left = SHOW_SECONDS + FADE_SECONDS - _shownFor;
    _group->alpha = left < FADE_SECONDS ? std::max(0.f, left / FADE_SECONDS) : 1.f;
    if (left <= 0)
        _group->gameObject()->SetActive(false);
}

} // namespace qh
