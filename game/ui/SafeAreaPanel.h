#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace qh {

// Fits its rectangle to the phone's safe area (away from notches and rounded corners), each time
// it is enabled. The header and the footer sit inside it.
class SafeAreaPanel : public Component {
public:
    // Its own rectangle (set by the scene's builder, or by Reset).
    Handle<RectTransform> m_rectTransform;
    // The safe area last applied: x min, y min (from the bottom), width, height in screen pixels.
    Rect m_currentArea{};

    void OnEnable() override { ApplySafeArea(); }
    // Takes the object's own rectangle and applies the safe area.
    void Reset();
    void ApplySafeArea();
};

} // namespace qh
