/*
 * Turns an outline into convex pieces in three stages. The points are cleaned and put in
 * counter-clockwise order, then cut into triangles by ear clipping, and the triangles are greedily
 * merged across shared edges while the union stays convex. The tests rest on the sign of one cross
 * product, so the later stages depend on the order that cleaning sets up. Failure is reported as
 * an empty list, and no state is kept between calls.
 */
#include "engine/physics/Polygon2D.h"

#include <algorithm>
#include <cmath>

namespace qh {
namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// zero when the three are in line. For (0,0), (1,0), (0,1) it gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool Near(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // Both tests are strict, so segments that only touch or lie along each other do not count as
    // crossing.
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SelfIntersects(const std::vector<Vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1))
                continue; // neighbours share a corner
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]))
                return true;
        }
    return false;
}

// Joins two counter-clockwise pieces that share the edge a->b of the first (b->a of the second).
std::vector<Vec2> Join(const std::vector<Vec2>& first, size_t edge, const std::vector<Vec2>& second,
                       size_t back) {
    std::vector<Vec2> out;
    size_t n = first.size(), m = second.size();
    // first from b round to a, then second's points strictly between a and b.
    for (size_t k = 0; k < n; ++k)
        out.push_back(first[(edge + 1 + k) % n]);
    // second[back] is b and the point after it is a, both already in out, so copying starts two
    // further on. Two triangles give 3 + 1 = 4 points.
    for (size_t k = 2; k < m; ++k)
        out.push_back(second[(back + k) % m]);
    return out;
}

} // namespace

float Polygon2D::SignedArea(const std::vector<Vec2>& p) {
    double a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % n];
        a += (double)u.x * v.y - (double)v.x * u.y;
    }
    return (float)(a * 0.5);
}

// Checks only that the turns go the same way, skipping nearly straight ones. A five-pointed star
// drawn in one stroke passes too, so an outline not yet checked needs SelfIntersects as well.
bool Polygon2D::IsConvex(const std::vector<Vec2>& p) {
    size_t n = p.size();
    if (n < 3)
        return false;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        float c = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
        if (std::fabs(c) < 1e-6f)
            continue;
        int s = c > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return sign != 0;
}

std::vector<Vec2> Polygon2D::Clean(const std::vector<Vec2>& in) {
    std::vector<Vec2> p;
    for (const Vec2& v : in)
        if (p.empty() || !Near(p.back(), v))
            p.push_back(v);
    while (p.size() > 1 && Near(p.front(), p.back()))
        p.pop_back();
    // Collinear corners add nothing and trip up the triangulation.
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size(); ++i) {
            size_t n = p.size();
            Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            float len = (c - a).Length();
            // Cross divided by len is the distance of b from the line a-c, so the limit grows with
            // len. A spike that returns to its own start also gives 0 and is removed.
            if (std::fabs(Cross(a, b, c)) <= 1e-5f * std::max(1.f, len)) {
                p.erase(p.begin() + (long)i);
                changed = true;
                // The neighbours of the removed point now form different corners, so the scan
                // starts again.
                break;
            }
        }
    }
    if (p.size() >= 3 && SignedArea(p) < 0)
        std::reverse(p.begin(), p.end());
    return p;
}

std::vector<std::vector<Vec2>> Polygon2D::Triangulate(const std::vector<Vec2>& points) {
    std::vector<Vec2> p = Clean(points);
    std::vector<std::vector<Vec2>> out;
    if (p.size() < 3 || SelfIntersects(p))
        return out;
    // Ear clipping: cut off a convex corner whose triangle holds no other point, until three remain.
    std::vector<Vec2> rest = p;
    // Each pass cuts one corner or returns, so n - 3 passes are enough and this bound is only a
    // backstop.
    size_t guard = rest.size() * rest.size() + 8;
    while (rest.size() > 3 && guard-- > 0) {
        size_t n = rest.size();
        bool cut = false;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
            if (Cross(a, b, c) <= 1e-7f)
                continue; // reflex or flat corner
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n)
                    continue;
                // InTriangle counts the edge as inside, so a point that coincides with a corner
                // would otherwise block the ear.
                if (Near(rest[j], a) || Near(rest[j], b) || Near(rest[j], c))
                    continue;
                if (InTriangle(rest[j], a, b, c))
                    empty = false;
            }
            if (!empty)
                continue;
            out.push_back({a, b, c});
            rest.erase(rest.begin() + (long)i);
            cut = true;
            break;
        }
        // No ear was found: the triangles cut so far are dropped rather than returned as a partial
        // cover.
        if (!cut)
            return {};
    }
    if (rest.size() == 3 && Cross(rest[0], rest[1], rest[2]) > 0)
        out.push_back(rest);
    return out;
}

std::vector<std::vector<Vec2>> Polygon2D::ConvexPieces(const std::vector<Vec2>& points, int maxVertices) {
    std::vector<Vec2> p = Clean(points);
    if (p.size() < 3)
        return {};
    if (IsConvex(p) && (int)p.size() <= maxVertices && !SelfIntersects(p))
        return {p};
    auto pieces = Triangulate(p);
    // Fewer, larger pieces: merge neighbours while the union stays convex and small enough.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                const auto& A = pieces[i];
                const auto& B = pieces[j];
                // The two points of the shared edge are counted in both pieces, hence the 2: a
                // triangle and a quad make 3 + 4 - 2 = 5.
                if ((int)(A.size() + B.size()) - 2 > maxVertices)
                    continue;
                for (size_t e = 0; e < A.size() && !merged; ++e) {
                    Vec2 a = A[e], b = A[(e + 1) % A.size()];
                    for (size_t f = 0; f < B.size(); ++f) {
                        if (!Near(B[f], b) || !Near(B[(f + 1) % B.size()], a))
                            continue;
                        auto joined = Clean(Join(A, e, B, f));
                        if (joined.size() >= 3 && (int)joined.size() <= maxVertices && IsConvex(joined)) {
                            pieces[i] = std::move(joined);
                            // i is below j, so this leaves A valid for the loop test, while B is
                            // not read again because the break follows.
                            pieces.erase(pieces.begin() + (long)j);
                            merged = true;
                        }
                        break;
                    }
                }
            }
    }
    return pieces;
}

} // namespace qh
