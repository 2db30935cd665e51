#include "StageFixture.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

#include <cstdlib>

namespace qh::stage_testing {
namespace {

// The dialogue windows as the player sees them: drawn over the place at the bottom of the screen,
// the name box on the panel's top edge, the options in the middle. QH_SHOT_DIR keeps the pictures.
class TalkScreen : public StageFixture {
protected:
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("QH_SHOT_DIR"))
            host->renderer().SavePng(std::string(dir) + "/" + name);
    }
    // Screen pixel at the centre of an interface object.
    Color CentreOf(GameObject* go) {
        SDL_Rect r = go->GetComponent<RectTransform>()->ScreenRect(Screen::width(), Screen::height());
        return host->renderer().PixelAt(r.x + r.w / 2, r.y + r.h / 2);
    }
    // Any pixel of the rectangle close to white: text drawn on the dark panel.
    bool HasTextInside(GameObject* go) {
        SDL_Rect r = go->GetComponent<RectTransform>()->ScreenRect(Screen::width(), Screen::height());
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                Color c = host->renderer().PixelAt(x, y);
                if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f)
                    return true;
            }
        return false;
    }
    static bool IsPanelBlue(Color c) { return c.b > c.r + 0.05f && c.r < 0.3f; }
};

TEST_F(TalkScreen, TheSayDialogWithItsNameBoxAndAMenuOfThreeOptionsAreDrawn) {
    host->SetAlwaysDraw(true);
    SceneManager::Current()->FindObjectOfType<Stage>()->FlowchartStart("村人");
    Seconds(1.5);
    GameObject* nameBox = Say()._nameTextObject;
    ASSERT_TRUE(nameBox->activeInHierarchy());
    EXPECT_TRUE(IsPanelBlue(CentreOf(Say()._storyText->gameObject())));
    EXPECT_TRUE(HasTextInside(Say()._storyText->gameObject())) << "the line is written";
    EXPECT_TRUE(HasTextInside(nameBox)) << "the speaker's name";
    Shot("say_dialog.png");

    for (int i = 0; i < 10 && !Menu().IsShow(); ++i) {
        Say().Advance();
        Say().Advance();
        Seconds(0.2);
    }
    ASSERT_TRUE(Menu().IsShow());
    Seconds(0.5);
    auto buttons = Menu().ShownButtons();
    ASSERT_EQ(buttons.size(), 3u);
    for (auto* b : buttons) {
        EXPECT_TRUE(HasTextInside(b->gameObject())) << b->name();
        SDL_Rect r =
            b->gameObject()->GetComponent<RectTransform>()->ScreenRect(Screen::width(), Screen::height());
        EXPECT_GT(r.y, 0);
        EXPECT_LT(r.y + r.h, Screen::height() * 3 / 4) << "above the say panel";
    }
    Shot("menu_dialog.png");
}

// A finger on the dialogue window itself answers the line, as a tap anywhere else on the screen
// does: the window must not swallow the tap meant for the line.
TEST_F(TalkScreen, ATapOnTheDialogueWindowAnswersTheLine) {
    ScriptedInput fingers;
    fingers.Attach(engine());
    auto tap = [&](const std::string& on) {
        fingers.Add(R"({"after": 0, "pointer": "down", "on": ")" + on + R"("})");
        fingers.Add(R"({"after": 0.05, "pointer": "up", "on": ")" + on + R"("})");
        Seconds(1.5);
    };
    for (const char* on : {"SayDialog/Panel", "SayDialog/Panel/StoryText", "SayDialog/Panel/NameText"}) {
        // Two lines of the same speaker: the name box is shown with the first.
        CurrentStage()->FlowchartStart("広場の説明");
        Seconds(1.5);
        size_t before = Said().size();
        tap(on);
        EXPECT_EQ(Said().size(), before + 1) << "a tap on " << on << " gave no next line";
        tap(on);
        EXPECT_TRUE(Hero()->IsBehavior()) << "the second tap on " << on << " ended the talk";
    }
    EXPECT_TRUE(trace->Named("input_missed").empty());
}

} // namespace
} // namespace qh::stage_testing
