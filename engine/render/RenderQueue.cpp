#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <tuple>

namespace qh {

void RenderQueue::Submit(const DrawKey& key, DrawFn fn) { _items.push_back({key, _items.size(), std::move(fn)}); }

void RenderQueue::Flush(SDL_Renderer* r) {
    // The submission number breaks every tie, so a plain sort keeps the order of equal keys.
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        const DrawKey &x = a.key, &y = b.key;
        if (x.space != y.space) return x.space < y.space;
        if (x.space == 0) {
            return std::make_tuple(x.sortingLayer, x.order, -x.depth, a.seq) <
                   std::make_tuple(y.sortingLayer, y.order, -y.depth, b.seq);
        }
        return std::make_tuple(x.canvasOrder, a.seq) < std::make_tuple(y.canvasOrder, b.seq);
    });
    for (auto& item : _items) item.fn(r);
    _items.clear();
}

} // namespace qh
