#pragma once

namespace qh {

// Whether drawing keeps pictures between frames (tile layers in chunks, overlays and sprite frames
// pre-scaled). On by default; off draws everything afresh each frame, the way to compare both in
// benchmarks and tests.
struct RenderCaches {
    static bool enabled();
    static void SetEnabled(bool on);
};

} // namespace qh
