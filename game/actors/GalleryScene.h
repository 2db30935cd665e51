#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace qh {

class Animator;
class Camera;
class GameObject;
class Npc;
class Scene;
class SceneManager;

// A development scene that shows the actors' art as the game draws it: every character walking
// in each direction, every balloon and every effect, each labelled. The pages lie side by side
// in the world; the camera shows one page at a time and turns them every few seconds.
class GalleryScene : public Component {
public:
    static constexpr const char* SCENE_NAME = "Gallery";
    static constexpr float PAGE_SECONDS = 3.f;
    // World units visible from top to bottom (3 screen pixels per unit on a 960-pixel screen).
    static constexpr float VIEW_HEIGHT = 320.f;

    struct Page {
        std::string title;
        Vec3 centre;
        Handle<GameObject> labels; // the page's label group on the canvas
    };

    void ShowPage(int index);
    int PageCount() const { return (int)_pages.size(); }
    int CurrentPage() const { return _current; }
    const Page& PageAt(int i) const { return _pages[i]; }
    // Everything shown, for checks: (label, object).
    const std::vector<std::pair<std::string, Handle<GameObject>>>& Exhibits() const { return _exhibits; }

    void Start() override;
    void OnDestroy() override;

private:
    friend void BuildGalleryScene(Scene& scene);
    Routine TurnPages();
    Routine ReplayOneShots();
    void Build(Scene& scene);
    int AddPage(const std::string& title);
    void Label(int page, const std::string& text, Vec3 world, Color colour);
    void Exhibit(const std::string& label, GameObject* go);
    void BuildCharacterPages(Scene& scene);
    void BuildBalloonPage(Scene& scene);
    void BuildEffectPages(Scene& scene);

    std::vector<Page> _pages;
    int _current = -1;
    Handle<Camera> _camera;
    float _oldCameraSize = 0;
    Vec3 _oldCameraPosition{};
    bool _ownCamera = false;
    Handle<GameObject> _canvas;
    std::vector<std::pair<std::string, Handle<GameObject>>> _exhibits;
    std::vector<Handle<Npc>> _balloonFigures;
};

// Builds the gallery into a scene (the builder registered under "Gallery").
void BuildGalleryScene(Scene& scene);
// Registers that builder.
void RegisterGalleryScene(SceneManager& scenes);

} // namespace qh
