/*
 * Checks small UI components on canvases built by hand, without booting the game. The layout ones
 * act when they are added or enabled, so the tests switch objects off and on to trigger them; the
 * graphic ones are checked through the mesh that BuildMesh fills or the taps they catch. The last
 * test builds such components from JSON, which works only after they have been registered by name.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UiTestSupport.h"
#include "game/ui/GradationController.h"
#include "game/ui/InvisibleGraphic.h"
#include "game/ui/SafeArea.h"
#include "game/ui/SafeAreaPanel.h"
#include "game/ui/UISceneBuilder.h"

namespace qh {
namespace {

using testing::UiFixture;

class SafeAreaPanelTest : public UiFixture {
protected:
    // The safe area is held by Screen and not by the fixture, so it would carry over into later
    // tests if it were not cleared.
    void TearDown() override {
        Screen::SetSafeArea(std::nullopt);
        UiFixture::TearDown();
    }
};

TEST_F(SafeAreaPanelTest, FitsTheRectangleToTheSafeAreaWhenEnabled) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* go = MakeRect("SafeAreaPanel", canvas, 10, 10, 300, 300);
    // Kept inactive while the component is added, so that it is first enabled with its rectangle
    // and the safe area already in place.
    go->SetActive(false);
    auto* panel = go->AddComponent<SafeAreaPanel>();
    panel->m_rectTransform.Reset(go->GetComponent<RectTransform>());
    // A notch of 60 px at the top and a 40 px home bar at the bottom (y from the bottom edge).
    Screen::SetSafeArea(Rect{0, 40, 540, 860});
    go->SetActive(true);
    auto* rt = go->GetComponent<RectTransform>();
    // The screen is 960 high: the area starts at 40 and ends at 40 + 860 = 900, and these become
    // the anchors as fractions. Offset and size go to zero, so the anchors alone define the
    // rectangle.
    EXPECT_EQ(rt->anchorMin, (Vec2{0, 40 / 960.f}));
    EXPECT_EQ(rt->anchorMax, (Vec2{1, 900 / 960.f}));
    EXPECT_EQ(rt->anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(rt->sizeDelta, (Vec2{0, 0}));

    // The same area again changes nothing, even a rectangle moved since.
    rt->anchoredPosition = {5, 5};
    // Enabling again is what makes the panel look at the safe area.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(rt->anchoredPosition, (Vec2{5, 5}));
    // A new area is applied.
    Screen::SetSafeArea(std::nullopt);
    go->SetActive(false);
    go->SetActive(true);
    // No safe area means the whole screen.
    EXPECT_EQ(rt->anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(rt->anchoredPosition, (Vec2{0, 0}));
}

TEST_F(SafeAreaPanelTest, WithoutItsRectangleNothingHappens) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* go = MakeRect("Panel", canvas, 10, 10, 300, 300);
    auto* panel = go->AddComponent<SafeAreaPanel>();
    Screen::SetSafeArea(Rect{0, 40, 540, 860});
    // The component has not been given a rectangle yet, so the call has to leave the object's
    // anchors alone.
    panel->ApplySafeArea();
    EXPECT_EQ(go->GetComponent<RectTransform>()->anchorMin, (Vec2{0, 0}));
    panel->Reset(); // takes its own rectangle
    // The area is the one asked for in vain above, and it must still be applied now that there is
    // a rectangle to fit.
    EXPECT_EQ(go->GetComponent<RectTransform>()->anchorMin, (Vec2{0, 40 / 960.f}));
}

TEST_F(UiFixture, SafeAreaMakesItsGroupOpaque) {
    GameObject* go = MakeCanvas("Screen", 0);
    go->AddComponent<CanvasGroup>()->alpha = 0.f;
    go->AddComponent<SafeArea>();
    // Checked without running a frame: adding the component is enough.
    EXPECT_FLOAT_EQ(go->GetComponent<CanvasGroup>()->alpha, 1.f);
}

TEST_F(UiFixture, GradationColoursTheTopAndBottomOfEveryQuad) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* go = MakeRect("Bar", canvas, 0, 0, 400, 100);
    auto* img = go->AddComponent<Image>();
    img->outlineColor = Color::White();
    img->outlineWidth = 4; // five quads: the fill and four frame pieces
    auto* g = go->AddComponent<GradationController>();
    g->colorTop = {1, 0, 0, 1};
    g->colorBottom = {0, 0, 1, 1};
    UIMesh mesh;
    img->BuildMesh(mesh, W, H);
    // Five quads of two triangles each, 5 * 6 = 30 vertices with no sharing.
    ASSERT_EQ(mesh.vertices.size(), 30u);
    for (size_t q = 0; q < 5; ++q)
        for (int i = 0; i < 6; ++i) {
            // Vertices 0, 1 and 5 of a quad lie on its top edge, 2, 3 and 4 on its bottom edge.
            // Each frame piece gets the full gradient by itself.
            bool top = i == 0 || i == 1 || i == 5;
            EXPECT_EQ(mesh.vertices[q * 6 + i].color, top ? g->colorTop : g->colorBottom) << q << "/" << i;
        }
    // Still faded by its canvas group; off, the plain colours come back.
    canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // The same mesh is filled again, so BuildMesh has to start it afresh; if it appended, vertex 0
    // would still have an alpha of 1.
    img->BuildMesh(mesh, W, H);
    EXPECT_FLOAT_EQ(mesh.vertices[0].color.a, 0.5f);
    g->SetEnabled(false);
    img->BuildMesh(mesh, W, H);
    EXPECT_EQ(mesh.vertices[0].color, (Color{1, 1, 1, 0.5f}));
}

TEST_F(UiFixture, InvisibleGraphicCatchesTouchesAndDrawsNothing) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* go = MakeRect("HitArea", canvas, 100, 100, 400, 200);
    auto* hit = go->AddComponent<InvisibleGraphic>();
    int clicks = 0;
    go->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The middle of the area: 100 + 400 / 2 across and 100 + 200 / 2 down.
    Tap(Px(300, 200));
    EXPECT_EQ(clicks, 1);
    UIMesh mesh;
    hit->BuildMesh(mesh, W, H);
    EXPECT_TRUE(mesh.Empty());
}

TEST_F(UiFixture, GameComponentsLoadFromLayouts) {
    // Has to come before the parsing, which looks up the game's components by the names used as
    // keys.
    UISceneBuilder::RegisterComponents();
    auto layout = UILayout::FromJson(UILayout::Json::parse(R"({"objects": [
      {"name": "C", "Canvas": {}, "children": [
        {"name": "Safe", "SafeAreaPanel": {}},
        {"name": "Bar", "Image": {}, "GradationController": {"top": "#FF0000", "bottom": "#0000FF"}},
        {"name": "Hit", "InvisibleGraphic": {"raycastTarget": false}},
        {"name": "Gold", "GoldController": {}}]}]})"),
                                     *scene);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(layout->errors().empty()) << layout->errors().front();
    // The JSON gives no rectangle, so the panel must have found its own while loading.
    EXPECT_TRUE(layout->Find("C/Safe")->GetComponent<SafeAreaPanel>()->m_rectTransform);
    EXPECT_EQ(layout->Find("C/Bar")->GetComponent<GradationController>()->colorTop, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(layout->Find("C/Hit")->GetComponent<InvisibleGraphic>()->raycastTarget);
}

} // namespace
} // namespace qh
