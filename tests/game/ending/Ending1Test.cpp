// The epilogue as a player sees it: the text scrolls up, the closing picture dawns and fades with
// the music, and the chicken's menu opens the developer's page and the store review (the address
// opener only records them in a headless run) before it walks off and the title comes back.
#include "EndingFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/PublishingSettings.h"
#include "game/story/Ending_1.h"
#include "game/ui/ReviewManager.h"

#include <cmath>

namespace qh::ending_testing {
namespace {

class Ending1Test : public EndingFixture {
protected:
    Ending1Test() : EndingFixture(SceneName::ENDING_1, CharacterPosition::ENDING_1_INIT, CharacterDirection::UP) {}
    void TearDown() override {
        EndingFixture::TearDown();
        PublishingSettings::Reload();
    }
    static Ending_1* Epilogue() { return StageAs<Ending_1>(); }
    size_t Menus() const { return trace->Count("menu"); }
    std::vector<std::string> OpenedUrls() const { return trace->Strings("open_url", "url"); }
    // Reads on to the chicken's menu (shown for the n-th time) and picks the option `down` steps
    // below the first.
    void Choose(size_t shown, int down) {
        ASSERT_TRUE(ReadUntil([&] { return Menus() >= shown; }, 90)) << "menu " << shown;
        for (int i = 0; i < down; ++i)
            PressKey("Down");
        PressKey("Return");
    }
};

TEST_F(Ending1Test, TheTextScrollsUpThenThePictureDawnsAndFadesWithTheMusic) {
    Ending_1* e = Epilogue();
    ASSERT_NE(e, nullptr);
    RectTransform* text = e->_scrollText.Get();
    Image* picture = e->_toBeContinuedImage.Get();
    float startY = text->anchoredPosition.y;
    EXPECT_LT(startY, -960.f - text->sizeDelta.y + 1) << "the text starts below the screen";
    EXPECT_FALSE(picture->gameObject()->activeSelf());

    // The scroll starts once the screen is uncovered (3 s) and ends at 720 after 30 s.
    ASSERT_TRUE(RunUntil([&] { return text->anchoredPosition.y > startY; }, 5));
    double scroll = Time::time();
    EXPECT_NEAR(scroll - TimeOf("fade", "kind", "uncover"), Ending_1::UNCOVER, 0.05);
    EXPECT_EQ(Alpha(e->_chicken.Get()), 0.f) << "the chicken is there, unseen";
    RunTo(scroll, 15);
    EXPECT_NEAR(text->anchoredPosition.y, (startY + Ending_1::SCROLL_END_Y) / 2, 10.f) << "at an even pace";
    RunTo(scroll, 30.1);
    EXPECT_FLOAT_EQ(text->anchoredPosition.y, Ending_1::SCROLL_END_Y);
    EXPECT_FALSE(picture->gameObject()->activeSelf());

    // A second later the picture is revealed by colour and fill together over 3 s.
    RunTo(scroll, 32.5);
    EXPECT_TRUE(picture->gameObject()->activeSelf());
    EXPECT_GT(picture->fillAmount, 0.3f);
    EXPECT_LT(picture->fillAmount, 0.7f);
    EXPECT_GT(picture->color.r, 0.3f);
    EXPECT_LT(picture->color.r, 0.7f);
    RunTo(scroll, 34.1);
    EXPECT_FLOAT_EQ(picture->fillAmount, 1.f);
    EXPECT_FLOAT_EQ(picture->color.r, 1.f);

    // Two seconds on, the music and the picture fade out together.
    size_t stops = Count("bgm", "action", "stop");
    RunTo(scroll, 36.1);
    ASSERT_EQ(Count("bgm", "action", "stop"), stops + 1);
    EXPECT_EQ(trace->Named("bgm").back()["fade"], 3.0);
    RunTo(scroll, 39.1);
    EXPECT_FLOAT_EQ(picture->color.a, 0.f);
    EXPECT_EQ(Alpha(e->_chicken.Get()), 0.f) << "the chicken comes only after the picture";
    RunTo(scroll, 41.5);
    EXPECT_GT(Alpha(e->_chicken.Get()), 0.f);
}

TEST_F(Ending1Test, TheChickensMenuOpensTheDevelopersPageAndTheReview) {
    PublishingSettings settings = PublishingSettings::Get();
    settings.info.developerAndroidUrl = "https://games.quillhaven.example/more";
    PublishingSettings::Set(settings);

    Choose(1, 1);
    ASSERT_EQ(OpenedUrls(), (std::vector<std::string>{"https://games.quillhaven.example/more"}));
    Choose(2, 2);
    ASSERT_EQ(OpenedUrls().size(), 2u);
    EXPECT_EQ(OpenedUrls()[1], ReviewManager::Instance()->StoreUrl());
    EXPECT_EQ(OpenedUrls()[1].rfind("market://", 0), 0u);
    // The menu comes back after each; nothing leaves the scene until the player is done.
    ASSERT_TRUE(ReadUntil([&] { return Menus() >= 3; }, 30));
    EXPECT_TRUE(Loaded(SceneName::ENDING_1));
    EXPECT_EQ(Progress(), StorySoFar());
}

// The chicken's walk off lasts its distance at the slow pace; its fade-out always starts 1.5 s in.
class ChickenWalk : public Ending1Test, public ::testing::WithParamInterface<float> {};

TEST_P(ChickenWalk, FadesOutOneAndAHalfSecondsInWhateverTheWalksLength) {
    const float startX = GetParam();
    ASSERT_TRUE(ReadUntil([&] { return Menus() >= 1; }, 90));
    Npc* chicken = Epilogue()->_chicken.Get();
    EXPECT_NEAR(chicken->Position().x, Ending_1::CHICKEN_STOP_X, 0.01f);
    EXPECT_FLOAT_EQ(Alpha(chicken), 1.f);
    chicken->ChangePosition({startX, chicken->Position().y, 0});
    const double walkLength = (startX - Ending_1::CHICKEN_LEAVE_X) / (float)Character::Speed::SLOW;

    // The first option, done, and the chicken's goodbye; its walk started as far back as it went.
    ASSERT_TRUE(ReadUntil([&] { return chicken->Position().x < startX - 0.01f; }, 30));
    double walk = Time::time() - (startX - chicken->Position().x) / (float)Character::Speed::SLOW;
    ASSERT_LT(Time::time() - walk, 1.f);
    RunTo(walk, 1.45);
    EXPECT_FLOAT_EQ(Alpha(chicken), 1.f);
    RunTo(walk, 1.6);
    EXPECT_LT(Alpha(chicken), 1.f);
    RunTo(walk, 3.05);
    EXPECT_FLOAT_EQ(Alpha(chicken), 0.f);
    EXPECT_GT(chicken->Position().x, Ending_1::CHICKEN_LEAVE_X) << "still walking, unseen";
    // When the walk is over the screen is covered in 3 s and the title follows 0.5 s later.
    ASSERT_TRUE(RunUntil([] { return Loaded(SceneName::TITLE); }, walkLength + 10));
    EXPECT_NEAR(Time::time() - walk, walkLength + 3.5, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ChickenWalk, ::testing::Values(Ending_1::CHICKEN_STOP_X, 60.f));

} // namespace
} // namespace qh::ending_testing
