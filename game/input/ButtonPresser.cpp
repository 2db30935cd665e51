/*
 * Finds objects by the end of their hierarchy path and clicks the first one that a tap could reach
 * and that accepts it. Press runs the stages in order: FindAll collects the matches, then each is
 * tested for reach, then for being interactable, and only then clicked. The result tells how far
 * the best match came.
 */
#include "game/input/ButtonPresser.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Toggle.h"

namespace qh {
namespace {

// Compares from the last name upwards: for "HintPanel/CloseButton" the object must be CloseButton
// and its parent HintPanel. Ancestors above that are not looked at.
bool PathEndsWith(const GameObject* go, const std::vector<std::string>& segs) {
    for (auto it = segs.rbegin(); it != segs.rend(); ++it) {
        if (!go || go->name() != *it)
            return false;
        Transform* p = go->transform().parent();
        go = p ? p->gameObject() : nullptr;
    }
    return true;
}

// Button and Toggle have a Click of their own that reports whether it worked; anything else gets a
// pointer click with default event data.
bool Click(GameObject* go) {
    if (auto* b = go->GetComponent<Button>())
        return b->Click();
    if (auto* t = go->GetComponent<Toggle>())
        return t->Click();
    PointerEventData data;
    return ExecuteEvents::Execute<IPointerClickHandler>(
        go, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

// An object that is no Selectable has no state of its own, so the canvas groups decide.
bool Interactable(GameObject* go) {
    if (auto* s = go->GetComponent<Selectable>())
        return s->IsInteractable();
    return CanvasGroup::EffectiveInteractable(go);
}

} // namespace

std::vector<GameObject*> ButtonPresser::FindAll(const std::string& path) {
    std::vector<GameObject*> out;
    auto segs = SplitObjectPath(path);
    auto* scenes = SceneManager::Current();
    // An empty path must stop here, because PathEndsWith is true for every object when there are
    // no names to compare.
    if (segs.empty() || !scenes)
        return out;
    for (Scene* s : scenes->LoadedScenes())
        for (auto& go : s->objects())
            if (!go->IsBeingDestroyed() && PathEndsWith(go.get(), segs))
                out.push_back(go.get());
    return out;
}

bool ButtonPresser::Reachable(GameObject* go) {
    // Inactive objects and those without a click handler of their own are ruled out before any
    // geometry is needed.
    if (!go || !go->activeInHierarchy() || !ExecuteEvents::HandlerOn<IPointerClickHandler>(go))
        return false;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt)
        return false;
    EventSystem* events = EventSystem::current();
    // Without an event system nothing could be tapped; code that presses anyway (tests) still
    // needs the button to catch touches.
    if (!events)
        return CanvasGroup::EffectiveBlocksRaycasts(go);
    SDL_Rect r = rt->ScreenRect(Screen::width(), Screen::height());
    Vec2 centre{r.x + r.w / 2.f, r.y + r.h / 2.f};
    // The topmost hit may be a child, such as a button's label, so the handler responsible for the
    // hit is compared and not the hit itself.
    return ExecuteEvents::GetEventHandler<IPointerClickHandler>(events->RaycastTop(centre)) == go;
}

ButtonPresser::Result ButtonPresser::Press(const std::string& path) {
    auto found = FindAll(path);
    if (found.empty())
        return Result::NotFound;
    // NotInteractable replaces this as soon as one match is reachable but disabled, and later
    // hidden matches do not set it back.
    Result best = Result::NotReachable;
    for (GameObject* go : found) {
        if (!Reachable(go))
            continue;
        if (!Interactable(go)) {
            best = Result::NotInteractable;
            continue;
        }
        // A click that is refused does not end the search; the next match gets its turn.
        if (Click(go))
            return Result::Pressed;
    }
    return best;
}

const char* ButtonPresser::Describe(Result r) {
    switch (r) {
    case Result::Pressed:
        return "pressed";
    case Result::NotFound:
        return "no such object";
    case Result::NotReachable:
        return "hidden or covered";
    case Result::NotInteractable:
        return "not interactable";
    }
    // Reached only by a value outside the enum.
    return "";
}

} // namespace qh
