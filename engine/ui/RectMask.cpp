/*
 * Walks up the transform chain from an object's parent and narrows a clip rectangle by each
 * enabled mask that also has a RectTransform. The rectangles are in screen pixels, so they suit
 * drawing and the point test alike.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace qh {

std::optional<SDL_Rect> RectMask::ClipOf(const GameObject* go, int sw, int sh) {
    std::optional<SDL_Rect> clip;
    for (Transform* p = go->transform().parent(); p; p = p->parent()) {
        GameObject* g = p->gameObject();
        auto* mask = g->GetComponent<RectMask>();
        auto* rt = g->GetComponent<RectTransform>();
        if (!mask || !mask->enabled() || !rt)
            continue;
        SDL_Rect r = rt->ScreenRect(sw, sh);
        if (!clip) {
            clip = r;
            continue;
        }
        SDL_Rect both;
        // Masks that do not overlap leave an empty rectangle, not nullopt: everything is hidden,
        // and later intersections keep it empty.
        if (!SDL_IntersectRect(&*clip, &r, &both))
            both = {r.x, r.y, 0, 0};
        clip = both;
    }
    return clip;
}

bool RectMask::Shows(const GameObject* go, Vec2 p, int sw, int sh) {
    auto clip = ClipOf(go, sw, sh);
    if (!clip)
        return true;
    // Right and bottom edges are exclusive: x 10 with width 5 shows 10 up to, not including, 15.
    return p.x >= clip->x && p.x < clip->x + clip->w && p.y >= clip->y && p.y < clip->y + clip->h;
}

} // namespace qh
