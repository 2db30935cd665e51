/*
 * Fits a camera's orthographic size to the screen's shape from a design resolution. Awake ensures
 * there is a camera and computes once, and Update repeats this when asked to. _currentAspect
 * remembers the last shape, so an unchanged screen ends the work early.
 */
#include "game/actors/CameraSizeUpdater.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace qh {
namespace {
// Equal up to one part in a million.
bool Approximately(float a, float b) {
    // The tiny floor lets two zeros count as equal despite the strict comparison.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1.1e-44f);
}
} // namespace

Camera* CameraSizeUpdater::FindCamera() {
    if (!_camera)
        _camera.Reset(gameObject()->GetComponent<Camera>());
    return _camera.Get();
}

void CameraSizeUpdater::Awake() {
    // The updater needs a camera on its object: one is added when there is none.
    if (!gameObject()->GetComponent<Camera>())
        gameObject()->AddComponent<Camera>();
    UpdateOrthographicSize();
}

void CameraSizeUpdater::Update() {
    if (_isAlwaysUpdate)
        UpdateOrthographicSize();
}

void CameraSizeUpdater::OnValidate() {
    // A real aspect is above zero, so this forces the size to be computed again.
    _currentAspect = 0;
    UpdateOrthographicSize();
}

void CameraSizeUpdater::UpdateOrthographicSize() {
    UpdateOrthographicSize(Screen::width(), Screen::height());
}

void CameraSizeUpdater::UpdateOrthographicSize(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || _baseWidth <= 0 || _pixelPerUnit <= 0)
        return;
    // Height over width, so 1920 by 1080 gives 0.5625.
    float aspect = (float)screenHeight / (float)screenWidth;
    if (Approximately(aspect, _currentAspect))
        return;
    _currentAspect = aspect;
    Camera* cam = FindCamera();
    // Half the design height in world units: 1080 at 100 pixels per unit gives 5.4.
    float size = _baseHeight / _pixelPerUnit * 0.5f;
    if (_baseType != BaseType::Height) {
        float designAspect = _baseHeight / _baseWidth;
        // Scaling keeps the design width in view: that 5.4 on a 1024 by 768 screen becomes 5.4 *
        // 0.75 / 0.5625 = 7.2. Types other than Width skip it on screens relatively wider than the
        // design, where the height is the limit.
        if (_baseType == BaseType::Width || designAspect <= aspect)
            size *= aspect / designAspect;
    }
    if (cam)
        cam->orthographicSize = size;
}

} // namespace qh
