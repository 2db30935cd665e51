#include "VillageFixture.h"

#include "engine/render/Camera.h"
#include "game/actors/CameraController.h"
#include "game/events/SayDialogExtension.h"
#include "game/save/QuestName.h"
#include "game/stage/Smoke.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <cmath>

namespace qh::village_testing {
namespace {

using Q = QuestName;
using Dir = CharacterDirection;

// Fraction of sampled pixels that differ between two frames' samples.
double Changed(const std::vector<Color>& a, const std::vector<Color>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += std::fabs(a[i].r - b[i].r) + std::fabs(a[i].g - b[i].g) + std::fabs(a[i].b - b[i].b) > 0.02f;
    return (double)n / (double)a.size();
}

class VillageLook : public VillageFixture {
protected:
    std::vector<Color> Sample() {
        host->SetAlwaysDraw(true);
        Frames(1);
        std::vector<Color> out;
        Renderer& r = host->renderer();
        for (int y = 0; y < r.height(); y += 24)
            for (int x = 0; x < r.width(); x += 24)
                out.push_back(r.PixelAt(x, y));
        host->SetAlwaysDraw(false);
        return out;
    }
    // The frame as it stands, drawn with or without the pictures kept between frames.
    std::vector<Uint32> Drawn(bool caches) {
        return test::DrawnFrame(host->renderer(), host->engine().scenes(), caches);
    }
};

// The kept tile chunks and the kept fog show the very pixels that drawing every tile and fog
// tile afresh shows, wherever the hero stands and however far the fog has drifted. (Not with
// the camera a hair from half a pixel, as at x = 620: there the tiles drawn one by one round
// their edges left and right of the camera apart, one tile a pixel wider, which the chunks,
// shifted as a whole, do not copy.)
TEST_F(VillageLook, KeptPicturesShowTheFreshlyDrawnFrame) {
    for (Vec3 at : {Vec3{621.3f, 260.7f, 0}, CharacterPosition::VILLAGE_INIT, Vec3{139, 672, 0}, Vec3{760, -237, 0}}) {
        Enter({}, at, Dir::DOWN);
        for (int step = 0; step < 3; ++step) {
            Seconds(0.7);
            auto fresh = Drawn(false);
            auto kept = Drawn(true);
            EXPECT_EQ(test::Differing(fresh, kept), 0)
                << "at " << at.x << ", " << at.y << " after " << step << " steps";
        }
        ASSERT_GT(V()->_smoke->Alpha(), 0.f) << "no fog to compare";
        EXPECT_EQ(V()->_smoke->FogLayer()->tiling().timesMade(), 1) << "the fog was tiled again";
    }
}

// The fog lies over the whole view at start-up and drifts; without it the same view is clearer.
TEST_F(VillageLook, TheFogCoversTheViewAndDrifts) {
    Enter({}, {620, 260, 0}, Dir::DOWN);
    Screenshot("market");
    auto foggy = Sample();
    Seconds(2);
    auto later = Sample();
    EXPECT_GT(Changed(foggy, later), 0.05) << "the fog did not move";
    V()->_smoke->SetAlpha(0);
    auto clear = Sample();
    EXPECT_GT(Changed(later, clear), 0.5) << "the fog is not drawn over most of the view";
}

// Pictures to look at: villagers, the fog, the HUD, a conversation, the watcher's meeting.
TEST_F(VillageLook, ScenesAsThePlayerSeesThem) {
    Enter({}, CharacterPosition::VILLAGE_INIT, Dir::DOWN);
    WalkInto({0, 1}, "Priest");
    Screenshot("church");
    PressSearch();
    Seconds(1.5);
    Screenshot("church-talk");
    EXPECT_TRUE(TalkManager::Instance()->TalkSayDialog()->gameObject()->activeSelf());
    TalkThrough();

    Enter({Q::古い言い伝えを村長に話した}, {700, 0, 0}, Dir::UP);
    Screenshot("kids");
    Enter({}, {139, 672, 0}, Dir::UP);
    WalkInto({0, 1}, "Touzoku");
    PressSearch();
    AnswerUntil([this] { return SaidLately("ああ。中身は金の彫像だってうわさだ。"); });
    Screenshot("overhear");
    TalkThrough();

    Enter({Q::家に帰ってきたおじいさんと話した, Q::盗賊と闇商人の会話を聞いた}, {688, 276, 0}, Dir::UP);
    Screenshot("stall");
    // The watcher's zone is armed now; meet him from just below it.
    Enter({}, {128, 690, 0}, Dir::UP);
    Play(R"({"after": 0, "axis": [0, 1]}
{"waitFor": {"event": "block_started", "name": "監視人"}, "after": 0, "timeout": 15}
{"after": 0, "axis": [0, 0]})");
    Seconds(1.5);
    Screenshot("watcher");
    EXPECT_TRUE(V()->_kanshinin->gameObject()->activeSelf());
    TalkThrough();
    Screenshot("watcher-after");

    Enter({Q::つりざおを手に入れた, Q::つりの極意を聞いた}, {760, -237, 0}, Dir::RIGHT);
    WalkInto({1, 0}, "FishingPointEvent");
    PressSearch();
    auto left = AnswerUntil([this] { return SaidLately("……。"); }, {0});
    Screenshot("fishing");
    AnswerUntil([this] { return SaidLately("ウキが沈んだ！ いまだ！"); }, left);
    Seconds(0.3);
    Screenshot("fishing-catch");
    TalkThrough();

    Progress().AddItem("金の彫像");
    Enter({Q::金の彫像を手に入れた}, {688, 276, 0}, Dir::UP);
    WalkInto({0, 1}, "YamishouninShop");
    PressSearch();
    AnswerUntil([this] { return trace->Count("se") && trace->Named("se").back()["name"] == "effect_curse"; },
                {0});
    Seconds(0.4);
    Screenshot("curse");
    TalkThrough();

    Enter({}, CharacterPosition::VILLAGE_INIT, Dir::DOWN);
    WalkInto({0, 1}, "Priest");
    PressSearch();
    AnswerUntil([this] { return trace->Named("se").back()["name"] == "effect_uncurse_1"; });
    Seconds(0.5);
    Screenshot("uncurse");
    TalkThrough();
    Screenshot("after-uncurse");

    // The whole village from far above, without the fog, in three strips.
    CameraController::Instance()->DestroyTargetInfo();
    V()->_smoke->SetAlpha(0);
    int strip = 0;
    for (float x : {-100.f, 450.f, 830.f}) {
        CameraController::Instance()->SetPosition({x, 304, -10});
        Camera::main()->orthographicSize = 660;
        Screenshot("overview" + std::to_string(strip++));
    }
}

TEST(SmokeOffset, StaysInsideOneTextureWidthForever) {
    for (double t : {0.0, 0.5, 19.999, 20.0, 1e5 + 0.25, 3.6e6, 1e9 + 0.7})
        for (float speed : {0.05f, -0.05f, 1.3f}) {
            Vec2 o = Smoke::OffsetAt(t, speed, speed);
            EXPECT_GE(o.x, 0.f) << t << " " << speed;
            EXPECT_LT(o.x, 1.f) << t << " " << speed;
            EXPECT_GE(o.y, 0.f);
            EXPECT_LT(o.y, 1.f);
        }
    EXPECT_NEAR(Smoke::OffsetAt(3, 0.05f, 0.1f).x, 0.15f, 1e-5f);
    EXPECT_NEAR(Smoke::OffsetAt(3, 0.05f, 0.1f).y, 0.3f, 1e-5f);
    EXPECT_NEAR(Smoke::OffsetAt(30, 0.05f, 0.05f).x, 0.5f, 1e-5f);
}

TEST(SmokeMaterial, OnePictureOneMaterialWhileAnybodyDrawsIt) {
    auto a = Smoke::SharedMaterial("Sprites/Effects/Fog");
    auto b = Smoke::SharedMaterial("Sprites/Effects/Fog");
    EXPECT_EQ(a, b);
    a->color.a = 0.25f;
    EXPECT_FLOAT_EQ(b->color.a, 0.25f);
    EXPECT_NE(a, Smoke::SharedMaterial("Sprites/Effects/SunLight"));
}

} // namespace
} // namespace qh::village_testing

namespace qh::village_testing {
namespace {

// A fade moves the shared material, so a second layer of the same picture fades with it.
TEST_F(VillageLook, FadingTheFogFadesEveryLayerOfItsPicture) {
    Smoke* second = Smoke::Create(*V()->gameObject()->scene(), "SecondFog");
    Frames(1);
    second->gameObject()->SetActive(true);
    Frames(1);
    ASSERT_FLOAT_EQ(V()->_smoke->Alpha(), 0.f) << "a new fog starts clear, and so does its picture";
    V()->_smoke->SetAlpha(1);
    V()->_smoke->Fadeout(1.f, 0.2f);
    Seconds(0.5);
    EXPECT_NEAR(second->Alpha(), 0.6f, 0.05f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(second->Alpha(), 0.2f);
    second->Fadein(0.5f, 1.f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(V()->_smoke->Alpha(), 1.f);
}

} // namespace
} // namespace qh::village_testing
