#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

#include <optional>
#include <string>
#include <vector>

namespace qh {

class Button;
class GameData;
class CanvasGroup;
class GameObject;
class InputField;
class Text;

// The title screen's script: fades the title in, starts a new game through the opening or
// continues in the hero's house, guards saved progress with a confirmation panel, and offers the
// developer test panel (jumps to every place, a progress loader, advert checks).
class TitleSceneManager : public Component {
public:
    // One place of the test panel's jump table.
    struct TestJump {
        const char* name;
        const char* scene;
        Vec3 position;
    };
    // One change of the progress loader: a reset, a completed quest, an item given or taken.
    struct ProgressChange {
        enum class Kind { Reset, Quest, AddItem, RemoveItem };
        Kind kind;
        const char* name;
    };
    // The changes of one stage of progress, and the number that stops the loader after them
    // (none for the last one).
    struct ProgressStep {
        std::optional<double> stop;
        std::vector<ProgressChange> changes;
    };

    static constexpr float START_TRANSITION_DURATION = 2.f;
    static constexpr float TEST_TRANSITION_DURATION = 1.f;
    static constexpr float TRANSITION_INTERVAL = 0.5f;
    static constexpr float BGM_FADE_OUT = 1.f;
    // The label of a Continue with nothing to continue.
    static constexpr Color DIMMED_LABEL{0.45f, 0.43f, 0.55f, 1.f};

    // Scene values, set by the title's builder.
    Handle<GameObject> _initialDataPanel;
    Handle<GameObject> _testModePanel;
    Handle<Button> _continueButton;
    Handle<Text> _continueLabel; // dimmed while there is nothing to continue
    Handle<InputField> _debugInputField;
    Handle<Text> _testNotice; // why the last test jump was refused
    Handle<GameObject> _smoke;
    // Title animation content: the logo that fades in before the fog rises.
    Handle<CanvasGroup> _logo;
    Handle<GameObject> _smokeLayer; // scrolled sideways, inside _smoke
    std::string _bgm;

    void Start() override;
    void OnDestroy() override;
    // The start sequence has uncovered the screen.
    bool IsStarted() const { return _ready; }
    // A start, continue or test jump is under way; the buttons do nothing more.
    bool IsLeaving() const { return _leaving; }

    void PushStartButton();
    void PushContinueButton();
    void PushInitialDataYesButton();
    void PushInitialDataNoButton();
    void PushTestModeButton();
    void PushTestPanelCloseButton();
    void PushTestTransitionButton(const std::string& name);
    void TestDataLoad();
    void ShowUnderBanner();
    void HideBanner();
    void PushInterstitialAdShowTest();
    void PushInterstitialAdDestroyTest();
    void ShowSmoke();

    // Saved progress exists once the opening has been watched to its end.
    static bool HasSavedProgress();
    static const std::vector<TestJump>& TestJumps();
    // The table's row for a name; any name it lacks goes to the village.
    static TestJump TestJumpFor(const std::string& name);
    static const std::vector<ProgressStep>& TestProgressSteps();
    // One step of the loader's table carried out on a progress record.
    static void ApplyProgressStep(const ProgressStep& step, GameData& data);
    // The loader's number: a decimal number, optionally surrounded by spaces; nothing otherwise.
    static std::optional<double> ParseStopValue(const std::string& text);

private:
    Routine StartSequence();
    void PlayTitleAnimation();
    void StartNewGame();
    // What a new game, a continue and a test jump share once the target is known.
    void LeaveFor(const char* scene, Vec3 position, float duration);
    // Continue offered only with saved progress; without, its face and its label are dimmed.
    void OfferContinue(bool offered);
    // The switch away from the title failed: it is the title again.
    void StayAfterFailedSwitch();

    std::optional<Color> _continueLabelColor;
    TweenPtr _logoFade;
    TweenPtr _smokeFade;
    TweenPtr _smokeScroll;
    bool _ready = false;
    bool _leaving = false;
    int _switchFailedListener = 0;
};

} // namespace qh
