/*
 * Holds input in static members with two lifetimes, pointer events and key edges that BeginFrame
 * empties, and held pointers, keys and axes that last until changed or Reset.
 */
#include "engine/core/Input.h"

namespace qh {

void Input::BeginFrame() {
    _pointerEvents.clear();
    _down.clear();
    _up.clear();
}

void Input::PushPointer(const PointerEvent& e) {
    _pointerEvents.push_back(e);
    if (e.type == PointerEvent::Type::Up) _pointers.erase(e.id);
    else _pointers[e.id] = e.position;
}

void Input::SetKey(const std::string& name, bool down) {
    bool was = GetKey(name);
    _keys[name] = down;
    // Only a real change makes an edge, so repeated down events for a held key add nothing. A
    // press and release within one frame sets both edges.
    if (down && !was) _down[name] = true;
    if (!down && was) _up[name] = true;
}

bool Input::GetKey(const std::string& name) {
    auto it = _keys.find(name);
    return it != _keys.end() && it->second;
}

bool Input::GetKeyDown(const std::string& name) { return _down.count(name) > 0; }
bool Input::GetKeyUp(const std::string& name) { return _up.count(name) > 0; }

float Input::GetAxis(const std::string& name) {
    auto it = _axes.find(name);
    return it == _axes.end() ? 0.f : it->second;
}

void Input::Reset() {
    _pointerEvents.clear();
    _pointers.clear();
    _keys.clear();
    _down.clear();
    _up.clear();
    _axes.clear();
}

} // namespace qh
