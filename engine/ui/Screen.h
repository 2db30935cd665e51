#pragma once
#include "engine/ui/RectTransform.h"

#include <optional>

namespace qh {

// The phone's screen as the interface sees it: its size in pixels (the renderer's surface) and
// the safe area, the part not covered by notches and rounded corners.
class Screen {
public:
    static int width();
    static int height();
    // In screen pixels with y measured from the bottom edge; the whole screen unless set.
    static Rect SafeArea();
    // Simulates a phone's cut-outs (tests, the desktop's --safe-area); nullopt restores the full screen.
    static void SetSafeArea(std::optional<Rect> area) { _safeArea = area; }
    // Size used when no renderer exists (tests of layout without drawing).
    static void SetFallbackSize(int w, int h) {
        _fallbackW = w;
        _fallbackH = h;
    }

private:
    static inline std::optional<Rect> _safeArea;
    static inline int _fallbackW = 540, _fallbackH = 960;
};

} // namespace qh
