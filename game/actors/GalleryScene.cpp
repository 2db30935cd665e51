/*
 * Puts character sheets, balloons and effects on show, page by page, on a timer. Build comes
 * first: it makes the canvas and then the pages, spread along x in one world, each with a hidden
 * group of labels on the canvas. Start then borrows or creates a camera, and ShowPage moves it to
 * a page centre and swaps the label groups. Later steps read _pages and _balloonFigures by index,
 * so the order in which Build fills them matters. Two coroutines turn the pages and replay the
 * one-shot balloons.
 */
#include "game/actors/GalleryScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteSheet.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/actors/CharacterBuilder.h"
#include "game/actors/Npc.h"
#include "game/actors/OnceEmotions.h"
#include "game/actors/RoopEmotions.h"
#include "game/core/TransitionManager.h"

#include <algorithm>
#include <filesystem>

namespace qh {
namespace {

// Page centres are 1000 units apart and the default view is 180 wide, so the neighbouring pages
// stay out of the picture.
constexpr float kPageSpacing = 1000;
constexpr float kViewWidth = GalleryScene::VIEW_HEIGHT * 540.f / 960.f; // 180 units on the default screen
constexpr Color kLabel{0.96f, 0.95f, 0.9f, 1};
constexpr Color kTitle{1.f, 0.85f, 0.4f, 1};

// Sheets without a .json description are left out. Sorting keeps the page order independent of the
// order in which the folder is listed.
std::vector<std::string> SheetNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& path : Resources::List(folder)) {
        std::string name = std::filesystem::path(path).filename().string();
        // Every sheet is a picture with its description; list each once.
        if (Resources::Resolve(folder + "/" + name, {".json"}) &&
            std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// One-shot effects end on an empty frame; on show they play round and round instead.
void LoopForShow(Animator* anim) {
    const SpriteSheet* sheet = anim ? anim->sheet() : nullptr;
    const AnimationClip* clip = sheet ? sheet->Find(anim->DefaultState()) : nullptr;
    if (!clip || clip->loop)
        return;
    // The sheet's clip is const, so a copy gets the loop flag and goes to this animator under the
    // same name.
    AnimationClip looping = *clip;
    looping.loop = true;
    anim->AddState(looping);
    anim->Play(looping.name, true);
}

} // namespace

// Returns the index of the new page. An empty title means the caller adds one later, as the
// character pages do because their last number is not known yet.
int GalleryScene::AddPage(const std::string& title) {
    int index = (int)_pages.size();
    Page p;
    p.title = title;
    // ShowPage uses this point as the camera position, which is why it carries a depth of -10.
    p.centre = {index * kPageSpacing, 0, -10};
    GameObject* group = gameObject()->scene()->CreateObject("Page " + std::to_string(index), _canvas.Get());
    group->AddComponent<RectTransform>()->Stretch();
    // Labels of all pages share the same screen area, so a group stays hidden until ShowPage turns
    // it on. The exhibits need no hiding, since the camera moves away from them.
    group->SetActive(false);
    p.labels.Reset(group);
    // The page must be in the list before its title is added, because Label reads the centre and
    // the group from _pages.
    _pages.push_back(p);
    if (!title.empty())
        Label(index, title, p.centre + Vec3{0, VIEW_HEIGHT / 2 - 3, 0}, kTitle);
    return index;
}

void GalleryScene::Label(int page, const std::string& text, Vec3 world, Color colour) {
    const Page& p = _pages[page];
    GameObject* go = gameObject()->scene()->CreateObject(text, p.labels.Get());
    auto* rt = go->AddComponent<RectTransform>();
    auto* canvas = _canvas->GetComponent<Canvas>();
    int sw = Screen::width(), sh = Screen::height();
    float scale = canvas->ScaleFactor(sw, sh);
    // World point -> screen pixels of the page's camera -> canvas units (y up).
    float ppu = (float)sh / VIEW_HEIGHT;
    // Relies on the camera showing VIEW_HEIGHT units from top to bottom, as ShowPage sets it. On a
    // 540 x 960 screen a unit is 3 pixels, so a point 30 units right of the centre lands at 30 * 3
    // + 270 = 360 pixels. A canvas scale of 2 makes that 180 canvas units.
    float sx = (world.x - p.centre.x) * ppu + sw / 2.f;
    float syUp = (world.y - p.centre.y) * ppu + sh / 2.f;
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 1.f};
    // Dividing by the scale cancels the canvas scaling: the text stays about 16 screen pixels
    // high, and the box is 60 world units wide.
    rt->sizeDelta = {60 * ppu / scale, 20 / scale};
    rt->anchoredPosition = {sx / scale, syUp / scale};
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = 16 / scale;
    t->alignment = TextAnchor::UpperCenter;
    t->wrap = false;
    t->color = colour;
    t->shadowColor = {0, 0, 0, 1};
}

void GalleryScene::Exhibit(const std::string& label, GameObject* go) {
    _exhibits.emplace_back(label, go);
}

// Shows each sheet as four villagers walking in the four directions. Cells fill from left to
// right, two to a row and eight rows to a page, and a wide sheet has a row to itself.
void GalleryScene::BuildCharacterPages(Scene& scene) {
    std::vector<std::string> names = SheetNames("Sprites/Characters");
    std::erase(names, "Shadow");
    const CharacterDirection dirs[] = {CharacterDirection::DOWN, CharacterDirection::UP,
                                       CharacterDirection::RIGHT, CharacterDirection::LEFT};
    constexpr int kRows = 8, kColumns = 2;
    constexpr float kRowHeight = (VIEW_HEIGHT - 24) / kRows, kColumnWidth = 88;
    CharacterBuildOptions plain;
    plain.onceEmotions = false;
    // Starting with the row past the last one makes the first sheet open the first page. With no
    // sheets at all, page stays -1 and titlePage does nothing.
    int row = kRows, column = 0, page = -1, first = 0;
    auto titlePage = [&](int last) {
        if (page >= 0)
            Label(page,
                  "Characters " + std::to_string(first) + "-" + std::to_string(last) +
                      ": walk down/up/right/left",
                  _pages[page].centre + Vec3{0, VIEW_HEIGHT / 2 - 3, 0}, kTitle);
    };
    for (size_t i = 0; i < names.size(); ++i) {
        auto sheet = SpriteSheet::Load(std::string(CharacterBuilder::CHARACTER_SHEETS) + names[i]);
        // Space for one figure: the frame width plus 2, at least 20. A frame 24 units wide needs
        // 26, and four of those make 104, more than the 88 of a column, so the sheet counts as
        // wide.
        float figure = std::max(20.f, sheet ? sheet->frameWidth / sheet->pixelsPerUnit + 2 : 20.f);
        // A wide animal takes a whole row.
        bool wide = 4 * figure > kColumnWidth;
        // A wide sheet that would begin in the second column moves down a row first, leaving the
        // rest of the current row empty. This may push the row past the end, so it comes before
        // the page test.
        if (column > 0 && wide) {
            column = 0;
            ++row;
        }
        if (row >= kRows) {
            // The finished page gets its title now that its last number is known. If sixteen
            // narrow sheets filled it, i is 16: the title says 1-16 and the next page begins at
            // 17.
            titlePage((int)i);
            page = AddPage("");
            first = (int)i + 1;
            row = 0;
            column = 0;
        }
        float width = wide ? 4 * figure : 4 * 20.f;
        // Left end of the cell's base line. With a view of 180 x 320 and rows of 37, the first
        // cell is at x -86 and y 121 from the page centre, and the second column starts at x 6.
        Vec3 cell = _pages[page].centre + Vec3{-kViewWidth / 2 + 4 + column * (kColumnWidth + 4),
                                               VIEW_HEIGHT / 2 - 2 - (row + 1) * kRowHeight, 0};
        for (int d = 0; d < 4; ++d) {
            std::string label = names[i] + " " + Npc::AnimationName(dirs[d], Character::Status::WALK);
            Vec3 at = cell + Vec3{figure / 2 + d * figure + 2, 0, 0};
            Npc* npc = CharacterBuilder::Create<Npc>(scene, label, names[i], at, gameObject(), plain);
            npc->ChangeDirection(dirs[d]);
            npc->ChangeStatus(Character::Status::WALK);
            Exhibit(label, npc->gameObject());
        }
        Label(page, names[i], cell + Vec3{width / 2 + 2, -3, 0}, kLabel);
        if (wide || ++column == kColumns) {
            column = 0;
            ++row;
        }
    }
    // The last page is still without a title when the loop ends.
    titlePage((int)names.size());
}

void GalleryScene::BuildBalloonPage(Scene& scene) {
    int page = AddPage("Balloons: one-shot (top), looping (bottom)");
    Vec3 c = _pages[page].centre;
    constexpr int kColumns = 4;
    constexpr float kCellW = 44, kCellH = 62;
    CharacterBuildOptions withRoop;
    withRoop.roopEmotions = true;
    // One running index covers both kinds, one-shot types first. _balloonFigures keeps this order,
    // and Start and ReplayOneShots turn a position in it back into a type.
    for (int i = 0; i < OnceEmotions::TYPE_COUNT + RoopEmotions::TYPE_COUNT; ++i) {
        bool once = i < OnceEmotions::TYPE_COUNT;
        int row = i / kColumns, column = i % kColumns;
        // Four columns of 44 units: on the 180 unit view the figures stand at x -66, -22, 22 and
        // 66 from the centre.
        Vec3 at = c + Vec3{-kViewWidth / 2 + kCellW / 2 + 2 + column * kCellW,
                           VIEW_HEIGHT / 2 - 60 - row * kCellH, 0};
        std::string type = once ? OnceEmotions::TypeName((OnceEmotions::Type)i)
                                : RoopEmotions::TypeName((RoopEmotions::Type)(i - OnceEmotions::TYPE_COUNT));
        Npc* npc = CharacterBuilder::Create<Npc>(scene, "Balloon " + type, "Hero", at, gameObject(),
                                                 once ? CharacterBuildOptions{} : withRoop);
        npc->ChangeDirection(CharacterDirection::DOWN);
        npc->ChangeStatus(Character::Status::IDLE);
        _balloonFigures.emplace_back(npc);
        Label(page, (once ? "" : "Roop ") + type, at + Vec3{0, -3, 0}, kLabel);
        GameObject* balloon = nullptr;
        if (once) {
            balloon = npc->OnceEmotions()->Balloon((OnceEmotions::Type)i);
        } else if (GameObject* set = npc->gameObject()->FindChild("RoopEmotions")) {
            // Works by position, so it depends on AddRoopEmotions creating its children in enum
            // order.
            balloon = set->transform().children()[i - OnceEmotions::TYPE_COUNT]->gameObject();
        }
        Exhibit("Balloon " + type, balloon);
    }
}

// Small effects share pages of 21 cells, while one with a frame side above 40 pixels gets a page
// of its own.
void GalleryScene::BuildEffectPages(Scene& scene) {
    std::vector<std::string> names = SheetNames("Sprites/Effects");
    std::vector<std::string> small, big;
    for (auto& n : names) {
        auto sheet = SpriteSheet::Load(std::string(CharacterBuilder::EFFECT_SHEETS) + n);
        // Sheets that do not load are dropped here; the two loops below use the sheets of the
        // remaining names without testing them.
        if (!sheet)
            continue;
        (sheet->frameWidth > 40 || sheet->frameHeight > 40 ? big : small).push_back(n);
    }
    constexpr int kColumns = 3, kRows = 7;
    constexpr float kCellW = 59, kCellH = 44;
    for (size_t i = 0; i < small.size(); ++i) {
        // Slot 0 comes round every 21 effects and opens a new page, so the page in use is the last
        // one in the list.
        int slot = (int)i % (kColumns * kRows);
        if (slot == 0)
            AddPage("Effects");
        int page = (int)_pages.size() - 1;
        int row = slot / kColumns, column = slot % kColumns;
        // Each frame box stands on its cell's base line whatever its pivot, so a tall effect never
        // reaches into the label of the row above.
        Vec3 base = _pages[page].centre + Vec3{-kViewWidth / 2 + kCellW / 2 + 2 + column * kCellW,
                                               VIEW_HEIGHT / 2 - 44 - row * kCellH, 0};
        auto sheet = SpriteSheet::Load(std::string(CharacterBuilder::EFFECT_SHEETS) + small[i]);
        float ppu = sheet->pixelsPerUnit;
        // The pivot is counted in pixels from the top left of the frame. For a 32 x 32 frame with
        // its pivot at (16, 16) and 1 pixel per unit, the object goes 16 units above the base
        // line, which puts the frame's lower edge on it.
        Vec3 at = base + Vec3{(sheet->pivot.x - sheet->frameWidth / 2.f) / ppu,
                              (sheet->frameHeight - sheet->pivot.y) / ppu, 0};
        GameObject* fx = CharacterBuilder::CreateAnimated(
            scene, small[i], std::string(CharacterBuilder::EFFECT_SHEETS) + small[i], at, gameObject(),
            "Effect");
        LoopForShow(fx->GetComponent<Animator>());
        Exhibit(small[i], fx);
        Label(page, small[i], base + Vec3{0, -1, 0}, kLabel);
    }
    for (auto& n : big) {
        int page = AddPage("Effect: " + n);
        auto sheet = SpriteSheet::Load(std::string(CharacterBuilder::EFFECT_SHEETS) + n);
        // Centred on the page whatever its pivot.
        Vec3 at = _pages[page].centre + Vec3{sheet->pivot.x - sheet->frameWidth / 2.f,
                                             sheet->frameHeight / 2.f - sheet->pivot.y, 0};
        GameObject* fx = CharacterBuilder::CreateAnimated(
            scene, n, std::string(CharacterBuilder::EFFECT_SHEETS) + n, at, gameObject(), "Effect");
        LoopForShow(fx->GetComponent<Animator>());
        Exhibit(n, fx);
        Label(page, n, _pages[page].centre + Vec3{0, -sheet->frameHeight / 2.f - 6, 0}, kLabel);
    }
}

void GalleryScene::Build(Scene& scene) {
    GameObject* canvasGo = scene.CreateObject("Gallery Canvas");
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->sortOrder = 10;
    canvasGo->AddComponent<RectTransform>()->Stretch();
    // Must be set before the pages are built: AddPage hangs the label groups on this canvas and
    // Label asks it for the scale.
    _canvas.Reset(canvasGo);
    BuildCharacterPages(scene);
    BuildBalloonPage(scene);
    BuildEffectPages(scene);
}

void GalleryScene::ShowPage(int index) {
    if (_pages.empty())
        return;
    // Wraps in both directions: with 10 pages, 10 becomes 0 and -1 becomes 9. The test for an
    // empty list above also keeps this from dividing by zero.
    index = ((index % PageCount()) + PageCount()) % PageCount();
    if (_current >= 0 && _pages[_current].labels)
        _pages[_current].labels->SetActive(false);
    _current = index;
    // Lets a screenshot run know how many pages there are and when each one is up.
    Trace::Event("gallery_page", {{"index", index}, {"count", PageCount()}});
    if (GameObject* g = _pages[index].labels.Get())
        g->SetActive(true);
    if (Camera* cam = _camera.Get()) {
        cam->orthographicSize = VIEW_HEIGHT / 2;
        cam->transform().SetPosition(_pages[index].centre);
    }
}

void GalleryScene::Start() {
    _camera.Reset(Camera::main());
    if (!_camera) {
        GameObject* go = gameObject()->scene()->CreateObject("Gallery Camera");
        _camera.Reset(go->AddComponent<Camera>());
        _ownCamera = true;
    }
    // Size and position are saved before ShowPage changes them, so that OnDestroy can put them
    // back.
    _oldCameraSize = _camera->orthographicSize;
    _oldCameraPosition = _camera->transform().position();
    _camera->background = {0.18f, 0.2f, 0.26f, 1};
    ShowPage(0);
    // Boot covers the screen and only a stage uncovers it; opened with --scene the gallery does it.
    if (auto* transition = TransitionManager::InstanceOrNull())
        transition->FadeOut(0.f);
    // The one-shot balloons pop up again and again; the looping ones stay up.
    for (auto& f : _balloonFigures)
        if (Npc* npc = f.Get())
            if (GameObject* set = npc->gameObject()->FindChild("RoopEmotions")) {
                auto* roop = set->GetComponent<RoopEmotions>();
                roop->Initialize();
                // The figure's place in the list minus the number of one-shot types gives the
                // looping type. Only figures built with looping balloons have the child tested
                // above, so the result does not go below 0.
                int i = (int)(&f - &_balloonFigures[0]) - OnceEmotions::TYPE_COUNT;
                roop->Show((RoopEmotions::Type)i);
            }
    StartCoroutine(TurnPages());
    StartCoroutine(ReplayOneShots());
}

// Page 0 is already up from Start, so the wait comes first. ShowPage wraps the number after the
// last page back to 0.
Routine GalleryScene::TurnPages() {
    while (true) {
        co_await Wait(PAGE_SECONDS);
        ShowPage(_current + 1);
    }
}

Routine GalleryScene::ReplayOneShots() {
    while (true) {
        // Stops after the one-shot types, since the figures behind them carry looping balloons.
        // The replay goes on whichever page is in view.
        for (size_t i = 0; i < _balloonFigures.size() && i < (size_t)OnceEmotions::TYPE_COUNT; ++i)
            if (Npc* npc = _balloonFigures[i].Get())
                npc->OnceEmotions()->Show((OnceEmotions::Type)i);
        co_await Wait(1.5f);
    }
}

// A camera the gallery created itself is not restored.
void GalleryScene::OnDestroy() {
    // The main camera belongs to the Master scene: leave it as it was found.
    if (Camera* cam = _camera.Get(); cam && !_ownCamera) {
        cam->orthographicSize = _oldCameraSize;
        cam->transform().SetPosition(_oldCameraPosition);
    }
}

// Build needs the component to be on its object already, because the pages reach the scene through
// it and the exhibits become children of the root.
void BuildGalleryScene(Scene& scene) {
    GameObject* root = scene.CreateObject("Gallery");
    auto* gallery = root->AddComponent<GalleryScene>();
    gallery->Build(scene);
    scene.background = {0.18f, 0.2f, 0.26f, 1};
    scene.hasBackground = true;
}

// Makes the gallery available by name: the scene manager gets the function that builds it in code.
void RegisterGalleryScene(SceneManager& scenes) {
    scenes.RegisterBuilder(GalleryScene::SCENE_NAME, BuildGalleryScene);
}

} // namespace qh
