/*
 * Converts between world and screen around the camera's position, and keeps a handle to the main
 * camera. The last main camera to awake takes the handle, and a destroyed camera clears it only
 * while it is the holder.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <cmath>

namespace qh {
namespace {
Handle<Camera>& MainCamera() {
    static Handle<Camera> cam;
    return cam;
}
} // namespace

Camera* Camera::main() { return MainCamera().Get(); }

void Camera::Awake() {
    if (isMain) MainCamera().Reset(this);
}

void Camera::OnDestroy() {
    if (MainCamera().Get() == this) MainCamera().Reset();
}

Vec2 Camera::WorldToScreen(Vec3 world, int screenW, int screenH) const {
    // Snapped to whole pixels so pixel art never blurs or shimmers.
    return Snap(screenW, screenH)({world.x, world.y});
}

PixelSnap Camera::Snap(int screenW, int screenH) const {
    Vec3 c = gameObject()->transform().position();
    return {{c.x, c.y}, (float)screenH / (2.f * orthographicSize), screenW / 2.f, screenH / 2.f};
}

Vec3 Camera::ScreenToWorld(Vec2 screen, int screenW, int screenH) const {
    float upp = UnitsPerPixel(screenH);
    Vec3 c = gameObject()->transform().position();
    // Screen y grows downwards, hence the minus. With 480 pixels of height and size 120, ten
    // pixels above the middle is 5 units up.
    return {c.x + (screen.x - screenW / 2.f) * upp, c.y - (screen.y - screenH / 2.f) * upp, 0};
}

} // namespace qh
