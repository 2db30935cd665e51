/*
 * Checks how an outline is cut into convex polygons. A table of outlines runs through one
 * parameterised test, which feeds each in both windings and checks every returned piece for
 * convexity, orientation and vertex count before comparing the summed area with the known one. A
 * separate test passes outlines that cross themselves or enclose nothing and expects an empty
 * result.
 */
#include "engine/physics/Polygon2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qh {
namespace {

// The sum is signed, so a clockwise piece would subtract from it.
float TotalArea(const std::vector<std::vector<Vec2>>& pieces) {
    float a = 0;
    for (auto& p : pieces)
        a += Polygon2D::SignedArea(p);
    return a;
}

struct OutlineCase {
    const char* label;
    std::vector<Vec2> points;
    float area;
};

void PrintTo(const OutlineCase& c, std::ostream* os) {
    *os << c.label;
}

class Outlines : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(Outlines, SplitIntoConvexCounterClockwisePiecesOfTheSameArea) {
    const auto& c = GetParam();
    for (bool reversed : {false, true}) {
        auto pts = c.points;
        if (reversed)
            std::reverse(pts.begin(), pts.end());
        auto pieces = Polygon2D::ConvexPieces(pts);
        ASSERT_FALSE(pieces.empty());
        for (auto& p : pieces) {
            EXPECT_TRUE(Polygon2D::IsConvex(p));
            EXPECT_GT(Polygon2D::SignedArea(p), 0);
            // Eight vertices is also Box2D's default limit for one polygon.
            EXPECT_LE(p.size(), 8u);
        }
        EXPECT_NEAR(TotalArea(pieces), c.area, 1e-2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Outlines,
    ::testing::Values(
        OutlineCase{"Square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
        OutlineCase{"L", {{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}}, 700},
        OutlineCase{
            "WithCollinearAndRepeatedPoints", {{0, 0}, {5, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
        OutlineCase{"Comb",
                    {{0, 0},
                     {50, 0},
                     {50, 20},
                     {40, 20},
                     {40, 5},
                     {30, 5},
                     {30, 20},
                     {20, 20},
                     {20, 5},
                     {10, 5},
                     {10, 20},
                     {0, 20}},
                    50 * 5 + 3 * 10 * 15},
        OutlineCase{"TwelveSidedRound",
                    [] {
                        // Twelve points on a circle of radius 10, 30 degrees apart: already
                        // convex, yet over eight vertices, so it must still be cut. The area is 12
                        // * 0.5 * 10 * 10 * sin 30 = 300.
                        std::vector<Vec2> v;
                        for (int i = 0; i < 12; ++i)
                            v.push_back({10 * std::cos(i * 0.5235988f), 10 * std::sin(i * 0.5235988f)});
                        return v;
                    }(),
                    300}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Polygon2D, CrossingOrFlatOutlinesGiveNoPieces) {
    // The edges (0,0)-(10,10) and (10,0)-(0,10) cross at (5,5).
    EXPECT_TRUE(Polygon2D::ConvexPieces({{0, 0}, {10, 10}, {10, 0}, {0, 10}}).empty());
    EXPECT_TRUE(Polygon2D::ConvexPieces({{0, 0}, {5, 0}, {10, 0}}).empty());
    EXPECT_TRUE(Polygon2D::ConvexPieces({{0, 0}, {1, 1}}).empty());
}

} // namespace
} // namespace qh
