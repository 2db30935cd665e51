#pragma once
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <vector>

namespace qh {

class Graphic;

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    int sortOrder = 0;
};

// Routes the frame's pointer events (mouse and each finger on its own) to the interface: a
// pointer goes to the top-most graphic under it that catches touches (raycastTarget, inside no
// canvas group that lets touches through), and from there to the nearest object up the hierarchy
// that handles the event. Drawing order decides what is on top: higher canvas sort order, then
// later in the hierarchy. While this component is enabled it reads Input's pointer events once a
// frame (an input-phase hook of the engine); disabling it releases every pointer and stops all
// interface input.
class EventSystem : public Component {
public:
    // Movement in pixels before a press turns into a drag.
    float dragThreshold = 10.f;

    static EventSystem* current();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Handles a batch of pointer events (the engine hook passes Input::PointerEvents()).
    void Process(const std::vector<PointerEvent>& events);
    void Process(const PointerEvent& e);

    // Every graphic under the point, top-most first.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
    GameObject* RaycastTop(Vec2 screenPoint) const;
    bool IsPointerOverGameObject(int pointerId) const;
    const std::map<int, PointerEventData>& Pointers() const { return _pointers; }

    GameObject* currentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* go);

    // Lets go of every pointer (up and end-drag events, no clicks).
    void ReleaseAll();

private:
    // Takes the per-frame input hook off the engine, if it is on.
    void DetachHook();
    void Down(int id, Vec2 pos);
    void Move(int id, Vec2 pos);
    void Up(int id, Vec2 pos);
    void UpdateEnter(PointerEventData& d, GameObject* hit);
    void Release(PointerEventData& d, GameObject* hit, bool allowClick);

    std::map<int, PointerEventData> _pointers;
    Handle<GameObject> _selected;
    int _hook = 0;
};

} // namespace qh
