#pragma once
#include "engine/core/Math.h"

#include <map>
#include <string>
#include <vector>

namespace qh {

// Input of the current frame, fed by the host from the window's events or from a scripted input
// file, so the game cannot tell the two apart.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    int id = 0;       // finger id; the mouse is 0
    Vec2 position{};  // screen pixels, origin top left
};

class Input {
public:
    // Called by the host at the start of each frame, before new events arrive.
    static void BeginFrame();

    static void PushPointer(const PointerEvent& e);
    static const std::vector<PointerEvent>& PointerEvents() { return _pointerEvents; }
    // Pointers held down right now, by id.
    static const std::map<int, Vec2>& Pointers() { return _pointers; }

    // Keys by SDL key name ("Left", "A", "Return", "Space", "Escape"); gamepad buttons as "Pad:<name>".
    static void SetKey(const std::string& name, bool down);
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name); // went down this frame
    static bool GetKeyUp(const std::string& name);

    // Analogue axes by name ("PadX", "PadY"), in [-1, 1].
    static void SetAxis(const std::string& name, float value) { _axes[name] = value; }
    static float GetAxis(const std::string& name);

    static void Reset();

private:
    static inline std::vector<PointerEvent> _pointerEvents;
    static inline std::map<int, Vec2> _pointers;
    static inline std::map<std::string, bool> _keys, _down, _up;
    static inline std::map<std::string, float> _axes;
};

} // namespace qh
