#pragma once
#include <string>
#include <vector>

namespace qh {

class Scene;

// Builds the on-screen controllers of the "UI" scene from their layout file
// (content/ui/Controllers.json): the three controller canvases, the controller manager with the
// desktop keys, and the dormant touch-event handler with its stick.
class ControllerSceneBuilder {
public:
    static constexpr const char* LAYOUT = "ui/Controllers";

    static void Build(Scene& scene);
    // The layout components "Joystick", "VirtualPad", "ControllerManager", "DesktopControls",
    // "TouchEventHandler" and "OriginalJoystick".
    static void RegisterComponents();
    static const std::vector<std::string>& LastErrors() { return _errors; }

private:
    static inline std::vector<std::string> _errors;
};

} // namespace qh
