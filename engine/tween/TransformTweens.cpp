/*
 * Builds tweens that write a transform's position or scale. Each one pairs two closures around a
 * shared State: the capture callback fills it when the tween starts, and the apply function reads
 * it on every update. World, local and scale variants differ only in the getter and setter they
 * pass on. Register finally ties the tween to the game object's life and hands it to the current
 * TweenManager, if there is one.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace qh::Tweens {
namespace {

constexpr float kPi = 3.14159265358979f;

// The life token matters because the closures hold a bare Transform pointer: a tween whose token
// has expired is ended by Step, or skipped by a sequence, before its apply function runs.
TweenPtr Register(Transform& tr, TweenPtr t) {
    if (GameObject* go = tr.gameObject())
        t->SetTarget(go->LifeToken());
    if (auto* m = TweenManager::Current())
        m->Add(t);
    return t;
}

Vec3 Snap(Vec3 v, bool snapping) {
    return snapping ? Vec3{std::round(v.x), std::round(v.y), std::round(v.z)} : v;
}

// Which coordinates a move drives.
enum Axes { kX = 1, kY = 2, kZ = 4, kAll = 7 };

using Getter = Vec3 (*)(Transform&);
using Setter = void (*)(Transform&, Vec3);
Vec3 GetWorld(Transform& t) {
    return t.position();
}
void SetWorld(Transform& t, Vec3 v) {
    t.SetPosition(v);
}
Vec3 GetLocal(Transform& t) {
    return t.localPosition();
}
void SetLocal(Transform& t, Vec3 v) {
    t.SetLocalPosition(v);
}

// The current value is read again on each apply and only the axes in the mask are replaced. That
// lets a MoveX and a MoveY run on one transform at the same time without undoing each other.
TweenPtr MakeMove(Transform& tr, Vec3 end, float duration, bool snapping, int axes, Getter get, Setter set) {
    struct State {
        Vec3 start, end;
    };
    auto st = std::make_shared<State>();
    Transform* p = &tr;
    auto t = std::make_shared<Tween>(duration, [st, p, axes, set, get, snapping](float e, float) {
        Vec3 now = get(*p);
        Vec3 v = Snap(Lerp(st->start, st->end, e), snapping);
        // Untouched axes keep whatever else moves them meanwhile.
        if (axes & kX)
            now.x = v.x;
        if (axes & kY)
            now.y = v.y;
        if (axes & kZ)
            now.z = v.z;
        set(*p, now);
    });
    // A bare pointer, since the callback is stored in the tween itself: a shared_ptr here would
    // make the tween own itself and never be freed.
    Tween* raw = t.get();
    t->OnCapture([st, p, get, end, raw] {
        // Resolved at the start, not in the factory, so a SetRelative() called on the returned
        // tween still counts. A relative move by 5 that starts at x = 2 ends at 7.
        st->start = get(*p);
        st->end = raw->IsRelative() ? st->start + end : end;
    });
    return Register(tr, t);
}

TweenPtr MakeJump(Transform& tr, Vec3 end, float height, int numJumps, float duration, bool snapping,
                  Getter get, Setter set) {
    struct State {
        Vec3 start, end;
    };
    auto st = std::make_shared<State>();
    Transform* p = &tr;
    auto t = std::make_shared<Tween>(duration, [st, p, set, height, numJumps, snapping](float e, float) {
        Vec3 v = Lerp(st->start, st->end, e);
        // The arc is added before snapping, so the height is rounded along with the line.
        v.y += JumpArc(e, height, numJumps);
        set(*p, Snap(v, snapping));
    });
    Tween* raw = t.get();
    t->OnCapture([st, p, get, end, raw] {
        st->start = get(*p);
        st->end = raw->IsRelative() ? st->start + end : end;
    });
    return Register(tr, t);
}

} // namespace

float JumpArc(float u, float height, int numJumps) {
    // Zero or negative counts still give one hop.
    int n = std::max(1, numJumps);
    if (u <= 0 || u >= 1)
        return 0;
    // The fraction q is the progress within the current hop, and 4q(1 - q) is a parabola that
    // peaks at 1 in its middle. With 2 hops of height 3, u = 0.25 gives q = 0.5 and the full 3,
    // while u = 0.5 gives q = 0, back on the line.
    float nu = (float)n * u;
    float q = nu - std::floor(nu);
    return height * 4 * q * (1 - q);
}

TweenPtr Move(Transform& t, Vec3 end, float duration, bool snapping) {
    return MakeMove(t, end, duration, snapping, kAll, GetWorld, SetWorld);
}
TweenPtr MoveX(Transform& t, float x, float duration, bool snapping) {
    return MakeMove(t, {x, 0, 0}, duration, snapping, kX, GetWorld, SetWorld);
}
TweenPtr MoveY(Transform& t, float y, float duration, bool snapping) {
    return MakeMove(t, {0, y, 0}, duration, snapping, kY, GetWorld, SetWorld);
}
TweenPtr LocalMove(Transform& t, Vec3 end, float duration, bool snapping) {
    return MakeMove(t, end, duration, snapping, kAll, GetLocal, SetLocal);
}
TweenPtr LocalMoveX(Transform& t, float x, float duration, bool snapping) {
    return MakeMove(t, {x, 0, 0}, duration, snapping, kX, GetLocal, SetLocal);
}
TweenPtr LocalMoveY(Transform& t, float y, float duration, bool snapping) {
    return MakeMove(t, {0, y, 0}, duration, snapping, kY, GetLocal, SetLocal);
}

TweenPtr Scale(Transform& t, Vec3 end, float duration) {
    // Lambdas without captures convert to the plain function pointers MakeMove takes.
    return MakeMove(
        t, end, duration, false, kAll, [](Transform& x) { return x.localScale(); },
        [](Transform& x, Vec3 v) { x.SetLocalScale(v); });
}
TweenPtr Scale(Transform& t, float end, float duration) {
    return Scale(t, Vec3{end, end, end}, duration);
}

TweenPtr Jump(Transform& t, Vec3 end, float height, int numJumps, float duration, bool snapping) {
    return MakeJump(t, end, height, numJumps, duration, snapping, GetWorld, SetWorld);
}
TweenPtr LocalJump(Transform& t, Vec3 end, float height, int numJumps, float duration, bool snapping) {
    return MakeJump(t, end, height, numJumps, duration, snapping, GetLocal, SetLocal);
}

ShakePath ShakePath::Make(float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    ShakePath path;
    // At least two segments are needed: one swing out and the way back to zero. Vibrato 10 over
    // 0.5 s gives 5 segments.
    int n = std::max(2, (int)std::floor((float)vibrato * duration));
    float sum = 0;
    for (int k = 0; k < n; ++k)
        sum += (float)(k + 1);
    // With fadeOut, segment lengths grow as 1, 2, 3 and so on, divided by their sum to fill the
    // duration. For n = 4 and 1 s they are 0.1, 0.2, 0.3 and 0.4 s.
    for (int i = 0; i < n; ++i)
        path.durations.push_back(fadeOut ? duration * (float)(i + 1) / sum : duration / (float)n);
    float angle = Random::Range(0.f, 360.f);
    for (int i = 0; i < n - 1; ++i) {
        // Each swing goes roughly opposite to the one before, off by up to randomness degrees.
        // From 30 with randomness 90, the next angle lies between -240 and -60; cos and sin need
        // no wrapping.
        if (i > 0)
            angle = angle - 180.f + Random::Range(-randomness, randomness);
        // Strength 1 with n = 4 gives swings of 1, 0.75 and 0.5 before the closing zero point.
        float m = fadeOut ? strength - (float)i * strength / (float)n : strength;
        float rad = angle * kPi / 180.f;
        path.points.push_back({m * std::cos(rad), m * std::sin(rad), 0});
    }
    path.points.push_back({0, 0, 0});
    return path;
}

// Uses up the time segment by segment, then interpolates within the one it falls in. At or past
// the end the offset is zero, which also covers a shake of zero duration.
Vec3 ShakePath::At(float time) const {
    Vec3 from{};
    float t = time;
    for (size_t i = 0; i < points.size(); ++i) {
        float d = durations[i];
        if (t < d)
            return d > 0 ? Lerp(from, points[i], t / d) : points[i];
        t -= d;
        from = points[i];
    }
    return {};
}

TweenPtr ShakePosition(Transform& tr, float duration, float strength, int vibrato, float randomness,
                       bool snapping, bool fadeOut) {
    struct State {
        Vec3 start;
        ShakePath path;
    };
    auto st = std::make_shared<State>();
    Transform* p = &tr;
    float d = std::max(0.f, duration);
    auto t = std::make_shared<Tween>(d, [st, p, d, snapping](float e, float) {
        p->SetLocalPosition(Snap(st->start + st->path.At(e * d), snapping));
    });
    // The path is drawn with the start position, once per tween, so further loops repeat the same
    // shake.
    t->OnCapture([st, p, d, strength, vibrato, randomness, fadeOut] {
        st->start = p->localPosition();
        st->path = ShakePath::Make(d, strength, vibrato, randomness, fadeOut);
    });
    return Register(tr, t);
}

} // namespace qh::Tweens
