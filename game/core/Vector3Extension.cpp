/*
 * Projects a world point to screen pixels through a camera, and for a canvas turns that pixel into
 * canvas units.
 */
#include "game/core/Vector3Extension.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace qh {

Vec2 Vector3Extension::ToScreenPositionCaseScreenSpaceOverlay(Vec3 position, Camera* camera) {
    Camera* cam = camera ? camera : Camera::main();
    Renderer* r = Renderer::Current();
    if (!cam || !r) return {};
    return cam->WorldToScreen(position, r->width(), r->height());
}

Vec2 Vector3Extension::ToScreenPositionCaseScreenSpaceCamera(Vec3 position, Canvas* canvas, Camera* uiCamera,
                                                            Camera* worldCamera) {
    Camera* cam = worldCamera ? worldCamera : Camera::main();
    Renderer* r = Renderer::Current();
    if (!cam || !canvas || !r) return {};
    Vec2 screen = cam->WorldToScreen(position, r->width(), r->height());
    float s = canvas->ScaleFactor(r->width(), r->height());
    if (s <= 0) return {};
    // Moves the origin to the screen's centre, turns y upwards and divides by the scale: at 1280 x
    // 720 with s = 2, pixel (960, 180) becomes (160, 90).
    return {(screen.x - r->width() / 2.f) / s, (r->height() / 2.f - screen.y) / s};
}

} // namespace qh
