/*
 * Reads the size from the current renderer on each call, or from the fallback when there is none,
 * and derives the safe area from it unless one was set.
 */
#include "engine/ui/Screen.h"

#include "engine/render/Renderer.h"

namespace qh {

int Screen::width() {
    Renderer* r = Renderer::Current();
    return r ? r->width() : _fallbackW;
}

int Screen::height() {
    Renderer* r = Renderer::Current();
    return r ? r->height() : _fallbackH;
}

Rect Screen::SafeArea() {
    if (_safeArea)
        return *_safeArea;
    return {0, 0, (float)width(), (float)height()};
}

} // namespace qh
