#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qh {

// Keeps a drawn object on whole world units without losing its true position: after all of a
// frame's logic its local position is saved and rounded (halves to even), and after drawing the
// saved one is put back.
class PixelObjectBase : public Component {
public:
    Vec3 cashPosition{};

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The two halves, run by engine hooks around the draw; public for tests.
    static void SnapAll();
    static void RestoreAll();

private:
    void Snap();
    void Restore();
    bool _snapped = false;
};

} // namespace qh
