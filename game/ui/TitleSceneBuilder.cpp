/*
 * Loads the title layout, hands its objects to a TitleSceneManager and connects the buttons. The
 * component types are registered before the layout is loaded, because the loader has to know them
 * by name. A missing object is no reason to stop: find and bind note the path in _errors and go
 * on, so one build reports all such mistakes and the rest of the screen still works. Only a layout
 * that can't be loaded ends the build early.
 */
#include "game/ui/TitleSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/audio/AUDIO.h"
#include "game/core/GameManager.h"
#include "game/ui/TextLocalizer.h"
#include "game/ui/TitleSceneManager.h"
#include "game/ui/UISceneBuilder.h"

#include <functional>

namespace qh {
namespace {

constexpr const char* CANVAS = "/TitleCanvas";

// The layout is searched by full path: "Menu/StartButton" becomes "/TitleCanvas/Menu/StartButton".
std::string PathOf(const std::string& child) {
    return std::string(CANVAS) + "/" + child;
}

} // namespace

void TitleSceneBuilder::Build(Scene& scene) {
    // The list is static and outlives a build, so the mistakes of the previous one have to go
    // first.
    _errors.clear();
    scene.hasBackground = true;
    scene.background = Color(0.05f, 0.04f, 0.10f);
    UISceneBuilder::RegisterComponents();
    TextLocalizer::RegisterLayoutComponent();

    auto* title = scene.CreateObject(SCRIPT)->AddComponent<TitleSceneManager>();
    title->_bgm = AUDIO::BGM_MYSTYVALLEY;
    auto layout = UILayout::Load(LAYOUT, scene);
    if (!layout) {
        _errors.push_back(std::string("no title layout '") + LAYOUT + "'");
        // Logged here because this path returns before the loop at the end that logs the other
        // errors.
        Log::Error(_errors.back());
        return;
    }
    // This assignment replaces the list, so it has to come before find and bind add their own
    // entries.
    _errors = layout->errors();

    auto find = [&](const std::string& path) -> GameObject* {
        GameObject* go = layout->Find(PathOf(path));
        if (!go)
            _errors.push_back("title layout: no object '" + path + "'");
        return go;
    };
    // find has already noted a missing object, so bind adds an error only when the object exists
    // but has no Button. In both cases the action is dropped.
    auto bind = [&](const std::string& path, std::function<void()> action) {
        GameObject* go = find(path);
        Button* button = go ? go->GetComponent<Button>() : nullptr;
        if (!button) {
            if (go)
                _errors.push_back("title layout: '" + path + "' is no button");
            return;
        }
        button->onClick.AddListener(std::move(action));
    };

    title->_initialDataPanel.Reset(find("InitialDataPanel"));
    title->_testModePanel.Reset(find("TestModePanel"));
    // The test panel rewrites the save without asking: only a development run offers it.
    if (GameObject* corner = find("TestModeButton"))
        corner->SetActive(GameManager::IsDevelopmentRun());
    // These lookups report a missing object but not a missing component; in that case the handle
    // is simply left empty.
    if (GameObject* notice = find("TestModePanel/Panel/NoticeText"))
        title->_testNotice.Reset(notice->GetComponent<Text>());
    title->_smoke.Reset(find("Smoke"));
    title->_smokeLayer.Reset(find("Smoke/SmokeLayer"));
    if (GameObject* logo = find("Logo"))
        title->_logo.Reset(logo->GetComponent<CanvasGroup>());
    if (GameObject* cont = find("Menu/ContinueButton"))
        title->_continueButton.Reset(cont->GetComponent<Button>());
    if (GameObject* label = find("Menu/ContinueButton/Label"))
        title->_continueLabel.Reset(label->GetComponent<Text>());
    if (GameObject* field = find("TestModePanel/Panel/DebugInputField"))
        title->_debugInputField.Reset(field->GetComponent<InputField>());
    if (GameObject* version = find("Menu/VersionText"))
        if (auto* text = version->GetComponent<Text>())
            text->text = std::string("ver ") + QH_VERSION;

    // The actions hold a plain pointer to the manager, which lives in the same scene as the
    // buttons.
    bind("Menu/StartButton", [title] { title->PushStartButton(); });
    bind("Menu/ContinueButton", [title] { title->PushContinueButton(); });
    bind("TestModeButton", [title] { title->PushTestModeButton(); });
    bind("InitialDataPanel/Panel/InitialDataYesButton", [title] { title->PushInitialDataYesButton(); });
    bind("InitialDataPanel/Panel/InitialDataNoButton", [title] { title->PushInitialDataNoButton(); });
    const std::string panel = "TestModePanel/Panel/";
    bind(panel + "TestPanelCloseButton", [title] { title->PushTestPanelCloseButton(); });
    bind(panel + "TestDataLoadButton", [title] { title->TestDataLoad(); });
    bind(panel + "ShowBannerButton", [title] { title->ShowUnderBanner(); });
    bind(panel + "HideBannerButton", [title] { title->HideBanner(); });
    bind(panel + "InterstitialShowButton", [title] { title->PushInterstitialAdShowTest(); });
    bind(panel + "InterstitialDestroyButton", [title] { title->PushInterstitialAdDestroyTest(); });
    // One button per place, named after it.
    for (const auto& jump : TitleSceneManager::TestJumps()) {
        // The action runs long after this loop, so it keeps its own copy of the name. The same
        // name is the object's name under "Jumps", so a new entry in TestJumps also needs a button
        // in the layout.
        std::string name = jump.name;
        bind(panel + "Jumps/" + name, [title, name] { title->PushTestTransitionButton(name); });
    }

    if (!_errors.empty())
        for (const std::string& e : _errors)
            Log::Error(e);
}

} // namespace qh
