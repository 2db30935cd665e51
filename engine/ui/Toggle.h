#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace qh {

class ToggleGroup;

// An on/off switch: a tap flips it (within a group, a tap on the one that is on keeps it on).
// The check graphic is shown while on. onValueChanged fires with the new value on every change,
// also when code sets isOn.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;

    ~Toggle() override;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* g);
    // The check mark: enabled while on.
    void SetGraphic(Graphic* g);
    Graphic* graphic() const { return _graphic.Get(); }

    void OnPointerClick(PointerEventData& e) override;
    bool Click(); // a tap from code: nothing unless active and interactable

private:
    friend class ToggleGroup;
    void Set(bool on, bool sendCallback);
    void ShowGraphic();

    bool _isOn = false;
    Handle<ToggleGroup> _group;
    Handle<Graphic> _graphic;
};

} // namespace qh
