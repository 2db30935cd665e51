/*
 * On waking, looks for the first camera carrying the interface tag and passes it with this
 * object's canvas to CameraFinder::Rebind; without a current scene manager, canvas or tagged
 * camera nothing changes.
 */
#include "game/actors/UICameraFinder.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/actors/CameraFinder.h"

namespace qh {

void UICameraFinder::Awake() {
    _canvas.Reset(gameObject()->GetComponent<Canvas>());
    SceneManager* scenes = SceneManager::Current();
    if (!scenes || !_canvas)
        return;
    Camera* found = nullptr;
    for (Camera* cam : scenes->FindObjectsOfType<Camera>())
        if (cam->gameObject()->tag() == UI_CAMERA) {
            found = cam;
            break;
        }
    if (!found)
        return;
    // Canvases in the remaining render modes stay untouched.
    if (_canvas->renderMode != CanvasRenderMode::ScreenSpaceCamera &&
        _canvas->renderMode != CanvasRenderMode::WorldSpace)
        return;
    CameraFinder::Rebind(*_canvas, *found);
}

} // namespace qh
