#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/BehaviourWithInit.h"

namespace qh {

class Image;
class RectTransform;

// A stick picture that appears under the finger when a drag starts on the touch-event handler and
// follows it within a circle. Position is the stick's offset over the radius.
class OriginalJoystick : public BehaviourWithInit {
public:
    static constexpr const char* STICK_NAME = "Stick";

    Handle<Image> _stick;
    float _radius = 100.f;

    Vec2 Position() const { return _position; }
    bool InDrag() const { return _inDrag; }
    bool Shown() const { return _shown; }

    // Finds the child "Stick", or makes one.
    void Init() override;
    void Start() override;
    void OnDestroy() override;

    void OnBeginPress();
    void OnEndPress();
    void OnBeginDrag();
    void OnDrag(Vec2 delta);
    void OnEndDrag();

    // Where the finger is, in units local to the joystick's rectangle (its centre is zero).
    Vec2 TouchPoint() const;

private:
    void SetStickPosition(Vec2 local);
    void SetShown(bool shown);
    RectTransform* Rect() const;

    Vec2 _position{};
    bool _inDrag = false;
    bool _isPlayPlatform = false;
    bool _shown = true;
    int _beginDrag = 0, _drag = 0, _endDrag = 0;
};

} // namespace qh
