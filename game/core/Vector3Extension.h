#pragma once
#include "engine/core/Math.h"

namespace qh {

class Camera;
class Canvas;

struct Vector3Extension {
    // Screen pixel of a world position seen through the camera (default: the main camera).
    static Vec2 ToScreenPositionCaseScreenSpaceOverlay(Vec3 position, Camera* camera = nullptr);
    // The same point as a local point of the canvas's rectangle, in canvas units from its centre;
    // (0, 0) when there is no camera or canvas.
    static Vec2 ToScreenPositionCaseScreenSpaceCamera(Vec3 position, Canvas* canvas, Camera* uiCamera = nullptr,
                                                      Camera* worldCamera = nullptr);
};

} // namespace qh
