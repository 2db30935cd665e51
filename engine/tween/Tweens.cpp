/*
 * Builds tweens out of getter, setter and callback functions and registers them with the current
 * TweenManager. Float and Vector share a template whose start and end live in a pair shared by two
 * lambdas: the capture callback fills it and the step callback reads it. Capture therefore has to
 * run before the first step.
 */
#include "engine/tween/Tweens.h"

namespace qh::Tweens {
namespace {
TweenPtr Register(TweenPtr t) {
    // Without a current manager the tween is still returned, just not registered.
    if (auto* m = TweenManager::Current())
        m->Add(t);
    return t;
}
} // namespace

// Start and end are fixed when the tween starts: a relative tween ends at start + end.
template <class T> TweenPtr Make(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto range = std::make_shared<std::pair<T, T>>();
    auto t = std::make_shared<Tween>(
        duration, [range, set](float e, float) { set(Lerp(range->first, range->second, e)); });
    // A raw pointer, since a shared one inside the tween's own callback would be a cycle that
    // keeps it alive.
    Tween* raw = t.get();
    t->OnCapture([range, get, end, raw] {
        range->first = get();
        // With a start of 2 and an end of 5, a relative tween runs to 7, any other to 5.
        range->second = raw->IsRelative() ? range->first + end : end;
    });
    return Register(t);
}

TweenPtr Float(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Make<float>(std::move(get), std::move(set), end, duration);
}

TweenPtr Vector(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return Make<Vec3>(std::move(get), std::move(set), end, duration);
}

TweenPtr Colour(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    auto start = std::make_shared<Color>();
    auto t =
        std::make_shared<Tween>(duration, [start, set, end](float e, float) { set(Lerp(*start, end, e)); });
    t->OnCapture([start, get] { *start = get(); });
    return Register(t);
}

TweenPtr Value(float start, float end, float duration, std::function<void(float)> onValue) {
    return Register(std::make_shared<Tween>(duration, [=](float e, float) { onValue(Lerp(start, end, e)); }));
}

TweenPtr Delay(float seconds, std::function<void()> then) {
    auto t = std::make_shared<Tween>(seconds, nullptr);
    t->OnComplete(std::move(then));
    return Register(t);
}

} // namespace qh::Tweens
