#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace qh {

class Canvas;

// On a canvas of a freshly loaded scene that is drawn by a camera: hands it to the interface
// camera (the first camera tagged "UI Camera"), removing the one the scene brought.
class UICameraFinder : public Component {
public:
    static constexpr const char* UI_CAMERA = "UI Camera";
    void Awake() override;

private:
    Handle<Canvas> _canvas;
};

} // namespace qh
