#include "game/input/KeyboardFocus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace qh {
namespace {

Handle<KeyboardFocus>& CurrentFocus() {
    static Handle<KeyboardFocus> current;
    return current;
}

bool AnyKeyDown(std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [](const char* k) { return Input::GetKeyDown(k); });
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The defaults a player expects where a panel offers them: carrying on rather than starting
// over, keeping the saved data rather than wiping it, and a tutorial page's OK.
const char* const kPreferredDefaults[] = {"ContinueButton", "InitialDataNoButton", "OkButton"};

// Enough to come back through a few panels opened one from another.
constexpr size_t kHistory = 16;

// The frame: above every panel and the dialogue, below the screen fades and the adverts.
constexpr int kFrameCanvasOrder = 29000;
// In canvas units of a 1920-high screen: a dark outer line and the gold frame inside it, drawn
// just outside the widget so its own border stays visible.
constexpr float kFrameMargin = 20, kFrameLine = 18, kDarkLine = 5;
const Color kGold{1.f, 0.83f, 0.3f, 1.f};
const Color kDark{0.11f, 0.106f, 0.18f, 1.f};

bool IsUnder(const GameObject* hit, const GameObject* go) {
    for (const GameObject* g = hit; g; g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr)
        if (g == go)
            return true;
    return false;
}

SDL_Rect ScreenRectOf(const GameObject* go) {
    auto* rt = go->GetComponent<RectTransform>();
    return rt ? rt->ScreenRect(Screen::width(), Screen::height()) : SDL_Rect{0, 0, 0, 0};
}

Vec2 CentreOf(const GameObject* go) {
    SDL_Rect r = ScreenRectOf(go);
    return {r.x + r.w / 2.f, r.y + r.h / 2.f};
}

// A tap at the centre would land on the widget (or something of its own inside it).
bool Reachable(const EventSystem& events, GameObject* go) {
    if (!go->GetComponent<RectTransform>())
        return false;
    return IsUnder(events.RaycastTop(CentreOf(go)), go);
}

bool PointerWentDown() {
    const auto& events = Input::PointerEvents();
    return std::any_of(events.begin(), events.end(),
                       [](const PointerEvent& e) { return e.type == PointerEvent::Type::Down; });
}

Vec2 Unit(KeyboardFocus::Direction d) {
    switch (d) {
    case KeyboardFocus::Direction::Up:
        return {0, -1};
    case KeyboardFocus::Direction::Down:
        return {0, 1};
    case KeyboardFocus::Direction::Left:
        return {-1, 0};
    case KeyboardFocus::Direction::Right:
        return {1, 0};
    case KeyboardFocus::Direction::None:
        break;
    }
    return {};
}

} // namespace

KeyboardFocus* KeyboardFocus::Current() {
    return CurrentFocus().Get();
}

KeyboardFocus::Direction KeyboardFocus::DirectionKeyDown() {
    if (AnyKeyDown({"Up", "W", "Pad:DPadUp"}))
        return Direction::Up;
    if (AnyKeyDown({"Down", "S", "Pad:DPadDown"}))
        return Direction::Down;
    if (AnyKeyDown({"Left", "A", "Pad:DPadLeft"}))
        return Direction::Left;
    if (AnyKeyDown({"Right", "D", "Pad:DPadRight"}))
        return Direction::Right;
    return Direction::None;
}

bool KeyboardFocus::PressKeyDown() {
    return AnyKeyDown({"Return", "Space", "Keypad Enter", "Pad:A"});
}

bool KeyboardFocus::CloseKeyDown() {
    return AnyKeyDown({"Escape", "Pad:B"});
}

void KeyboardFocus::Awake() {
    CurrentFocus().Reset(this);
    GameObject* canvasObj = gameObject()->scene()->CreateObject("FocusCanvas", gameObject());
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->sortOrder = kFrameCanvasOrder;
    canvas->matchWidthOrHeight = 1;
    canvasObj->AddComponent<RectTransform>()->Stretch();
    GameObject* frame = gameObject()->scene()->CreateObject(FRAME_NAME, canvasObj);
    auto* rt = frame->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    // Four gold bars with a dark edge, like the panels' frames but bolder.
    struct Edge {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, size;
    };
    const Edge edges[] = {{"Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, kFrameLine}},
                          {"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, kFrameLine}},
                          {"Left", {0, 0}, {0, 1}, {0, 0.5f}, {kFrameLine, 0}},
                          {"Right", {1, 0}, {1, 1}, {1, 0.5f}, {kFrameLine, 0}}};
    for (const Edge& e : edges) {
        GameObject* bar = gameObject()->scene()->CreateObject(e.name, frame);
        auto* barRt = bar->AddComponent<RectTransform>();
        barRt->anchorMin = e.anchorMin;
        barRt->anchorMax = e.anchorMax;
        barRt->pivot = e.pivot;
        barRt->sizeDelta = e.size;
        auto* img = bar->AddComponent<Image>();
        img->color = kGold;
        img->outlineColor = kDark;
        img->outlineWidth = kDarkLine;
        img->raycastTarget = false;
    }
    _frame.Reset(rt);
    frame->SetActive(false);
}

void KeyboardFocus::OnDestroy() {
    if (CurrentFocus().Get() == this)
        CurrentFocus().Reset();
}

std::vector<Selectable*> KeyboardFocus::Candidates(Canvas** panel) const {
    return CollectCandidates(panel);
}

const std::vector<Selectable*>& KeyboardFocus::CollectCandidates(Canvas** panel) const {
    std::vector<Selectable*>& found = _found;
    std::vector<Canvas*>& canvases = _canvases;
    std::vector<Selectable*>& out = _candidates;
    found.clear();
    canvases.clear();
    out.clear();
    auto* scenes = SceneManager::Current();
    EventSystem* events = EventSystem::current();
    if (panel)
        *panel = nullptr;
    if (!scenes || !events)
        return out;
    for (const auto& s : scenes->Scenes())
        for (auto& go : s->objects()) {
            if (go->IsBeingDestroyed() || !go->activeInHierarchy())
                continue;
            auto* sel = go->GetComponent<Selectable>();
            if (!sel || !sel->navigable || !sel->IsInteractable() || !Reachable(*events, go.get()))
                continue;
            found.push_back(sel);
            canvases.push_back(Canvas::Of(go.get()));
        }
    // The top-most panel: the canvas drawn last among those holding a candidate.
    Canvas* top = nullptr;
    for (Canvas* c : canvases)
        if (c && (!top || c->sortOrder > top->sortOrder))
            top = c;
    for (size_t i = 0; i < found.size(); ++i)
        if (canvases[i] == top)
            out.push_back(found[i]);
    if (panel)
        *panel = top;
    return out;
}

bool KeyboardFocus::FrameShown() const {
    return _frame && _frame->gameObject()->activeSelf();
}

Selectable* KeyboardFocus::DefaultOf(const std::vector<Selectable*>& candidates) const {
    for (const char* name : kPreferredDefaults)
        for (Selectable* s : candidates)
            if (s->gameObject()->name() == name)
                return s;
    return candidates.empty() ? nullptr : candidates.front();
}

void KeyboardFocus::FocusOn(Selectable* s, Canvas* panel) {
    if (_focused.Get() == s && _panel.Get() == panel)
        return;
    _focused.Reset(s);
    _panel.Reset(panel);
    if (!s)
        return;
    // Most recent last; widgets that are gone drop out.
    std::erase_if(_history, [s](const Handle<Selectable>& h) { return !h || h.Get() == s; });
    _history.emplace_back(s);
    if (_history.size() > kHistory)
        _history.erase(_history.begin());
    Trace::Event("focus", {{"name", s->gameObject()->name()},
                           {"panel", panel ? panel->gameObject()->name() : std::string()}});
}

void KeyboardFocus::Refresh() {
    Canvas* panel = nullptr;
    const auto& candidates = CollectCandidates(&panel);
    if (candidates.empty()) {
        _focused.Reset();
        _panel.Reset();
        return;
    }
    auto has = [&](Selectable* s) { return std::find(candidates.begin(), candidates.end(), s) != candidates.end(); };
    if (has(_focused.Get()))
        return;
    // Back to where the focus last was among what is offered now (the menu's row that opened the
    // settings), else the panel's default.
    for (auto it = _history.rbegin(); it != _history.rend(); ++it)
        if (has(it->Get())) {
            FocusOn(it->Get(), panel);
            return;
        }
    FocusOn(DefaultOf(candidates), panel);
}

bool KeyboardFocus::Process(bool keys) {
    if (PointerWentDown())
        _keyboardInUse = false;
    Refresh();
    Selectable* focused = _focused.Get();
    if (!focused)
        return false;
    // A field that took Return this frame (to finish the typing) may have let go of the focus
    // before this runs: the key was still the field's if it was typing when the last frame ended.
    if (!keys || Typing() || _wasTyping)
        return true;
    Direction d = DirectionKeyDown();
    bool press = PressKeyDown(), close = CloseKeyDown();
    if (d == Direction::None && !press && !close)
        return true;
    // The first key after a touch only brings the frame back, so the player sees where it is;
    // Return and Escape act at once, as they would have before the touch.
    bool wasHidden = !_keyboardInUse;
    _keyboardInUse = true;
    if (close && PressClose(Candidates()))
        return true;
    if (press) {
        Press();
        return true;
    }
    if (d != Direction::None && !wasHidden && !StepSlider(d))
        Move(d, Candidates());
    return true;
}

void KeyboardFocus::Move(Direction d, const std::vector<Selectable*>& candidates) {
    Selectable* from = _focused.Get();
    if (!from)
        return;
    Vec2 dir = Unit(d), origin = CentreOf(from->gameObject());
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : candidates) {
        if (s == from)
            continue;
        Vec2 v = CentreOf(s->gameObject()) - origin;
        float along = v.x * dir.x + v.y * dir.y;
        if (along <= 1)
            continue;
        // Straight ahead wins over nearer but sideways, so a column is walked before a row.
        float across = std::abs(v.x * dir.y - v.y * dir.x);
        float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (best)
        FocusOn(best, _panel.Get());
}

bool KeyboardFocus::StepSlider(Direction d) {
    auto* slider = dynamic_cast<Slider*>(_focused.Get());
    if (!slider || (d != Direction::Left && d != Direction::Right))
        return false;
    // A tenth of the range a step; whole-number sliders keep whole steps.
    float step = (slider->maxValue() - slider->minValue()) / 10.f;
    if (slider->wholeNumbers())
        step = std::max(1.f, std::round(step));
    slider->SetValue(slider->value() + (d == Direction::Right ? step : -step));
    return true;
}

void KeyboardFocus::Press() {
    Selectable* s = _focused.Get();
    if (!s)
        return;
    if (auto* b = dynamic_cast<Button*>(s))
        b->Click();
    else if (auto* t = dynamic_cast<Toggle*>(s))
        t->Click();
    else if (dynamic_cast<InputField*>(s))
        if (EventSystem* events = EventSystem::current())
            events->SetSelectedGameObject(s->gameObject());
}

// While a text field takes the typing, Return and the arrows are its own.
bool KeyboardFocus::Typing() {
    EventSystem* events = EventSystem::current();
    GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->isFocused();
}

bool KeyboardFocus::PressClose(const std::vector<Selectable*>& candidates) {
    // The top-most close button of the panel: the last one made, which is drawn over the others.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const std::string& name = (*it)->gameObject()->name();
        if (EndsWith(name, "CloseButton") || EndsWith(name, "NoButton")) {
            FocusOn(*it, _panel.Get());
            Press();
            return true;
        }
    }
    return false;
}

void KeyboardFocus::LateUpdate() {
    _wasTyping = Typing();
    PlaceFrame();
}

void KeyboardFocus::PlaceFrame() {
    RectTransform* frame = _frame.Get();
    if (!frame)
        return;
    Selectable* s = _focused.Get();
    bool show = s && _keyboardInUse && s->gameObject()->activeInHierarchy();
    if (frame->gameObject()->activeSelf() != show)
        frame->gameObject()->SetActive(show);
    if (!show)
        return;
    int w = Screen::width(), h = Screen::height();
    Canvas* canvas = Canvas::Of(frame->gameObject());
    float scale = canvas ? canvas->ScaleFactor(w, h) : 1.f;
    SDL_Rect r = ScreenRectOf(s->gameObject());
    frame->anchoredPosition = {r.x / scale - kFrameMargin, (h - r.y - r.h) / scale - kFrameMargin};
    frame->sizeDelta = {r.w / scale + 2 * kFrameMargin, r.h / scale + 2 * kFrameMargin};
}

} // namespace qh
