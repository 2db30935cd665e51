// The eight-way pad: which segment lights for which direction, and when it goes dark again.
#include "game/input/VirtualPad.h"

#include "engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qh::testing {
namespace {

using P = VirtualPad::Position;

TEST(VirtualPadSegments, ByWholeDegree) {
    struct Case {
        int deg;
        P segment;
    };
    const Case cases[] = {
        {0, P::RIGHT},        {22, P::RIGHT},       {23, P::UP_RIGHT},   {67, P::UP_RIGHT}, {68, P::UP},
        {90, P::UP},          {112, P::UP},         {113, P::UP_LEFT},   {157, P::UP_LEFT}, {158, P::LEFT},
        {202, P::LEFT},       {203, P::DOWN_LEFT},  {247, P::DOWN_LEFT}, {248, P::DOWN},    {292, P::DOWN},
        {293, P::DOWN_RIGHT}, {337, P::DOWN_RIGHT}, {338, P::RIGHT},     {359, P::RIGHT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualPad::SegmentForAngle(c.deg), c.segment) << c.deg << " degrees";
}

// Fixes the order of the two steps: the angle loses its fraction first, and the segment is chosen
// from what is left. 22.9 becomes 22 and stays RIGHT, though rounding to nearest would give 23 and
// UP_RIGHT.
TEST(VirtualPadSegments, AnglesAreRoundedDownBeforeChoosing) {
    auto dir = [](double deg) {
        double r = deg * M_PI / 180.0;
        return Vec2{(float)std::cos(r), (float)std::sin(r)};
    };
    struct Case {
        double deg;
        int whole;
        P segment;
    };
    // Negative angles are brought into 0 to 359 before the fraction is dropped: -22.6 is 337.4, so
    // 337 and DOWN_RIGHT. The exact inputs such as 23.0 pass through float cosines and sines and
    // must still not slip to the degree below.
    const Case cases[] = {
        {22.0, 22, P::RIGHT},  {22.9, 22, P::RIGHT},        {23.0, 23, P::UP_RIGHT}, {67.9, 67, P::UP_RIGHT},
        {-0.5, 359, P::RIGHT}, {-22.6, 337, P::DOWN_RIGHT}, {180.0, 180, P::LEFT},   {-90.0, 270, P::DOWN},
    };
    for (const auto& c : cases) {
        int a = VirtualPad::AngleOf(dir(c.deg));
        EXPECT_EQ(a, c.whole) << c.deg;
        EXPECT_EQ(VirtualPad::SegmentForAngle(a), c.segment) << c.deg;
    }
}

// A pad of 360 canvas units with its nine segment images under "Background/Base".
class VirtualPadTest : public UiFixture {
protected:
    VirtualPad* pad = nullptr;
    // Kept in creation order, so an index here can be compared with the numeric value of a
    // Position.
    std::vector<Image*> segments;
    // The pad's corner at (460, 320) plus half its 360 size, 180 each way; move the pad in Build
    // and this has to move too.
    const Vec2 centre{640, 500};

    void Build(Scene& s) override {
        scene = &s; // the helpers build into it before the fixture learns of it
        GameObject* canvas = MakeCanvas("Canvas", 0);
        GameObject* root = MakeRect("VirtualPad", canvas, 460, 320, 360, 360);
        GameObject* bg = MakeRect("Background", root, 0, 0, 360, 360);
        bg->AddComponent<Image>()->color = Color::Clear();
        GameObject* base = MakeRect("Base", bg, 0, 0, 360, 360);
        for (int i = 0; i < 9; ++i) {
            // Fills rows from the top, with y growing upwards: i = 0 lands at (0, 240), i = 4 at
            // (120, 120) in the middle, i = 8 at (240, 0).
            GameObject* seg = MakeRect("Child", base, (i % 3) * 120.f, (2 - i / 3) * 120.f, 120, 120);
            auto* img = seg->AddComponent<Image>();
            img->raycastTarget = false;
            segments.push_back(img);
        }
        // Decorations after the segments are not segments.
        MakeRect("Frame", base, 0, 0, 360, 360)->AddComponent<Image>()->raycastTarget = false;
        // Has a segment's name but comes after "Frame", so collecting has to stop at the first
        // other name; merely skipping "Frame" would pick this up as a tenth segment.
        MakeRect("Child", base, 0, 0, 10, 10)->AddComponent<Image>();
        pad = root->AddComponent<VirtualPad>();
        pad->deadZone = 0.1f;
        pad->SetBackground(bg->GetComponent<RectTransform>());
    }
    void SetUp() override {
        UiFixture::SetUp();
        engine->Frame(1 / 60.f); // Start collects the segments
    }
    // Degrees run counter-clockwise from the right. The default radius of 150 lies within the
    // pad's half-width of 180 and well outside the dead zone.
    Vec2 Toward(double deg, float radius = 150) const {
        double r = deg * M_PI / 180.0;
        return Px(centre.x + radius * (float)std::cos(r), centre.y + radius * (float)std::sin(r));
    }
    // The segments that show the lit colour.
    std::vector<int> Lit() const {
        std::vector<int> out;
        for (int i = 0; i < (int)segments.size(); ++i)
            if (segments[i]->color == pad->_changedColor)
                out.push_back(i);
        return out;
    }
    // Stricter than an empty Lit(): a segment in some third colour is not lit, yet fails here.
    bool AllUnlit() const {
        for (auto* s : segments)
            if (s->color != pad->_initialColor)
                return false;
        return true;
    }
};

TEST_F(VirtualPadTest, CollectsTheNineSegmentsInOrderAndStopsAtAnotherName) {
    ASSERT_EQ(pad->_imageList.size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(pad->_imageList[i].Get(), segments[i]);
    EXPECT_TRUE(AllUnlit());
    EXPECT_EQ(pad->_initialColor, Color(1, 1, 1, 100 / 255.f));
    EXPECT_EQ(pad->_changedColor, Color(68 / 255.f, 138 / 255.f, 202 / 255.f, 230 / 255.f));
}

TEST_F(VirtualPadTest, DragFromUpToLeftMovesTheLight) {
    Down(0, Toward(90));
    EXPECT_EQ(pad->CurrentPosition(), P::UP);
    EXPECT_EQ(Lit(), std::vector<int>{(int)P::UP});
    MoveTo(0, Toward(180));
    EXPECT_EQ(pad->CurrentPosition(), P::LEFT);
    EXPECT_EQ(Lit(), std::vector<int>{(int)P::LEFT}) << "up goes dark as left lights";
    // The hero follows the continuous axes, not the segment.
    MoveTo(0, Toward(170));
    EXPECT_EQ(pad->CurrentPosition(), P::LEFT);
    // At 170 degrees the segment is plain LEFT, but the vertical axis still reads sin(170°) × 150
    // / 180, about 0.14; an axis snapped to the segment would read 0.
    EXPECT_NEAR(pad->Vertical(), std::sin(170 * M_PI / 180) * 150 / 180, 0.01);
}

TEST_F(VirtualPadTest, ReleaseAndRecentringDarkenEverything) {
    Down(0, Toward(45));
    EXPECT_EQ(pad->CurrentPosition(), P::UP_RIGHT);
    Up(0, Toward(45));
    EXPECT_EQ(pad->CurrentPosition(), P::CENTER);
    EXPECT_TRUE(AllUnlit());
    EXPECT_TRUE(pad->IsDeadZone());

    Down(1, Toward(270));
    EXPECT_EQ(Lit(), std::vector<int>{(int)P::DOWN});
    // Finger 1 is still down here, so the recentring itself has to darken the pad, without a
    // release.
    pad->InitializeHandlePosition();
    EXPECT_EQ(pad->CurrentPosition(), P::CENTER);
    EXPECT_TRUE(AllUnlit());
}

TEST_F(VirtualPadTest, DeadZoneLightsNothing) {
    // 10 units out of 180 is about 0.06, below the dead zone of 0.1, although the touch does point
    // to the right.
    Down(0, Toward(0, 10));
    EXPECT_TRUE(pad->IsDeadZone());
    EXPECT_EQ(pad->CurrentPosition(), P::CENTER);
    EXPECT_TRUE(AllUnlit());
}

// Finger 1 holds the pad, so a second finger on the opposite side must neither steer it nor, by
// lifting, recentre it.
TEST_F(VirtualPadTest, AnotherFingerLiftingLeavesTheLightOn) {
    Down(1, Toward(0));
    Down(2, Toward(180));
    Up(2, Toward(180));
    EXPECT_EQ(pad->CurrentPosition(), P::RIGHT);
    EXPECT_EQ(Lit(), std::vector<int>{(int)P::RIGHT});
}

} // namespace
} // namespace qh::testing
