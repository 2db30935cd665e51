// The title with keys only: the focus starts on the natural default, the overwrite question covers
// the menu (its buttons are never focused while it shows), and Escape answers it with No.
#include "../title/TitleFixture.h"
#include "engine/ui/Selectable.h"
#include "game/input/KeyboardFocus.h"

namespace qh::title_testing {
namespace {

// Gives an empty string both when there is no KeyboardFocus yet and when nothing is focused, so it
// can be called at any moment of the title.
std::string FocusName() {
    Selectable* s = KeyboardFocus::Current() ? KeyboardFocus::Current()->Focused() : nullptr;
    return s ? s->gameObject()->name() : std::string();
}

class KeyboardTitle : public TitleFixture {
protected:
    // Records the focus after every single key, one frame later, so a wrong stop on the way shows
    // even if the last key leads back to a right one.
    std::vector<std::string> FocusesWhile(std::initializer_list<const char*> keys) {
        std::vector<std::string> seen;
        for (const char* k : keys) {
            PressKey(k);
            Frames(1);
            seen.push_back(FocusName());
        }
        return seen;
    }
};

TEST_F(KeyboardTitle, AFreshInstallStartsOnNewGameAndReturnStartsIt) {
    EXPECT_EQ(FocusName(), "StartButton");
    EXPECT_TRUE(KeyboardFocus::Current()->FrameShown()) << "a player at a keyboard sees the focus from the start";
    // Arrow, letter and gamepad all ask for a step down; with Continue off there is nowhere to go
    // and the focus must stay.
    for (const std::string& f : FocusesWhile({"Down", "S", "Pad:DPadDown"}))
        EXPECT_EQ(f, "StartButton") << "Continue is off without a saved game";
    PressKey("Return");
    // Exactly one, so a Return that pressed the button twice would fail.
    EXPECT_EQ(Count("button", "name", "StartButton"), 1u);
    EXPECT_TRUE(RunUntil([] { return Loaded(SceneName::OPENING_0); }, 20));
}

class KeyboardTitleWithASave : public KeyboardTitle {
protected:
    // Set in the constructor because the save must exist before SetUp boots the game; one
    // completed quest is enough to turn Continue on.
    KeyboardTitleWithASave() {
        savedGame = [](SaveData& s) { s.GameData.CompleteQuest(QuestName::オープニングを見た); };
    }
};

TEST_F(KeyboardTitleWithASave, ContinueFirstThenTheOverwriteQuestionCoversTheMenu) {
    EXPECT_EQ(FocusName(), "ContinueButton");
    PressKey("Up");
    EXPECT_EQ(FocusName(), "StartButton");
    PressKey("Return");
    ASSERT_NE(Shown("InitialDataPanel"), nullptr);
    // Two frames let the focus move from the button that was pressed to the panel that has just
    // opened.
    Frames(2);
    EXPECT_EQ(FocusName(), "InitialDataNoButton") << "keeping the saved game is the default";
    // Tries all four directions, since the covered buttons could be reached from any side of the
    // question.
    for (const std::string& f : FocusesWhile({"Up", "Down", "Down", "Left", "Right", "Up", "Left"})) {
        EXPECT_NE(f, "StartButton") << "covered by the question";
        EXPECT_NE(f, "ContinueButton") << "covered by the question";
    }
    PressKey("Escape");
    Frames(2);
    EXPECT_EQ(Shown("InitialDataPanel"), nullptr);
    EXPECT_EQ(FocusName(), "StartButton") << "back on the button that asked";
    // The quest came from the prepared save, so finding it still done shows that Escape answered
    // No and did not start afresh.
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::オープニングを見た)) << "nothing was wiped";
}

} // namespace
} // namespace qh::title_testing
