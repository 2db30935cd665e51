// Interface labels swapped for English on devices that do not run in Japanese.
#include "game/ui/TextLocalizer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace qh {
namespace {

// The first two fields are what the case feeds in; the last two are what the label must hold
// afterwards.
struct LocalizeCase {
    SystemLanguage language;
    // Zero keeps the label's own size: in English, 0 leaves 40 as it is, while 56 replaces it.
    int englishFontSize;
    const char* text;
    float fontSize;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LocalizeCase; French prints as "Other".
void PrintTo(const LocalizeCase& c, std::ostream* os) {
    *os << (c.language == SystemLanguage::Japanese ? "Japanese" : c.language == SystemLanguage::English ? "English" : c.language == SystemLanguage::Unknown ? "Unknown" : "Other") << ", English size " << c.englishFontSize;
}

class TextLocalizerTest : public ::testing::TestWithParam<LocalizeCase> {
protected:
    // GoogleTest builds a new fixture for each case, so no scene or label carries over to the
    // next.
    Engine engine;
};

TEST_P(TextLocalizerTest, SwapsTextAndSizeByLanguage) {
    const LocalizeCase& c = GetParam();
    Text* label = nullptr;
    TextLocalizer* localizer = nullptr;
    // The builder fills both pointers through its reference captures, so they stay null until the
    // scene is loaded.
    engine.scenes().RegisterBuilder("Labels", [&](Scene& s) {
        GameObject* go = s.CreateObject("Label");
        label = go->AddComponent<Text>();
        label->text = "はじめから";
        label->fontSize = 40;
        localizer = go->AddComponent<TextLocalizer>();
        localizer->englishText = "New Game";
        localizer->englishFontSize = c.englishFontSize;
    });
    ASSERT_NE(engine.scenes().LoadSceneNow("Labels"), nullptr);
    localizer->Localize(c.language);
    EXPECT_EQ(label->text, c.text);
    EXPECT_FLOAT_EQ(label->fontSize, c.fontSize);
}

// Japanese ignores even a size of 56, while French and Unknown check that the fallback is English.
INSTANTIATE_TEST_SUITE_P(Languages, TextLocalizerTest,
                         ::testing::Values(LocalizeCase{SystemLanguage::Japanese, 0, "はじめから", 40},
                                           LocalizeCase{SystemLanguage::Japanese, 56, "はじめから", 40},
                                           LocalizeCase{SystemLanguage::English, 0, "New Game", 40},
                                           LocalizeCase{SystemLanguage::English, 56, "New Game", 56},
                                           LocalizeCase{SystemLanguage::French, 56, "New Game", 56},
                                           LocalizeCase{SystemLanguage::Unknown, 0, "New Game", 40}));

} // namespace
} // namespace qh
