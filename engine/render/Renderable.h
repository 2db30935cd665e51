#pragma once
#include <cstdint>

namespace qh {

class RenderQueue;

// A component that draws: each frame it puts its draw calls into the queue.
class Renderable {
public:
    virtual ~Renderable() = default;
    virtual void Render(RenderQueue& queue) = 0;
};

} // namespace qh
