#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace qh {

class Camera;
class Canvas;

// On a canvas of a freshly loaded scene: hands the canvas to the main camera, removing the
// camera the scene brought for editing.
class CameraFinder : public Component {
public:
    void Awake() override;

    // Shared with UICameraFinder: the canvas's own camera goes unless it is the new one or its
    // object holds the canvas or the new camera.
    static void Rebind(Canvas& canvas, Camera& to);

private:
    Handle<Canvas> _canvas;
};

} // namespace qh
