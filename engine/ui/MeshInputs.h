#pragma once
#include "engine/core/Math.h"

#include <SDL.h>

#include <string>
#include <string_view>
#include <type_traits>

namespace qh {

// Everything a widget's geometry is made from, written down as bytes, so a kept mesh is made
// again only when one of them changed. A writer that cannot say what it reads marks the inputs
// volatile: such a mesh is made every frame. The buffer keeps its room between frames.
class MeshInputs {
public:
    void Clear() {
        _bytes.clear();
        _volatile = false;
    }
    template <class T, class = std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>>>
    void Add(T value) {
        _bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void AddText(std::string_view text) {
        Add(text.size());
        _bytes.append(text);
    }
    void Add(const Color& c) {
        Add(c.r), Add(c.g), Add(c.b), Add(c.a);
    }
    void Add(const SDL_Rect& r) {
        Add(r.x), Add(r.y), Add(r.w), Add(r.h);
    }
    void MarkVolatile() { _volatile = true; }
    bool SameAs(const MeshInputs& other) const { return !_volatile && !other._volatile && _bytes == other._bytes; }

private:
    std::string _bytes;
    bool _volatile = false;
};

} // namespace qh
