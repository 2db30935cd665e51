/*
 * Shows the local SDK's test adverts over the game and passes presses on to them. Update reads the
 * input and calls PressClose or PressBody on the advert hit; Render queues the matching boxes and
 * text. Both take their rectangles from CloseButtonRect and BannerRect, so what is pressed is what
 * is drawn. A full-screen advert lies above the banners and keeps presses from them.
 */
#include "engine/services/AdsOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/services/LocalAdsSdk.h"
#include "engine/services/LocalBannerView.h"
#include "engine/services/PixelFont.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace qh {
namespace {

// The right and bottom edges are outside, so a point on the border of two touching boxes is in one
// only.
bool Inside(const SDL_Rect& r, Vec2 p) {
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

void Fill(SDL_Renderer* r, SDL_Rect rect, Uint8 R, Uint8 G, Uint8 B, Uint8 A = 255) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, R, G, B, A);
    SDL_RenderFillRect(r, &rect);
}

// Centres the text both ways, counting its height as five blocks: in a box 46 high with block 5 it
// starts 10 pixels down.
void Label(SDL_Renderer* r, const std::string& text, SDL_Rect box, int block, Uint8 R, Uint8 G, Uint8 B) {
    SDL_SetRenderDrawColor(r, R, G, B, 255);
    int w = PixelFont::Width(text, block);
    PixelFont::Draw(r, text, box.x + (box.w - w) / 2, box.y + (box.h - 5 * block) / 2, block);
}

void DrawClose(SDL_Renderer* r, SDL_Rect b) {
    Fill(r, b, 240, 240, 240);
    Label(r, "X", b, std::max(1, b.w / 8), 40, 40, 40);
}

} // namespace

LocalAdsSdk* AdsOverlay::Sdk() {
    // Draws nothing when another SDK has been installed.
    return dynamic_cast<LocalAdsSdk*>(&AdsSdk::Current());
}

// A ninth of the shorter side, but at least 32 pixels, with a third of that as margin. A 720 x
// 1280 screen gives an 80-pixel box at (614, 26).
SDL_Rect AdsOverlay::CloseButtonRect(int screenW, int screenH) {
    int s = std::max(32, std::min(screenW, screenH) / 9);
    int m = s / 3;
    return {screenW - s - m, m, s, s};
}

// Centred across and flush with the top or bottom edge: 320 x 50 at the bottom of 720 x 1280 lies
// at (200, 1230).
SDL_Rect AdsOverlay::BannerRect(float bannerW, float bannerH, bool atTop, int screenW, int screenH) {
    int w = (int)std::lround(bannerW), h = (int)std::lround(bannerH);
    return {(screenW - w) / 2, atTop ? 0 : screenH - h, w, h};
}

void AdsOverlay::Update() {
    LocalAdsSdk* sdk = Sdk();
    Renderer* renderer = Renderer::Current();
    auto fullScreen = sdk ? sdk->FullScreenAd() : nullptr;
    // Done before the early return, so the blocker is also switched off when another SDK is
    // installed.
    if (GameObject* blocker = gameObject()->FindChild("AdsBlocker"))
        blocker->SetActive(fullScreen != nullptr);
    if (!sdk || !renderer)
        return;
    int W = renderer->width(), H = renderer->height();
    if (fullScreen) {
        // The close box by keyboard or pad, as the panels' close buttons.
        if (Input::GetKeyDown("Escape") || Input::GetKeyDown("Pad:B"))
            fullScreen->PressClose();
        // A press counts when the pointer is released, wherever it went down. Anything outside the
        // close box is a press on the advert itself.
        for (const auto& e : Input::PointerEvents()) {
            if (e.type != PointerEvent::Type::Up)
                continue;
            if (Inside(CloseButtonRect(W, H), e.position))
                fullScreen->PressClose();
            else
                fullScreen->PressBody();
        }
        // Banners get no presses while a full-screen advert is up.
        return;
    }
    for (auto& banner : sdk->BannersOnScreen()) {
        SDL_Rect rect = BannerRect(banner->GetWidthInPixels(), banner->GetHeightInPixels(),
                                   banner->position() == AdPosition::Top, W, H);
        for (const auto& e : Input::PointerEvents())
            if (e.type == PointerEvent::Type::Up && Inside(rect, e.position))
                banner->PressBody();
    }
}

void AdsOverlay::Render(RenderQueue& queue) {
    LocalAdsSdk* sdk = Sdk();
    Renderer* renderer = Renderer::Current();
    if (!sdk || !renderer)
        return;
    int W = renderer->width(), H = renderer->height();
    for (auto& banner : sdk->BannersOnScreen()) {
        SDL_Rect rect = BannerRect(banner->GetWidthInPixels(), banner->GetHeightInPixels(),
                                   banner->position() == AdPosition::Top, W, H);
        // The rectangle is copied into the call, so drawing doesn't touch the banner again.
        queue.Submit({1, LocalAdsSdk::kCanvasOrder}, [rect](SDL_Renderer* r) {
            Fill(r, rect, 70, 80, 110);
            SDL_Rect inner{rect.x + 2, rect.y + 2, rect.w - 4, rect.h - 4};
            Fill(r, inner, 225, 230, 240);
            Label(r, "TEST AD", inner, std::max(1, rect.h / 10), 70, 80, 110);
        });
    }
    auto ad = sdk->FullScreenAd();
    if (!ad)
        return;
    // The advert's state is read now and copied into the queued call, which then doesn't need the
    // advert to exist.
    bool rewarded = ad->format() == AdFormat::Rewarded;
    float countdown = ad->CountdownLeft();
    float total = sdk->settings().rewardedCountdown;
    // One order above the banners, so that the full-screen fill covers them.
    queue.Submit({1, LocalAdsSdk::kCanvasOrder + 1}, [=](SDL_Renderer* r) {
        SDL_Rect screen{0, 0, W, H};
        if (rewarded)
            Fill(r, screen, 16, 40, 28);
        else
            Fill(r, screen, 24, 24, 36);
        int block = std::max(2, W / 40);
        SDL_Rect title{0, H / 3, W, 7 * block};
        Label(r, "TEST AD", title, block, 235, 235, 235);
        if (rewarded) {
            SDL_Rect number{0, H / 2, W, 12 * block};
            // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the countdown is
            // over.
            Label(r, std::to_string((int)std::ceil(countdown)), number, block * 2, 255, 220, 90);
            SDL_Rect bar{W / 8, H * 3 / 4, W * 3 / 4, std::max(4, H / 80)};
            Fill(r, bar, 60, 80, 70);
            // The bar fills as time runs out: 2.5 of 5 seconds left gives 0.5, or 270 of 540
            // pixels on a 720-pixel screen. A total of zero shows a full bar instead of dividing
            // by it.
            float done = total > 0 ? std::clamp(1.f - countdown / total, 0.f, 1.f) : 1.f;
            Fill(r, {bar.x, bar.y, (int)(bar.w * done), bar.h}, 255, 220, 90);
        }
        // Drawn last, or the background fill would cover it.
        DrawClose(r, CloseButtonRect(W, H));
    });
}

} // namespace qh
