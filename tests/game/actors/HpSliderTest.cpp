/*
 * Checks a health gauge that drives a Slider and a CanvasGroup: Show sets the maximum and fades
 * in, Decrease glides the value down and Hide fades out. The tests sample these changes midway and
 * after their end.
 */
#include "game/actors/HpSlider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "tests/game/actors/ActorTestSupport.h"

using namespace qh;

namespace {

class HpSliderTest : public test::ActorTest {
protected:
    HpSlider* gauge = nullptr;
    Slider* slider = nullptr;
    CanvasGroup* group = nullptr;
    void SetUp() override {
        GameObject* root = scene->CreateObject("BossHp");
        group = root->AddComponent<CanvasGroup>();
        group->alpha = 0;
        GameObject* child = scene->CreateObject("HpSlider", root);
        slider = child->AddComponent<Slider>();
        slider->SetRange(0, 10);
        slider->SetValue(7);
        // Added last, when the group and the child slider are already in place. The slider holds 7
        // by then, yet the gauge must read 0.
        gauge = root->AddComponent<HpSlider>();
    }
};

TEST_F(HpSliderTest, StartsEmptyAndShowFillsUpToTheNewMaximumInHalfASecond) {
    EXPECT_EQ(gauge->CurrentHP(), 0);
    gauge->Show(true, 200);
    EXPECT_EQ(slider->maxValue(), 200);
    Seconds(0.25);
    EXPECT_NEAR(gauge->CurrentHP(), 100, 4);
    EXPECT_NEAR(group->alpha, 1, 0.05f);
    Seconds(0.27);
    EXPECT_FLOAT_EQ(gauge->CurrentHP(), 200);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(HpSliderTest, DecreaseGlidesDownAndStopsAtTheBottom) {
    // Each target builds on the one before: 200 - 60 = 140, then 105, then 80. Taking 500 from 80
    // stops at 0.
    struct {
        float by, after;
    } steps[] = {{60, 140}, {35, 105}, {25, 80}, {500, 0}};
    gauge->Show(true, 200);
    Seconds(0.6);
    for (auto s : steps) {
        float before = gauge->CurrentHP();
        gauge->Decrease(s.by);
        Seconds(0.25);
        EXPECT_LT(gauge->CurrentHP(), before);
        // Midway the value has moved but must not have overshot its target.
        EXPECT_GE(gauge->CurrentHP(), s.after);
        Seconds(0.3);
        EXPECT_FLOAT_EQ(gauge->CurrentHP(), s.after) << s.by;
    }
}

TEST_F(HpSliderTest, ShowWithoutInitialisingOnlyFadesInAndHideFadesOut) {
    gauge->Show(true, 50);
    Seconds(0.6);
    gauge->Hide(0.25f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    gauge->Decrease(10);
    Seconds(0.6);
    // With false the 75 is ignored: the maximum stays 50, and the 10 lost while hidden leaves 40.
    gauge->Show(false, 75);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(slider->maxValue(), 50);
    EXPECT_FLOAT_EQ(gauge->CurrentHP(), 40);
}

} // namespace
