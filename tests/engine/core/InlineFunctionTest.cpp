#include "engine/core/InlineFunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace qh {
namespace {

using Fn = InlineFunction<int(int), 32>;

// A capture that counts how many of its copies are alive, so a lost or doubled destruction shows.
struct Tracked {
    std::shared_ptr<int> alive;
    int add;
    int operator()(int x) const { return x + add; }
};

TEST(InlineFunction, CallsMovesAndDestroysItsCaptureExactlyOnce) {
    auto token = std::make_shared<int>(0);
    {
        Fn a = Tracked{token, 5};
        EXPECT_EQ(token.use_count(), 2);
        EXPECT_EQ(a(1), 6);

        Fn b = std::move(a); // moved: the capture lives on in b only
        EXPECT_FALSE(a);
        EXPECT_EQ(token.use_count(), 2);
        EXPECT_EQ(b(2), 7);

        Fn c = [](int x) { return x * 10; };
        c = std::move(b); // the old capture of c goes, b's comes
        EXPECT_EQ(token.use_count(), 2);
        EXPECT_EQ(c(3), 8);
        c.Reset();
        EXPECT_EQ(token.use_count(), 1);
        EXPECT_FALSE(c);
    }
    EXPECT_EQ(token.use_count(), 1);
}

// Sorting shuffles the entries around by moves; every one still calls its own capture.
TEST(InlineFunction, SurvivesBeingSortedInAVector) {
    auto token = std::make_shared<int>(0);
    struct Entry {
        int key;
        Fn fn;
    };
    std::vector<Entry> entries;
    for (int k : {5, 3, 9, 1, 7, 2, 8})
        entries.push_back({k, Tracked{token, k * 100}});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    for (size_t i = 0; i + 1 < entries.size(); ++i)
        EXPECT_LT(entries[i].key, entries[i + 1].key);
    for (auto& e : entries)
        EXPECT_EQ(e.fn(1), 1 + e.key * 100);
    EXPECT_EQ(token.use_count(), 1 + (long)entries.size());
    entries.clear();
    EXPECT_EQ(token.use_count(), 1);
}

} // namespace
} // namespace qh
