#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace qh {

int Image::CanvasOrder() const {
    Canvas* c = Canvas::Of(gameObject());
    return c ? c->sortOrder : 0;
}

void Image::Render(RenderQueue& queue) {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    Renderer* renderer = Renderer::Current();
    if (!rt || !renderer) return;
    float a = color.a * CanvasGroup::EffectiveAlpha(gameObject());
    if (a <= 0.001f) return;
    SDL_Rect dst = rt->ScreenRect(renderer->width(), renderer->height());
    Color c = color;
    SDL_Texture* tex = texture;
    bool keepAspect = preserveAspect;
    queue.Submit({1, CanvasOrder()}, [dst, c, a, tex, keepAspect](SDL_Renderer* r) {
        Uint8 R = (Uint8)(c.r * 255), G = (Uint8)(c.g * 255), B = (Uint8)(c.b * 255), A = (Uint8)(a * 255);
        if (!tex) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, R, G, B, A);
            SDL_RenderFillRect(r, &dst);
            return;
        }
        SDL_Rect d = dst;
        if (keepAspect) {
            int tw, th;
            SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            float f = std::min((float)dst.w / tw, (float)dst.h / th);
            d = {dst.x + (int)(dst.w - tw * f) / 2, dst.y + (int)(dst.h - th * f) / 2, (int)(tw * f), (int)(th * f)};
        }
        SDL_SetTextureColorMod(tex, R, G, B);
        SDL_SetTextureAlphaMod(tex, A);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(r, tex, nullptr, &d);
    });
}

} // namespace qh
