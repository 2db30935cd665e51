/*
 * Turns pointer events into handler calls on interface objects. A down event creates a record for
 * its pointer id, moves update it, and the up event removes it before Release sends the closing
 * calls. Handlers can change this state while they run, so the steps work on a copy of the record
 * and look it up again before writing back. The engine hook, added on enable and removed on
 * disable, feeds only the system that current() picks.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Screen.h"

#include <algorithm>

namespace qh {
namespace {

std::vector<Handle<EventSystem>>& Enabled() {
    static std::vector<Handle<EventSystem>> list;
    return list;
}

} // namespace

// Dead handles are dropped first, so the front is the earliest enabled system that is still alive.
EventSystem* EventSystem::current() {
    auto& list = Enabled();
    std::erase_if(list, [](const Handle<EventSystem>& h) { return !h; });
    return list.empty() ? nullptr : list.front().Get();
}

void EventSystem::OnEnable() {
    Enabled().emplace_back(this);
    // A hook that is already set is kept, since a second one would process the same events twice a
    // frame.
    if (Engine* engine = Engine::Current(); engine && !_hook)
        _hook = engine->AddHook(Engine::Phase::Input, [this](float) {
            if (current() == this)
                Process(Input::PointerEvents());
        });
}

void EventSystem::OnDisable() {
    // Leaves the list before the pointers are released, so handlers called from there no longer
    // get this system from current().
    std::erase_if(Enabled(), [this](const Handle<EventSystem>& h) { return h.Get() == this || !h; });
    DetachHook();
    ReleaseAll();
    SetSelectedGameObject(nullptr);
}

void EventSystem::OnDestroy() {
    DetachHook();
}

// Called on disable and again on destroy; the zeroed id turns the second call into a no-op.
void EventSystem::DetachHook() {
    if (_hook)
        if (Engine* engine = Engine::Current())
            engine->RemoveHook(_hook);
    _hook = 0;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 p) const {
    std::vector<RaycastResult> hits;
    auto* scenes = SceneManager::Current();
    if (!scenes)
        return hits;
    int sw = Screen::width(), sh = Screen::height();
    std::vector<Canvas*> canvases;
    for (Canvas* c : scenes->FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->hasAwoken())
            canvases.push_back(c);
    // A stable sort keeps canvases of equal sort order in the order the scene returned them; after
    // the final reverse, the last of them is on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* c : canvases) {
        // Rows added since the last frame are hit where they will be drawn.
        c->ApplyLayout();
        c->ForEachGraphic([&](Graphic* g) {
            if (!g->raycastTarget || !CanvasGroup::EffectiveBlocksRaycasts(g->gameObject()))
                return;
            if (g->Raycast(p, sw, sh) && RectMask::Shows(g->gameObject(), p, sw, sh))
                hits.push_back({g, g->gameObject(), c->sortOrder});
        });
    }
    // Hits were collected in drawing order, bottom first, so reversing puts the top-most at the
    // front, where RaycastTop takes it.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* EventSystem::RaycastTop(Vec2 p) const {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    // Records exist only while a pointer is pressed, so this is false before its down and after
    // its up.
    return it != _pointers.end() && it->second.pointerEnter;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = _selected.Get();
    if (old == go)
        return;
    // Stored before the callbacks, so a handler that reads the selection sees the new object, and
    // one that selects it again returns at once.
    _selected.Reset(go);
    if (old)
        ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go)
        ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process(const std::vector<PointerEvent>& events) {
    // The loop runs over a copy, so a handler that changes the source list cannot invalidate it.
    std::vector<PointerEvent> batch = events;
    for (auto& e : batch)
        Process(e);
}

void EventSystem::Process(const PointerEvent& e) {
    // Checked for each event: a handler of an earlier one may have disabled the system, and the
    // rest of the batch is then dropped.
    if (!isActiveAndEnabled())
        return;
    switch (e.type) {
    case PointerEvent::Type::Down:
        Down(e.id, e.position);
        break;
    case PointerEvent::Type::Move:
        Move(e.id, e.position);
        break;
    case PointerEvent::Type::Up:
        Up(e.id, e.position);
        break;
    }
}

void EventSystem::UpdateEnter(PointerEventData& d, GameObject* hit) {
    GameObject* old = d.pointerEnter.Get();
    if (old == hit)
        return;
    d.pointerEnter.Reset(hit);
    // Exit and enter go to every handler on the way up that the other object does not share.
    auto ancestors = [](GameObject* g) {
        std::vector<GameObject*> out;
        for (; g; g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr)
            out.push_back(g);
        return out;
    };
    // Moving from C in A/B/C to D in A/D sends exit to C, then B, and enter to D; the shared
    // ancestor A gets neither.
    auto oldChain = ancestors(old), newChain = ancestors(hit);
    auto contains = [](const std::vector<GameObject*>& v, GameObject* g) {
        return std::find(v.begin(), v.end(), g) != v.end();
    };
    for (GameObject* g : oldChain)
        if (!contains(newChain, g))
            ExecuteEvents::Execute<IPointerExitHandler>(g,
                                                        [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    for (GameObject* g : newChain)
        if (!contains(oldChain, g))
            ExecuteEvents::Execute<IPointerEnterHandler>(
                g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void EventSystem::Down(int id, Vec2 pos) {
    if (auto it = _pointers.find(id); it != _pointers.end()) {
        // A down without an up for the same finger: finish the old press first.
        PointerEventData old = it->second;
        // Erased first, so handlers called by Release no longer find the old press in the map.
        _pointers.erase(it);
        Release(old, nullptr, false);
    }
    PointerEventData d;
    d.pointerId = id;
    d.position = d.pressPosition = pos;
    GameObject* hit = RaycastTop(pos);
    UpdateEnter(d, hit);
    // A press with no select handler under it yields null here, which clears the selection.
    SetSelectedGameObject(ExecuteEvents::GetEventHandler<ISelectHandler>(hit));

    GameObject* press = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
    // Without a down handler the click handler becomes the pressed object, so something that
    // handles only clicks can still match on release.
    d.pointerPress.Reset(press ? press : ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit));
    d.rawPointerPress.Reset(hit);
    d.eligibleForClick = true;
    d.pointerDrag.Reset(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
    if (press)
        ExecuteEvents::Execute<IPointerDownHandler>(press,
                                                    [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (GameObject* drag = d.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    // A handler may have switched the interface off; then this press is over already.
    if (isActiveAndEnabled())
        _pointers[id] = d;
    else
        Release(d, nullptr, false);
}

void EventSystem::Move(int id, Vec2 pos) {
    auto it = _pointers.find(id);
    if (it == _pointers.end())
        return; // hovering mouse: nothing on a phone interface
    // A copy, because a handler below may call ReleaseAll and empty the map that the iterator
    // points into.
    PointerEventData d = it->second;
    d.delta = pos - d.position;
    d.position = pos;
    UpdateEnter(d, RaycastTop(pos));
    GameObject* drag = d.pointerDrag.Get();
    // With a threshold of 10, a press at (100, 100) becomes a drag at (106, 108), exactly 10 away,
    // but not at (105, 105), about 7 away.
    if (drag && !d.dragging && (!d.useDragThreshold || (pos - d.pressPosition).Length() >= dragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        // Dragging something else than what was pressed (a list under a button) cancels the press.
        if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            // With no pressed object left, the later release sends neither a second up nor a
            // click.
            d.pointerPress.Reset();
            d.rawPointerPress.Reset();
        }
    }
    if (d.dragging && drag)
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
    // Written back only if the record is still there; inserting it would revive a pointer that a
    // handler has released.
    if (auto again = _pointers.find(id); again != _pointers.end())
        again->second = d;
}

void EventSystem::Up(int id, Vec2 pos) {
    auto it = _pointers.find(id);
    if (it == _pointers.end())
        return;
    PointerEventData d = it->second;
    // Removed before any handler runs, so a ReleaseAll from inside one does not release this
    // pointer a second time.
    _pointers.erase(it);
    d.delta = pos - d.position;
    d.position = pos;
    Release(d, RaycastTop(pos), true);
}

// Sends up, click, end of drag and exit, in that order. A click also needs the click handler under
// the release point to be the pressed object, so sliding off a button before letting go gives
// none. Callers without a release point pass a null hit and no click.
void EventSystem::Release(PointerEventData& d, GameObject* hit, bool allowClick) {
    GameObject* press = d.pointerPress.Get();
    if (press)
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    if (allowClick && press && d.eligibleForClick &&
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit) == press)
        ExecuteEvents::Execute<IPointerClickHandler>(press,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerPress.Reset();
    UpdateEnter(d, nullptr);
}

void EventSystem::ReleaseAll() {
    // Moved out first, so handlers find no pointers and a nested ReleaseAll has nothing to do.
    auto pointers = std::move(_pointers);
    // A moved-from map is valid but its contents are unspecified, so it is emptied explicitly.
    _pointers.clear();
    for (auto& [id, d] : pointers)
        Release(d, nullptr, false);
}

} // namespace qh
