/*
 * Keeps one shared colour and texture offset per picture name and tweens its opacity. The registry
 * and the fades hold a material weakly, so its users' own references decide how long it lives.
 */
#include "game/stage/OverlayMaterial.h"

#include "engine/tween/Tweens.h"

#include <map>

namespace qh {

std::shared_ptr<OverlayMaterial> OverlayMaterial::Shared(const std::string& texture) {
    static std::map<std::string, std::weak_ptr<OverlayMaterial>> materials;
    // operator[] adds an empty entry for a new name, and its lock fails just as an expired one
    // does; both then get a fresh white material with no offset.
    if (auto live = materials[texture].lock())
        return live;
    auto made = std::make_shared<OverlayMaterial>();
    made->texture = texture;
    materials[texture] = made;
    return made;
}

void OverlayMaterial::SetAlpha(OverlayMaterial* material, float alpha) {
    if (material)
        material->color = {1, 1, 1, alpha};
}

TweenPtr OverlayMaterial::FadeTo(const std::shared_ptr<OverlayMaterial>& material, float alpha, float duration,
                                 std::weak_ptr<char> life) {
    if (!material)
        return nullptr;
    std::weak_ptr<OverlayMaterial> m = material;
    TweenPtr fade = Tweens::Float(
        [m] {
            auto mat = m.lock();
            return mat ? mat->color.a : 0.f;
        },
        [m](float a) {
            if (auto mat = m.lock())
                mat->color.a = a;
        },
        alpha, duration);
    if (fade)
        fade->SetTarget(std::move(life));
    return fade;
}

} // namespace qh
