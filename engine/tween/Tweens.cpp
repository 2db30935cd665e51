#include "engine/tween/Tweens.h"

namespace qh::Tweens {
namespace {
TweenPtr Register(TweenPtr t) {
    if (auto* m = TweenManager::Current()) m->Add(t);
    return t;
}
} // namespace

TweenPtr Float(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    auto start = std::make_shared<float>(0.f);
    auto t = std::make_shared<Tween>(duration, [start, set, end](float e, float) { set(Lerp(*start, end, e)); });
    t->OnCapture([start, get] { *start = get(); });
    return Register(t);
}

TweenPtr Vector(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    auto start = std::make_shared<Vec3>();
    auto t = std::make_shared<Tween>(duration, [start, set, end](float e, float) { set(Lerp(*start, end, e)); });
    t->OnCapture([start, get] { *start = get(); });
    return Register(t);
}

TweenPtr Colour(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    auto start = std::make_shared<Color>();
    auto t = std::make_shared<Tween>(duration, [start, set, end](float e, float) { set(Lerp(*start, end, e)); });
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
