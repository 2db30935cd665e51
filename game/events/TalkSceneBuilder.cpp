/*
 * Builds the talk scene as a tree of objects in code: a manager object, a canvas with the say
 * dialog and the menu dialog on it, and an event manager object. Build creates the say dialog
 * first because the menu dialog keeps a pointer to it, then hands both to TalkManager and switches
 * them off. The dialog builders create their objects through the small Rect, Panel and Label
 * helpers and connect the components by plain pointers.
 */
#include "game/events/TalkSceneBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/events/EventManager.h"
#include "game/events/MenuDialogExtension.h"
#include "game/events/SayDialogExtension.h"
#include "game/events/TalkManager.h"
#include "game/events/TextWriter.h"
#include "game/events/WriterAudioExtension.h"

namespace qh {
namespace {

// The fourth number is the alpha, so the fills let a little of the scene through, and the frame a
// little more.
const Color kPanel{0.04f, 0.05f, 0.16f, 0.94f};
const Color kFrame{1.f, 1.f, 1.f, 0.85f};
const Color kNameBox{0.10f, 0.12f, 0.30f, 0.96f};
const Color kOption{0.06f, 0.08f, 0.22f, 0.94f};

// Adds the RectTransform itself, so it is meant for an object that has none yet.
RectTransform* Rect(GameObject* go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

// Returns the image so that the caller can go on with it: the say dialog turns off its touch
// catching, the menu uses it as the button's graphic.
Image* Panel(GameObject* go, Color color) {
    auto* img = go->AddComponent<Image>();
    img->color = color;
    img->outlineColor = kFrame;
    img->outlineWidth = 4;
    return img;
}

// The anchors span the parent, so a size of minus twice the inset leaves the inset free on each
// side: {16, 8} gives {-32, -16}, which is 16 units left and right and 8 above and below.
Text* Label(Scene& s, GameObject* parent, const char* name, float fontSize, TextAnchor align, Vec2 inset) {
    GameObject* go = s.CreateObject(name, parent);
    Rect(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-inset.x * 2, -inset.y * 2});
    auto* t = go->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = Color::White();
    t->lineSpacing = 1.25f;
    return t;
}

// Returns the dialog component and passes the window object out through panelOut, which must not
// be null since it is written without a check.
SayDialogExtension* BuildSayDialog(Scene& s, GameObject* canvas, GameObject** panelOut) {
    GameObject* dialog = s.CreateObject("SayDialog", canvas);
    dialog->AddComponent<RectTransform>()->Stretch();
    dialog->AddComponent<CanvasGroup>();

    // A tap anywhere answers the line.
    GameObject* clickArea = s.CreateObject("ClickArea", dialog);
    // The area covers the whole dialog and is created ahead of the window, which makes it the
    // earlier sibling.
    clickArea->AddComponent<RectTransform>()->Stretch();
    clickArea->AddComponent<Image>()->color = Color::Clear();
    auto* click = clickArea->AddComponent<Button>();
    // The dialogue reads its own keys for the next line.
    click->navigable = false;

    // The window is only drawn: a tap on it goes through to the area under it.
    GameObject* panel = s.CreateObject("Panel", dialog);
    // A strip along the bottom edge: as wide as the dialog less 48, so 24 free on either side, 400
    // high and lifted by 5.
    Rect(panel, {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-48, 400});
    Panel(panel, kPanel)->raycastTarget = false;

    GameObject* nameBox = s.CreateObject("NameText", panel);
    // The box's lower left corner is pinned to the window's upper left one, 16 to the right and 4
    // down, so it stands on the window and overlaps its edge by 4.
    Rect(nameBox, {0, 1}, {0, 1}, {0, 0}, {16, -4}, {400, 96});
    Panel(nameBox, kNameBox)->raycastTarget = false;
    Text* name = Label(s, nameBox, "Name", 48, TextAnchor::MiddleCenter, {16, 8});

    Text* story = Label(s, panel, "StoryText", 48, TextAnchor::UpperLeft, {48, 44});

    GameObject* mark = s.CreateObject("ContinueMark", panel);
    // Pinned to the window's lower right corner, 32 inwards and 20 up.
    Rect(mark, {1, 0}, {1, 0}, {1, 0}, {-32, 20}, {60, 60});
    Text* arrow = mark->AddComponent<Text>();
    arrow->text = "▼";
    arrow->fontSize = 40;
    arrow->alignment = TextAnchor::MiddleCenter;

    // The source has to be on the dialog before the GetComponent below looks for it.
    dialog->AddComponent<AudioSource>();
    auto* audio = dialog->AddComponent<WriterAudioExtension>();
    audio->targetAudioSource = dialog->GetComponent<AudioSource>();
    auto* writer = dialog->AddComponent<TextWriter>();
    // The writer fills the same label that the say dialog gets as its story text, so both work on
    // one Text.
    writer->targetText = story;
    writer->writerAudio = audio;

    auto* say = dialog->AddComponent<SayDialogExtension>();
    // The name's box and the label inside it are handed over separately.
    say->_nameTextObject = nameBox;
    say->_nameText = name;
    say->_storyText = story;
    say->_writer = writer;
    say->_continueMark = mark;
    say->_clickArea = click;
    *panelOut = panel;
    return say;
}

// The say dialog must exist already, as its pointer is stored in the menu component.
MenuDialogExtension* BuildMenuDialog(Scene& s, GameObject* canvas, SayDialogExtension* say) {
    GameObject* dialog = s.CreateObject("MenuDialog", canvas);
    dialog->AddComponent<RectTransform>()->Stretch();
    dialog->AddComponent<CanvasGroup>();
    GameObject* list = s.CreateObject("Options", dialog);
    // Room for the full set of buttons: six of 124 with five gaps of 28 take 744 + 140 = 884 of
    // the 900 units. More buttons or taller ones need a larger list.
    Rect(list, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 180}, {960, 900});
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 28;
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->controlChildWidth = true;
    // A fixed set of buttons is made up front, named Option0 to Option5.
    for (int i = 0; i < TalkSceneBuilder::OPTION_BUTTONS; ++i) {
        GameObject* option = s.CreateObject("Option" + std::to_string(i), list);
        Rect(option, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {960, 124});
        Image* bg = Panel(option, kOption);
        auto* button = option->AddComponent<Button>();
        button->SetTargetGraphic(bg);
        Label(s, option, "Text", 48, TextAnchor::MiddleCenter, {24, 8});
    }
    auto* menu = dialog->AddComponent<MenuDialogExtension>();
    menu->_sayDialog = say;
    return menu;
}

} // namespace

void TalkSceneBuilder::Build(Scene& s) {
    GameObject* managerObj = s.CreateObject("TalkManager");
    auto* talk = managerObj->AddComponent<TalkManager>();

    GameObject* canvasObj = s.CreateObject("SayDialogCanvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->sortOrder = CANVAS_ORDER;
    canvasObj->AddComponent<RectTransform>()->Stretch();

    GameObject* panel = nullptr;
    SayDialogExtension* say = BuildSayDialog(s, canvasObj, &panel);
    MenuDialogExtension* menu = BuildMenuDialog(s, canvasObj, say);
    // The field takes the canvas component itself, despite its name.
    talk->_sayDialogCanvasScaler = canvas;
    talk->_sayDialogPanel = panel;
    talk->_sayDialog = say;
    talk->_menuDialog = menu;
    // Both dialogs are switched off only after their components are wired and TalkManager holds
    // them, so they start hidden but complete.
    say->gameObject()->SetActive(false);
    menu->gameObject()->SetActive(false);

    GameObject* eventsObj = s.CreateObject("EventManager");
    // One input dispatcher for the whole interface: the interface scene's, when it brought one.
    auto* scenes = SceneManager::Current();
    // With no scene manager to ask, a dispatcher is created as well. It becomes a child of the
    // event manager object and is in place before the EventManager component is added.
    if (!scenes || !scenes->FindObjectOfType<EventSystem>())
        s.CreateObject(EventManager::EVENT_SYSTEM, eventsObj)->AddComponent<EventSystem>();
    eventsObj->AddComponent<EventManager>();
}

} // namespace qh
