#pragma once
#include "engine/core/Component.h"
#include "engine/render/Renderable.h"

#include <SDL.h>

namespace qh {

class LocalAdsSdk;

// Draws the local stand-in's adverts (banner strip, full-screen interstitial and rewarded video)
// on the top canvas and turns taps on them into the player's presses.
class AdsOverlay : public Component, public Renderable {
public:
    void Update() override;
    void Render(RenderQueue& queue) override;

    // Layout in screen pixels, shared by drawing and touch.
    static SDL_Rect CloseButtonRect(int screenW, int screenH);
    static SDL_Rect BannerRect(float bannerW, float bannerH, bool atTop, int screenW, int screenH);

private:
    static LocalAdsSdk* Sdk();
};

} // namespace qh
