// The clearing's light: unseen when made, faded through the material it shares with every other
// light of the same picture.
#include "game/stage/SunLight.h"
#include "tests/game/actors/ActorTestSupport.h"

using namespace qh;

namespace {

// Each test makes its lights in the fixture's scene, drives one by SetAlpha, Fadein or Fadeout,
// lets time run with Seconds, then reads Alpha back from it and from its neighbours. Opacity is
// state shared per texture, so what one light does is checked on the others too.
class SunLightTest : public test::ActorTest {
protected:
    SunLight* Make(const std::string& texture = SunLight::DEFAULT_TEXTURE) {
        return SunLight::Create(*scene, "SunLight", nullptr, texture);
    }
};

TEST_F(SunLightTest, ANewLightIsUnseenEvenWhereItsPictureShoneBefore) {
    SunLight* first = Make();
    first->SetAlpha(1);
    // Making the second light resets the shared opacity, so the first, just set to 1, reads 0 as
    // well.
    SunLight* second = Make();
    EXPECT_FLOAT_EQ(second->Alpha(), 0);
    EXPECT_FLOAT_EQ(first->Alpha(), 0) << "both draw one material";
    EXPECT_EQ(first->LightGlow()->material, second->LightGlow()->material);
}

TEST_F(SunLightTest, FadesReachTheirOpacityOverTheirDurationAndShowOnEveryLightOfThePicture) {
    struct {
        const char* what;
        float from, to, duration;
        bool in;
    } fades[] = {
        {"in", 0, 1, 5, true},
        {"out", 1, 0, 2, false},
        {"in half way", 0, 0.5f, 1, true},
    };
    // All three are made before any fade, since making another of the same picture midway would
    // put its opacity back to 0.
    SunLight* light = Make();
    SunLight* other = Make();
    SunLight* elsewhere = Make("Sprites/Effects/Fog");
    for (auto& f : fades) {
        light->SetAlpha(f.from);
        if (f.in)
            light->Fadein(f.duration, f.to);
        else
            light->Fadeout(f.duration, f.to);
        Seconds(f.duration / 2);
        float mid = light->Alpha();
        EXPECT_GT(mid, std::min(f.from, f.to)) << f.what;
        EXPECT_LT(mid, std::max(f.from, f.to)) << f.what;
        EXPECT_FLOAT_EQ(other->Alpha(), mid) << f.what;
        // The extra 0.05 s lets the last frame pass the end of the fade.
        Seconds(f.duration / 2 + 0.05);
        EXPECT_FLOAT_EQ(light->Alpha(), f.to) << f.what;
        EXPECT_FLOAT_EQ(other->Alpha(), f.to) << f.what;
        EXPECT_FLOAT_EQ(elsewhere->Alpha(), 0) << "another picture is left alone: " << f.what;
    }
}

TEST_F(SunLightTest, ANewFadeTakesOverFromTheOneRunning) {
    SunLight* light = Make();
    light->Fadein(4, 1);
    Seconds(1);
    light->Fadeout(1, 0);
    Seconds(1.05);
    EXPECT_FLOAT_EQ(light->Alpha(), 0);
    // The first fade would have ended 4 s after its start; this wait reaches 5.05 s.
    Seconds(3);
    EXPECT_FLOAT_EQ(light->Alpha(), 0) << "the first fade came back";
}

} // namespace
