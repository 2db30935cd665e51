#pragma once

namespace qh {

class Scene;

// The "Talk" scene: TalkManager with the say dialog and the menu dialog on their own canvas, and
// the EventManager (with the interface's input dispatcher when no loaded scene has one yet).
struct TalkSceneBuilder {
    static constexpr int CANVAS_ORDER = 500;
    static constexpr int OPTION_BUTTONS = 6;
    static void Build(Scene& scene);
};

} // namespace qh
