#pragma once
#include "engine/core/InlineFunction.h"

#include <SDL.h>

#include <vector>

namespace qh {

// Where a draw call goes. World items come first and are sorted by sorting layer and order;
// canvases follow by their sort order; the fade cover canvas sits above them all.
struct DrawKey {
    int space = 0;        // 0 world, 1 screen-space canvases
    int canvasOrder = 0;  // canvases: the canvas's sort order
    int sortingLayer = 0; // world: the sprite's sorting layer
    int order = 0;        // order within the layer
    float depth = 0;      // world: larger y draws first when order ties
};

class RenderQueue {
public:
    // Kept inside the queue's entries: a draw call's captures must fit, so drawing a frame
    // allocates nothing once the queue has grown to the frame's size.
    using DrawFn = InlineFunction<void(SDL_Renderer*), 64>;
    void Submit(const DrawKey& key, DrawFn fn);
    void Flush(SDL_Renderer* r);
    size_t Size() const { return _items.size(); }
    void Clear() { _items.clear(); }

private:
    struct Item {
        DrawKey key;
        size_t seq;
        DrawFn fn;
    };
    std::vector<Item> _items;
};

} // namespace qh
