/*
 * Builds UI object trees from JSON written inside each test, then looks objects up by path and
 * checks their components. Styles, prefabs and objects are read from one document, and references
 * between objects are given as paths. Mistakes in a layout are collected in a list of errors while
 * the rest is still built, so tests of good input check that the list is empty before going on.
 * The last test adds a component type of its own, which has to be registered before the layout
 * that uses it is built.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace qh {
namespace {

using testing::UiFixture;
using Json = UILayout::Json;

class UILayoutTest : public UiFixture {
protected:
    using UiFixture::Build;
    // Declaring this overload would hide the ones in UiFixture, which is why they are brought in
    // by the using line above. The objects go into the fixture's scene.
    std::unique_ptr<UILayout> Build(const char* json) {
        return UILayout::FromJson(Json::parse(json), *scene);
    }
};

TEST_F(UILayoutTest, BuildsTheTreeWithRectanglesAndComponents) {
    auto layout = Build(R"({
      "styles": {
        "panel": {"Image": {"color": "#102030", "outline": "#F0E0C0"}},
        "label": {"Text": {"size": 38, "color": "#FFFFFF", "align": "MiddleCenter"}}
      },
      "objects": [
        {"name": "MenuCanvas", "Canvas": {"sortOrder": 20}, "CanvasGroup": {"alpha": 0.5},
         "children": [
           {"name": "MenuPanel", "active": false, "style": "panel",
            "rect": {"anchor": "top-stretch", "pos": [0, -100], "size": [-80, 600]},
            "children": [
              {"name": "Title", "style": "label", "Text": {"text": "メニュー", "align": "UpperLeft"},
               "rect": {"anchor": "top", "size": [400, 80]}}
            ]}
         ]}
      ]})");
    ASSERT_TRUE(layout);
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(layout->errors().empty()) << layout->errors().front();
    GameObject* canvas = layout->Find("MenuCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetComponent<Canvas>()->sortOrder, 20);
    EXPECT_FLOAT_EQ(canvas->GetComponent<CanvasGroup>()->alpha, 0.5f);

    // Paths work with or without the leading slash, and a bare name works for the canvas. The
    // panel is found although it is inactive.
    GameObject* panel = layout->Find("/MenuCanvas/MenuPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    auto* rt = panel->GetComponent<RectTransform>();
    // "top-stretch" spans the parent's width (x from 0 to 1) and holds to its top edge (y is 1 in
    // both anchors). With the pivot at the top as well and y growing upwards, a position of -100
    // lies below that edge.
    EXPECT_EQ(rt->anchorMin, (Vec2{0, 1}));
    EXPECT_EQ(rt->anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(rt->pivot, (Vec2{0.5f, 1}));
    EXPECT_EQ(rt->anchoredPosition, (Vec2{0, -100}));
    auto* img = panel->GetComponent<Image>();
    ASSERT_NE(img, nullptr);
    // The last pair of digits in #102030 is blue: 0x30 is 48, and 48 / 255 is about 0.19.
    EXPECT_FLOAT_EQ(img->color.b, 0x30 / 255.f);
    // The layout gives only an outline colour, and that alone must result in a visible width.
    EXPECT_GT(img->outlineWidth, 0.f);

    auto* title = layout->Find("MenuCanvas/MenuPanel/Title")->GetComponent<Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "メニュー");
    // The size comes from the style while text and alignment come from the object: the two are
    // merged property by property, and an object's Text block does not replace the whole style.
    EXPECT_FLOAT_EQ(title->fontSize, 38);
    EXPECT_EQ(title->alignment, TextAnchor::UpperLeft) << "the object's own value wins over its style";
    EXPECT_EQ(layout->Find("MenuCanvas")->GetComponent<RectTransform>()->anchorMax, (Vec2{1, 1}))
        << "no rect means stretched over the parent";
}

TEST_F(UILayoutTest, ResolvesReferencesToLaterAndRelativeObjects) {
    // Toggle A names its group from the root and B names it relative to itself. "Check" and "Fill"
    // are children listed after the component that refers to them.
    auto layout = Build(R"({"objects": [
      {"name": "C", "Canvas": {}, "children": [
        {"name": "Group", "ToggleGroup": {}},
        {"name": "A", "Image": {}, "Toggle": {"isOn": true, "group": "/C/Group", "graphic": "Check"},
         "children": [{"name": "Check", "Image": {}}]},
        {"name": "B", "Image": {}, "Toggle": {"isOn": true, "group": "../Group", "graphic": "Check"},
         "children": [{"name": "Check", "Image": {}}]},
        {"name": "Volume", "Image": {}, "Slider": {"min": 0, "max": 1, "value": 0.7, "fill": "Fill", "interactable": false},
         "children": [{"name": "Fill", "Image": {}}]}
      ]}]})");
    ASSERT_TRUE(layout->errors().empty()) << layout->errors().front();
    auto* group = layout->Find("C/Group")->GetComponent<ToggleGroup>();
    auto* a = layout->Find("C/A")->GetComponent<Toggle>();
    auto* b = layout->Find("C/B")->GetComponent<Toggle>();
    EXPECT_EQ(group->Toggles().size(), 2u);
    // Both toggles ask to be on, but they share a group, so B turning on switches A off.
    EXPECT_FALSE(a->isOn()) << "the later toggle of a group wins";
    EXPECT_TRUE(b->isOn());
    // The graphic follows the toggle's state, so switching A off also hides its check mark.
    EXPECT_FALSE(a->graphic()->enabled());
    auto* slider = layout->Find("C/Volume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);
    EXPECT_FALSE(slider->interactable());
    // The fill is sized through its right anchor, set to the value's share of the range: (0.7 - 0)
    // / (1 - 0) = 0.7. Being non-interactable does not keep the slider from taking its starting
    // value.
    EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax.x, 0.7f);
}

TEST_F(UILayoutTest, ReportsMistakesAndBuildsTheRest) {
    auto layout = Build(R"({"objects": [
      {"name": "C", "Canvas": {}, "Imag": {}, "children": [
        {"name": "X", "Image": {"colour": "#FFFFFF", "color": "red"}},
        {"name": "Y", "Toggle": {"group": "Nowhere"}, "rect": {"anchor": "middle"}},
        {"Text": {}}
      ]}]})");
    ASSERT_TRUE(layout);
    // All messages are joined into one string, so the checks depend neither on their order nor on
    // how many there are.
    std::string all;
    for (auto& e : layout->errors())
        all += e + "\n";
    EXPECT_NE(all.find("unknown component 'Imag'"), std::string::npos) << all;
    // This and the next message come from the same Image block: one bad property does not stop the
    // others from being read.
    EXPECT_NE(all.find("unknown property 'colour'"), std::string::npos) << all;
    EXPECT_NE(all.find("'color' is not a colour"), std::string::npos) << all;
    EXPECT_NE(all.find("'group': no suitable object at 'Nowhere'"), std::string::npos) << all;
    EXPECT_NE(all.find("unknown anchor 'middle'"), std::string::npos) << all;
    EXPECT_NE(all.find("without a name"), std::string::npos) << all;
    // X is still there despite its two bad properties.
    EXPECT_NE(layout->Find("C/X"), nullptr);
}

TEST_F(UILayoutTest, PrefabsMakeFreshCopies) {
    auto layout = Build(R"({
      "styles": {"row": {"Image": {"color": "#203040"}}},
      "prefabs": {"ItemNode": {"name": "ItemNode", "style": "row", "rect": {"size": [0, 100]},
                               "children": [{"name": "NameText", "Text": {"text": "?"}}]}},
      "objects": [{"name": "C", "Canvas": {}, "children": [
        {"name": "List", "VerticalLayoutGroup": {"spacing": 4}}]}]})");
    ASSERT_TRUE(layout->errors().empty()) << layout->errors().front();
    UIPrefab row = layout->Prefab("ItemNode");
    ASSERT_TRUE(row);
    // An unknown name gives a prefab that tests false instead of failing.
    EXPECT_FALSE(layout->Prefab("Other"));
    GameObject* list = layout->Find("C/List");
    GameObject* r1 = row.Instantiate(list);
    GameObject* r2 = row.Instantiate(list);
    ASSERT_TRUE(r1 && r2);
    EXPECT_NE(r1, r2);
    // Writing to one copy must leave the other with the "?" from the template.
    r1->FindChild("NameText")->GetComponent<Text>()->text = "宿のカギ";
    EXPECT_EQ(r2->FindChild("NameText")->GetComponent<Text>()->text, "?");
    EXPECT_TRUE(r1->GetComponent<Image>()->hasAwoken()) << "made in a running scene";
    list->GetComponent<VerticalLayoutGroup>()->SetLayout();
    // The first row takes 100 and the spacing 4, so the second starts 104 below the top; y grows
    // upwards, hence the minus.
    EXPECT_FLOAT_EQ(r2->GetComponent<RectTransform>()->anchoredPosition.y, -104);
}

TEST_F(UILayoutTest, GameComponentsCanBeRegistered) {
    struct Marker : Component {
        int value = 0;
    };
    // Registration is a static call, not tied to one layout, and must come before the Build that
    // uses the name.
    UILayout::RegisterComponent("TestMarker", [](GameObject& go, LayoutProps& p, UILayout::Context&) {
        // The 7 in the layout differs from the 0 used both here and in Marker, so finding it
        // proves the property was read.
        go.AddComponent<Marker>()->value = p.Int("value", 0);
    });
    auto layout = Build(R"({"objects": [{"name": "M", "TestMarker": {"value": 7}}]})");
    EXPECT_TRUE(layout->errors().empty());
    EXPECT_EQ(layout->Find("M")->GetComponent<Marker>()->value, 7);
}

} // namespace
} // namespace qh
