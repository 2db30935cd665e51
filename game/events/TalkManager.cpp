/*
 * Positions the say dialog's panel above whatever covers the bottom of the screen, and records the
 * frame in which a dialog used the player's input.
 */
#include "game/events/TalkManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/ads/AdMobManager.h"
#include "game/events/EventMaskController.h"

namespace qh {

float TalkManager::PanelOffset(float bannerPixels, float referenceHeight, int screenPixels,
                               float maskHeight) {
    // Converts screen pixels to canvas units: a 150 pixel banner on a 2400 pixel screen with a
    // reference height of 1920 gives 120.
    if (bannerPixels != 0 && screenPixels > 0)
        return bannerPixels * referenceHeight / (float)screenPixels;
    return maskHeight;
}

void TalkManager::InitializePosition() {
    auto* ads = AdMobManager::InstanceOrNull();
    float banner = ads ? ads->GetBannerHeight() : 0.f;
    float mask = 0;
    // The mask's bar counts only when no banner takes up space, so the two heights are never added
    // together.
    if (banner == 0)
        if (auto* m = EventMaskController::Find())
            mask = m->Height();
    float reference = _sayDialogCanvasScaler ? _sayDialogCanvasScaler->referenceResolution.y : 1920.f;
    float offset = PanelOffset(banner, reference, Screen::height(), mask);
    if (auto* rt = _sayDialogPanel ? _sayDialogPanel->GetComponent<RectTransform>() : nullptr)
        rt->anchoredPosition = {0, offset + PANEL_MARGIN};
}

void TalkManager::ConsumeInput() {
    // Storing the frame number makes the claim expire by itself when the next frame begins, with
    // no reset needed.
    _consumedFrame = Time::frameCount();
}
bool TalkManager::InputConsumedThisFrame() const {
    return _consumedFrame == Time::frameCount();
}

} // namespace qh
