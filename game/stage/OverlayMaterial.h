#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <string>

namespace qh {

// What every overlay drawing the same picture shares, as an engine shares a material asset: its
// colour (the opacity is what fades) and the texture offset, in texture widths. Changing it
// changes every layer that draws the picture.
struct OverlayMaterial {
    std::string texture;
    Color color{1, 1, 1, 1};
    Vec2 offset{};

    // The material of a picture, the same object for every caller while anybody holds it.
    static std::shared_ptr<OverlayMaterial> Shared(const std::string& texture);
    // White at `alpha` opacity.
    static void SetAlpha(OverlayMaterial* material, float alpha);
    // Tweens the opacity to `alpha` over `duration` seconds with the default ease, for as long as
    // the material and `life` last.
    static TweenPtr FadeTo(const std::shared_ptr<OverlayMaterial>& material, float alpha, float duration,
                           std::weak_ptr<char> life);
};

} // namespace qh
