#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace qh {

class Transform;

namespace Tweens {

// Moves of a transform. World moves drive position(), local ones localPosition(). With
// SetRelative() on the returned tween the end is an offset from where the move starts. With
// snapping, every applied value is rounded to whole units. Each tween dies with the transform's
// object.
TweenPtr Move(Transform& t, Vec3 end, float duration, bool snapping = false);
TweenPtr MoveX(Transform& t, float x, float duration, bool snapping = false);
TweenPtr MoveY(Transform& t, float y, float duration, bool snapping = false);
TweenPtr LocalMove(Transform& t, Vec3 end, float duration, bool snapping = false);
TweenPtr LocalMoveX(Transform& t, float x, float duration, bool snapping = false);
TweenPtr LocalMoveY(Transform& t, float y, float duration, bool snapping = false);

TweenPtr Scale(Transform& t, Vec3 end, float duration);
TweenPtr Scale(Transform& t, float end, float duration);

// numJumps hops of the given height ending at `end` (x and z go straight, y arcs).
TweenPtr Jump(Transform& t, Vec3 end, float height, int numJumps, float duration, bool snapping = false);
TweenPtr LocalJump(Transform& t, Vec3 end, float height, int numJumps, float duration, bool snapping = false);

// Shakes the local position around where it is when the shake starts, and ends there.
// randomness is in degrees; fadeOut makes the swings smaller and longer towards the end.
TweenPtr ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                       float randomness = 90, bool snapping = false, bool fadeOut = true);

// The offset path of a position shake: a piecewise-linear walk from zero through `points` back
// to zero, segment i lasting `durations[i]` (their sum is the shake's duration).
struct ShakePath {
    std::vector<Vec3> points;     // n points, the last is zero
    std::vector<float> durations; // n segments
    static ShakePath Make(float duration, float strength, int vibrato, float randomness, bool fadeOut);
    Vec3 At(float time) const;
};

// Jump offset from the straight line at progress u of `numJumps` hops of height `height`.
float JumpArc(float u, float height, int numJumps);

} // namespace Tweens
} // namespace qh
