#pragma once
#include "game/core/SingletonBehaviour.h"

#include <cstdint>

namespace qh {

class Canvas;
class GameObject;
class MenuDialogExtension;
class SayDialogExtension;

// The dialogue windows of the "Talk" scene: places the say dialog's panel above the banner
// advert or the event mask's bottom bar, and leads to the two dialogs.
class TalkManager : public SingletonBehaviour<TalkManager> {
public:
    static constexpr float PANEL_MARGIN = 5.f;

    Canvas* _sayDialogCanvasScaler = nullptr;
    GameObject* _sayDialogPanel = nullptr;
    MenuDialogExtension* _menuDialog = nullptr;
    SayDialogExtension* _sayDialog = nullptr;

    // Nothing to prepare at boot; counted so a second boot step would show.
    void Initialize() { ++_initializeCount; }
    int InitializeCount() const { return _initializeCount; }
    void InitializePosition();
    void SetIsTalk(bool isTalk) { _isTalk = isTalk; }
    bool IsTalk() const { return _isTalk; }
    MenuDialogExtension* TalkMenuDialog() const { return _menuDialog; }
    SayDialogExtension* TalkSayDialog() const { return _sayDialog; }

    // The panel's lift for a banner of `bannerPixels` on a screen `screenPixels` high, or the
    // event mask's bar height when there is no banner.
    static float PanelOffset(float bannerPixels, float referenceHeight, int screenPixels, float maskHeight);

    // A dialog took this frame's tap or search key: nothing else may act on it.
    void ConsumeInput();
    bool InputConsumedThisFrame() const;

private:
    bool _isTalk = false;
    int64_t _consumedFrame = -1;
    int _initializeCount = 0;
};

} // namespace qh
