/*
 * Feeds one full window of made-up timings to FrameStats and checks the percentiles in the single
 * trace event that results.
 */
#include "engine/core/FrameStats.h"
#include "engine/core/Trace.h"

#include <gtest/gtest.h>

#include <vector>

namespace qh {
namespace {

TEST(FrameStats, AFullWindowGoesToTheTraceWithItsPercentiles) {
    std::vector<Trace::Fields> events;
    // Other trace events may pass through, so they are filtered by name.
    int listener = Trace::AddListener([&](const Trace::Fields& f) {
        if (f.value("event", "") == "frame_stats")
            events.push_back(f);
    });
    FrameStats stats;
    for (int i = 0; i < FrameStats::kWindowFrames; ++i) {
        stats.BeginFrame();
        // A tenth of the frames take 9 ms, so the 95th percentile is 9. The median lies around 4
        // or 5, hence the wide tolerance.
        stats.Mark(FrameStats::Part::Update, i % 10);     // 0..9 ms, evenly
        stats.Mark(FrameStats::Part::Draw, i < 500 ? 1 : 40); // a few slow frames
        stats.EndFrame();
    }
    // Removed before the ASSERT can return early, as the listener refers to a local.
    Trace::RemoveListener(listener);
    ASSERT_EQ(events.size(), 1u);
    const auto& e = events.front();
    EXPECT_EQ(e["frames"], FrameStats::kWindowFrames);
    EXPECT_NEAR(e["update"]["p50"].get<double>(), 4.5, 0.6);
    EXPECT_NEAR(e["update"]["p95"].get<double>(), 9, 0.01);
    EXPECT_NEAR(e["draw"]["p50"].get<double>(), 1, 0.01);
    // 12 slow frames of 512 stay above the 95th percentile.
    EXPECT_NEAR(e["draw"]["p95"].get<double>(), 1, 0.01);
    EXPECT_GE(e["total"]["p50"].get<double>(), 0);
    EXPECT_GE(e["cpu_s"].get<double>(), 0);
    EXPECT_NE(stats.Summary().find("frames: 512"), std::string::npos) << stats.Summary();
}

} // namespace
} // namespace qh
