#pragma once
#include "engine/core/Math.h"
#include "engine/tween/TweenManager.h"

#include <functional>

namespace qh {

// Factories of the value tweens; each is registered with the running TweenManager.
namespace Tweens {

TweenPtr Float(std::function<float()> get, std::function<void(float)> set, float end, float duration);
TweenPtr Vector(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
TweenPtr Colour(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
// A plain value from start to end, reported through onValue.
TweenPtr Value(float start, float end, float duration, std::function<void(float)> onValue);
// Does nothing for `seconds` and then completes (a timed call).
TweenPtr Delay(float seconds, std::function<void()> then);

} // namespace Tweens
} // namespace qh
