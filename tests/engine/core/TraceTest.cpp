// Who hears the trace: a listener of one event name does not make every other event worth making.
#include "engine/core/Trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qh {
namespace {

TEST(Trace, AListenerOfOneEventHearsOnlyThatOneAndWantsNothingElse) {
    std::vector<std::string> loads, all;
    // The second argument limits the listener to one event name; the returned number is what
    // RemoveListener takes later.
    int scenes = Trace::AddListener([&](const Trace::Fields& f) { loads.push_back(f["name"]); }, "scene_loaded");
    EXPECT_TRUE(Trace::Wants("scene_loaded"));
    EXPECT_FALSE(Trace::Wants("frame_stats")) << "nobody reads it";
    Trace::Event("frame_stats", {{"frames", 3}});
    Trace::Event("scene_loaded", {{"name", "Village"}});
    EXPECT_EQ(loads, std::vector<std::string>{"Village"});

    // Without a name the listener hears every event, so Wants now answers true for frame_stats
    // too.
    int every = Trace::AddListener([&](const Trace::Fields& f) { all.push_back(f["event"]); });
    EXPECT_TRUE(Trace::Wants("frame_stats"));
    Trace::Event("frame_stats", {{"frames", 3}});
    Trace::Event("scene_loaded", {{"name", "Cave"}});
    EXPECT_EQ(all, (std::vector<std::string>{"frame_stats", "scene_loaded"}));
    EXPECT_EQ(loads, (std::vector<std::string>{"Village", "Cave"}));

    // Removing the wide listener leaves only the scene_loaded one. Both must go before the test
    // returns, because their lambdas hold references to the local vectors.
    Trace::RemoveListener(every);
    EXPECT_FALSE(Trace::Wants("frame_stats"));
    Trace::RemoveListener(scenes);
    EXPECT_FALSE(Trace::Wants("scene_loaded"));
}

} // namespace
} // namespace qh
