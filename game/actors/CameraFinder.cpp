/*
 * Points the canvas on its own object at the main camera during Awake, and does nothing if either
 * is absent. Rebind does the switch and disposes of the replaced camera's object.
 */
#include "game/actors/CameraFinder.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace qh {
namespace {
bool IsAncestorOrSelf(const GameObject* maybeAncestor, const GameObject* go) {
    // The walk starts at go itself, so an object counts as its own ancestor.
    for (const Transform* t = &go->transform(); t; t = t->parent())
        if (t->gameObject() == maybeAncestor)
            return true;
    return false;
}
} // namespace

void CameraFinder::Rebind(Canvas& canvas, Camera& to) {
    Camera* old = canvas.worldCamera.Get();
    if (old && old != &to) {
        GameObject* go = old->gameObject();
        // Destroying it would take the canvas or the camera we hand it to along.
        if (!IsAncestorOrSelf(go, canvas.gameObject()) && !IsAncestorOrSelf(go, to.gameObject()))
            Destroy(go);
    }
    // Runs in each case, also when the old camera was kept or there was none.
    canvas.worldCamera.Reset(&to);
}

void CameraFinder::Awake() {
    _canvas.Reset(gameObject()->GetComponent<Canvas>());
    Camera* main = Camera::main();
    if (!main || !_canvas)
        return;
    Rebind(*_canvas, *main);
}

} // namespace qh
