#pragma once
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "game/story/EndingStage.h"

namespace qh {

class Image;
class Npc;
class RectTransform;

// The epilogue: the story's last words scroll up the dark screen, the closing picture dawns and
// fades with the music, and the chicken walks on for a last word, offers the developer's other
// games and the store review, and walks off; then back to the title. The scene changes no
// progress: the title decides what comes next from the save.
class Ending_1 : public EndingStage {
public:
    static constexpr const char* CHART_0 = "チャート 0";
    static constexpr const char* CHART_1 = "チャート 1";
    static constexpr const char* MORE_GAME = "他のゲーム";
    // The epilogue's layout file (content/ui/Ending_1.json) and its objects.
    static constexpr const char* LAYOUT = "ui/Ending_1";
    static constexpr const char* SCROLL_TEXT = "/EndingCanvas/ScrollText";
    static constexpr const char* PICTURE = "/EndingCanvas/ToBeContinuedImage";

    static constexpr float UNCOVER = 3.f;
    static constexpr float SCROLL_END_Y = 720.f;
    static constexpr float SCROLL_DURATION = 30.f;
    static constexpr float PICTURE_FADE = 3.f;
    static constexpr float MUSIC_FADE = 3.f;
    static constexpr float CHICKEN_SHOW = 1.5f;
    static constexpr float CHICKEN_STOP_X = 0.f;
    static constexpr float CHICKEN_LEAVE_X = -100.f;
    static constexpr float CHICKEN_FADE_DELAY = 1.5f;
    static constexpr float TITLE_COVER = 3.f;
    static constexpr float TITLE_INTERVAL = 0.5f;

    // Scene values, bound from the map and the layout.
    Handle<RectTransform> _scrollText;
    Handle<Image> _toBeContinuedImage;
    Handle<Npc> _chicken;

    Routine Phase_0();
    void Phase_1();
    void EndEvent();
    void GoStore();
    void Review();
    void JumpChicken();
    void ShowChickenEmotionFind();
    void ShowChickenEmotionDots();
    void ShowChickenEmotionHeart();

protected:
    void RegisterOperations() override;
    void Bind(MapSceneContext& ctx) override;
    Routine StartUp() override;

private:
    Routine ScrollText();
    Routine ShowPicture();
    Routine HidePicture();
    Routine ChickenComes();
    Routine ChickenLeaves();
    // Tweens kept with the scene: a tween of a widget ends with the widget's scene.
    void Keep(TweenPtr tween);
};

} // namespace qh
