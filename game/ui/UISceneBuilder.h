#pragma once
#include <string>
#include <vector>

namespace qh {

class Scene;

// Builds the "UI" scene from its layout file (content/ui/UIScene.json): the HUD object with
// UIManager, ItemController, MenuController, ConfigManager and HintManager, their scene values,
// the buttons' handlers, the event mask's objects and the event system.
class UISceneBuilder {
public:
    static constexpr const char* LAYOUT = "ui/UIScene";
    static constexpr const char* HUD = "UIManager";

    static void Build(Scene& scene);
    // The game's own layout components ("SafeAreaPanel", "SafeArea", "GoldController",
    // "GradationController", "InvisibleGraphic"); Build registers them, other layouts may too.
    static void RegisterComponents();
    // Problems of the last build (layout mistakes, missing objects); empty when all is well.
    static const std::vector<std::string>& LastErrors() { return _errors; }

private:
    static inline std::vector<std::string> _errors;
};

} // namespace qh
