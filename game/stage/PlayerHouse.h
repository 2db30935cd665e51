#pragma once
#include "engine/tween/Tween.h"
#include "game/stage/Stage.h"

namespace qh {

class CanvasGroup;
class GameObject;

// The hero's home, where the game proper begins: the tutorial on the first visits, the banner
// advert at every start, the herb and the inn key to find, and the front door to open.
class PlayerHouse : public Stage {
public:
    static constexpr float UI_FADE_DURATION = 0.5f;
    // The tutorial's layout file (content/ui/tutorial.json) and its objects.
    static constexpr const char* TUTORIAL_LAYOUT = "ui/tutorial";
    static constexpr const char* TUTORIAL_CANVAS = "TutorialCanvas";
    static constexpr const char* TUTORIAL_PANEL_0 = "TutorialCanvas/TutorialPanel_0";
    static constexpr const char* TUTORIAL_PANEL_1 = "TutorialCanvas/TutorialPanel_1";
    static constexpr const char* OK_BUTTON = "OkButton";

    CanvasGroup* _tutorialCanvas = nullptr;
    CanvasGroup* _tutorialPanel_0 = nullptr;
    CanvasGroup* _tutorialPanel_1 = nullptr;
    GameObject* _doorEvent = nullptr;
    GameObject* _exitEvent = nullptr;

    void 右のつぼを調べる() { FlowchartStart(SEARCH_RIGHT_TSUBO); }
    void 左のつぼを調べる() { FlowchartStart(SEARCH_LEFT_TSUBO); }
    void ひきだしを調べる() { FlowchartStart(SEARCH_HIKIDASHI); }
    void ほんだなを調べる() { FlowchartStart(SEARCH_HONDANA); }
    void ドアを調べる() { FlowchartStart(SEARCH_DOOR); }

    void GetYakusou();
    void GetKey();
    void PushTutorial_0_OkButton();
    void PushTutorial_1_OkButton();

protected:
    void RegisterOperations() override;
    void Bind(MapSceneContext& ctx) override;
    Routine StartUp() override;

private:
    static constexpr const char* SEARCH_RIGHT_TSUBO = "右のつぼ";
    static constexpr const char* SEARCH_LEFT_TSUBO = "左のつぼ";
    static constexpr const char* SEARCH_HIKIDASHI = "ひきだし";
    static constexpr const char* SEARCH_HONDANA = "ほんだな";
    static constexpr const char* SEARCH_DOOR = "ドア";

    void OpenTheDoor();
    void ShowTutorial();
    void ShowAd();
    void BindTutorial(MapSceneContext& ctx);
    // A tutorial fade still running: a second tap on an OK button waits for it.
    bool IsTutorialFading() const;
    TweenPtr Fade(CanvasGroup* group, float alpha);

    TweenPtr _tutorialSequence;
};

} // namespace qh
