/*
 * Plays the talk scene headless: lines are typed out, completed and answered by tap or key, menus
 * are shown and chosen from, and the typing makes its beeps. TalkTest loads the scene through the
 * game's own builder and drives it with simulated input and frames of 0.02 s. The dialogs report
 * back through the callbacks given to Say and ShowMenu, which the tests record. WriterAudioTest
 * adds an audio system and an AudioManager on top, and the remaining tests call static functions.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/events/EventMaskController.h"
#include "game/events/MenuDialogExtension.h"
#include "game/events/SayDialogExtension.h"
#include "game/events/TalkManager.h"
#include "game/events/TalkSceneBuilder.h"
#include "game/events/TextWriter.h"
#include "game/events/WriterAudioExtension.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qh {
namespace {

// The "Talk" scene as the game builds it, in an engine of its own; frames of 1/50 s.
class TalkTest : public ::testing::Test {
protected:
    Engine engine;
    TweenManager tweens;
    TalkManager* talk = nullptr;

    TalkTest() {
        // Input is global state, so it is cleared before and after each test to keep a held key
        // from leaking into the next one.
        Input::Reset();
        engine.scenes().RegisterBuilder("Talk", TalkSceneBuilder::Build);
        engine.scenes().LoadSceneNow("Talk");
        // The manager is fetched only after the load, since building the scene is what creates it.
        talk = TalkManager::Instance();
    }
    ~TalkTest() override { Input::Reset(); }
    SayDialogExtension& say() { return *talk->TalkSayDialog(); }
    MenuDialogExtension& menu() { return *talk->TalkMenuDialog(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(1 / 50.f);
            // Closes the input of the frame just run, so a key set between two calls counts as
            // newly pressed in the next frame only.
            Input::BeginFrame();
        }
    }
    void PressSearchKey() {
        Input::SetKey("Return", true);
        Frames(1);
        // The release is set without running a frame. The next call can press again straight away
        // and still count as a new press.
        Input::SetKey("Return", false);
    }
    void Tap() {
        // Clicks the dialog's area directly, with no screen position involved, then runs one frame
        // as the key version does.
        say()._clickArea->Click();
        Frames(1);
    }
    static dialogue::DialogueLine Line(std::string speaker, std::string text) {
        dialogue::DialogueLine l;
        l.speaker = std::move(speaker);
        l.text = std::move(text);
        return l;
    }
    static std::vector<dialogue::MenuOption> Options(std::vector<std::string> texts) {
        std::vector<dialogue::MenuOption> out;
        for (auto& t : texts) {
            dialogue::MenuOption option;
            option.text = t;
            out.push_back(option);
        }
        return out;
    }
};

TEST_F(TalkTest, NarrationHasNoNameBoxAndTheNextSpeakerGetsItBack) {
    say().Say(Line("", "風が吹いている。"), [] {});
    EXPECT_TRUE(say().gameObject()->activeSelf());
    EXPECT_FALSE(say()._nameTextObject->activeSelf());
    EXPECT_EQ(say().SpeakingCharacter(), "");
    // Narration switched the name box off, so a line with a speaker has to switch it on again, not
    // just change the text.
    say().Say(Line("村人", "こんにちは。"), [] {});
    EXPECT_TRUE(say()._nameTextObject->activeSelf());
    EXPECT_EQ(say()._nameText->text, "村人");
    EXPECT_EQ(say().SpeakingCharacter(), "村人");
}

TEST_F(TalkTest, TheLineIsTypedOneCodePointAtATime) {
    say().Say(Line("村人", "あいうえおかきくけこ"), [] {});
    std::vector<size_t> seen;
    // Ten characters at 40 a second take 0.25 s, about 13 frames, so the limit of 20 leaves room
    // without letting a stuck writer loop forever.
    for (int i = 0; i < 20 && say().IsWriting(); ++i) {
        Frames(1);
        seen.push_back(say()._writer->Revealed());
    }
    EXPECT_FALSE(say().IsWriting());
    EXPECT_EQ(say()._storyText->text, "あいうえおかきくけこ");
    // A frame is worth 0.8 of a character, so the count may rise by one at most. Each of these
    // kana is three bytes in UTF-8, and a writer that counted bytes would jump by more.
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i] - seen[i - 1], 1u) << "one at a time at 40 per second";
    EXPECT_TRUE(say()._continueMark->activeSelf());
}

TEST_F(TalkTest, TapOrSearchKeyFirstCompletesThenGoesOn) {
    for (bool useKey : {false, true}) {
        int next = 0;
        say().Say(Line("村人", "とても長い一行のせりふです。最後まで読んでね。"), [&next] { ++next; });
        // Two frames reveal two characters at most, so the line is surely unfinished when the
        // first tap or key press arrives.
        Frames(2);
        ASSERT_TRUE(say().IsWriting());
        useKey ? PressSearchKey() : Tap();
        EXPECT_FALSE(say().IsWriting()) << "completed";
        EXPECT_EQ(say()._storyText->text, "とても長い一行のせりふです。最後まで読んでね。");
        EXPECT_EQ(next, 0);
        useKey ? PressSearchKey() : Tap();
        EXPECT_EQ(next, 1) << "then it goes on";
        // The callback has already run for this line; a further press with no new line must not
        // run it again.
        useKey ? PressSearchKey() : Tap();
        EXPECT_EQ(next, 1) << "a line is answered once";
    }
}

TEST_F(TalkTest, TheKeyThatStartsALineDoesNotAnswerIt) {
    // As the HUD's search button does: the key press of this frame starts the line.
    int next = 0;
    // The hook starts the line during the input phase, so the dialog is already up when the rest
    // of the same frame runs and must not take that same press as its own.
    int hook = engine.AddHook(Engine::Phase::Input, [this, &next](float) {
        if (Input::GetKeyDown("Return"))
            say().Say(Line("", "はじまり"), [&next] { ++next; });
    });
    PressSearchKey();
    // Left in place, the hook would answer the second press by starting the line afresh instead of
    // letting the dialog complete it.
    engine.RemoveHook(hook);
    // Four characters need about 0.1 s, so after one frame the line can be finished only if the
    // starting press leaked through and completed it.
    EXPECT_TRUE(say().IsWriting()) << "the line is still being typed";
    EXPECT_EQ(next, 0);
    PressSearchKey();
    EXPECT_FALSE(say().IsWriting());
    EXPECT_EQ(next, 0);
}

TEST_F(TalkTest, ChoosingOneOfThreeOptionsHidesBothDialogsAndCarriesOnAtOnce) {
    say().Say(Line("村人", "どうする？"), [] {});
    std::vector<size_t> chosen;
    menu().ShowMenu(Options({"はい", "いいえ", "わからない"}), [&chosen](size_t i) {
        chosen.push_back(i);
        return true;
    });
    EXPECT_TRUE(menu().IsShow());
    ASSERT_EQ(menu().ShownButtons().size(), 3u);
    EXPECT_EQ(menu().ShownButtons()[2]->gameObject()->GetComponentInChildren<Text>()->text, "わからない");
    EXPECT_EQ(menu().SelectedButton(), menu().ShownButtons()[0])
        << "the first option is selected for the keys";

    // No frame runs after the click, so the callback, the hiding of both dialogs and the reset of
    // the option index all have to happen inside it. The callback receives the option's place in
    // the list, counted from 0.
    ASSERT_TRUE(menu().ShownButtons()[1]->Click());
    EXPECT_EQ(chosen, std::vector<size_t>{1}) << "in the frame of the click";
    EXPECT_FALSE(menu().IsShow());
    EXPECT_FALSE(menu().gameObject()->activeSelf());
    EXPECT_FALSE(say().gameObject()->activeSelf());
    // Back at 0, so the next menu fills the buttons from the first one again.
    EXPECT_EQ(menu().NextOptionIndex(), 0);
}

TEST_F(TalkTest, KeysMoveTheSelectionAndTheSearchKeyChooses) {
    std::vector<size_t> chosen;
    menu().ShowMenu(Options({"一", "二", "三"}), [&chosen](size_t i) {
        chosen.push_back(i);
        return true;
    });
    Frames(1);
    // Down is released for a frame between the two presses so that they count separately: the
    // selection goes from 0 to 1 to 2, and Return then picks the third option.
    Input::SetKey("Down", true);
    Frames(1);
    Input::SetKey("Down", false);
    Frames(1);
    Input::SetKey("Down", true);
    Frames(1);
    Input::SetKey("Down", false);
    PressSearchKey();
    EXPECT_EQ(chosen, std::vector<size_t>{2});
}

TEST_F(TalkTest, AnUnavailableOptionShowsButCannotBeChosen) {
    auto options = Options({"買う", "売る"});
    options[0].available = false;
    std::vector<size_t> chosen;
    menu().ShowMenu(options, [&chosen](size_t i) {
        chosen.push_back(i);
        return true;
    });
    ASSERT_EQ(menu().ShownButtons().size(), 2u);
    // Click reports the refusal by returning false, and the callback must not run. The initial
    // selection skips this option and lands on the first one that can be chosen.
    EXPECT_FALSE(menu().ShownButtons()[0]->Click());
    EXPECT_EQ(menu().SelectedButton(), menu().ShownButtons()[1]);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(TalkTest, AHiddenOptionUsesUpAButtonAndAFullMenuRefusesQuietly) {
    // Options are added one by one here instead of through ShowMenu, so the menu has to be
    // switched on and emptied by hand.
    menu().SetActive(true);
    menu().Clear();
    // The third argument hides the option. It still takes button 0, which keeps later options at
    // their own index: the next one appears on button 1.
    EXPECT_TRUE(menu().AddOption("見えない", true, true, [] {}));
    EXPECT_EQ(menu().NextOptionIndex(), 1);
    EXPECT_TRUE(menu().ShownButtons().empty());
    EXPECT_TRUE(menu().AddOption("見える", true, false, [] {}));
    ASSERT_EQ(menu().ShownButtons().size(), 1u);
    EXPECT_EQ(menu().ShownButtons()[0], menu().OptionButtons()[1]);
    // Two buttons are already taken, one of them by the hidden option, so filling the rest starts
    // at 2. One more is then refused with false and leaves the index where it was.
    for (int i = 2; i < TalkSceneBuilder::OPTION_BUTTONS; ++i)
        EXPECT_TRUE(menu().AddOption("x", true, false, [] {}));
    EXPECT_FALSE(menu().AddOption("あふれた", true, false, [] {}));
    EXPECT_EQ(menu().NextOptionIndex(), TalkSceneBuilder::OPTION_BUTTONS);
    // Clearing alone leaves IsShow as it was.
    menu().Clear();
    EXPECT_TRUE(menu().IsShow());
    EXPECT_EQ(menu().NextOptionIndex(), 0);
}

TEST(TalkPanel, OffsetIsTheBannerInCanvasUnitsOrTheMaskBar) {
    EXPECT_FLOAT_EQ(TalkManager::PanelOffset(150, 1920, 1920, 80), 150);
    // The banner height is scaled by the second argument over the third: 150 * 1920 / 960 = 300.
    // With no banner the last argument, the mask bar's height, is used as it is.
    EXPECT_FLOAT_EQ(TalkManager::PanelOffset(150, 1920, 960, 80), 300);
    EXPECT_FLOAT_EQ(TalkManager::PanelOffset(0, 1920, 1920, 80), 80);
}

TEST_F(TalkTest, WithoutABannerThePanelSitsFiveAboveTheMaskBar) {
    GameObject* mask = engine.scenes().GetSceneByName("Talk")->CreateObject(EventMaskController::OBJECT_NAME);
    mask->AddComponent<CanvasGroup>();
    GameObject* footer = engine.scenes().GetSceneByName("Talk")->CreateObject("Footer", mask);
    footer->AddComponent<RectTransform>()->sizeDelta = {1280, 80};
    // Called only once the mask and its footer exist, because the panel takes its place from the
    // bar: 80 plus a gap of 5 gives 85.
    talk->InitializePosition();
    EXPECT_EQ(talk->_sayDialogPanel->GetComponent<RectTransform>()->anchoredPosition, Vec2(0, 85));
}

// The writer's audio with the audio manager's volumes, and beeps of a known length.
class WriterAudioTest : public TalkTest {
protected:
    std::unique_ptr<AudioSystem> audio;
    AudioManager* manager = nullptr;
    WriterAudioExtension* writerAudio = nullptr;

    WriterAudioTest() {
        audio = std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
        audio->AttachTo(engine);
        engine.scenes().RegisterBuilder("Master", [this](Scene& s) {
            manager = s.CreateObject("AudioManager")->AddComponent<AudioManager>();
        });
        engine.scenes().LoadSceneNow("Master");
        // The audio component sits on the say dialog's own object. The clip below holds 4800
        // samples for each of two channels at 48000 a second, which is 0.1 s or five frames.
        writerAudio = say().gameObject()->GetComponent<WriterAudioExtension>();
        // A tenth of a second of quiet noise.
        writerAudio->beepSounds = {
            std::make_shared<AudioClip>("beep", std::vector<float>(4800 * 2, 0.1f), 48000)};
        // These tests never call Say, so the dialog has to be switched on by hand.
        say().SetActive(true);
    }
};

TEST_F(WriterAudioTest, BeepsNeverOverlap) {
    writerAudio->Play(nullptr);
    ASSERT_TRUE(writerAudio->playBeeps);
    writerAudio->OnGlyph();
    writerAudio->OnGlyph();
    EXPECT_EQ(writerAudio->BeepCount(), 1);
    // Two frames are 0.04 s, well inside the beep of 0.1 s, so this glyph stays silent and is not
    // counted. Six more bring it to 0.16 s, and the next glyph may beep again.
    Frames(2);
    writerAudio->OnGlyph();
    EXPECT_EQ(writerAudio->BeepCount(), 1) << "the first beep is still sounding";
    Frames(6);
    writerAudio->OnGlyph();
    EXPECT_EQ(writerAudio->BeepCount(), 2);
}

TEST_F(WriterAudioTest, TheTypingFollowsTheEffectVolume) {
    manager->ChangeSeVolume(0.5f);
    writerAudio->Play(nullptr);
    writerAudio->OnGlyph();
    // Half a second of frames gives the source's volume time to settle before it is read.
    Frames(25);
    EXPECT_FLOAT_EQ(writerAudio->targetAudioSource->volume(), 0.5f);

    manager->ChangeSeVolume(0);
    // The writer's own volume is set to full on purpose: an effect volume of 0 has to win over it.
    writerAudio->volume = 1;
    writerAudio->Play(nullptr);
    Frames(10);
    writerAudio->OnGlyph();
    Frames(10);
    EXPECT_EQ(writerAudio->targetAudioSource->volume(), 0.f) << "silent whatever the writer's own volume";
}

TEST_F(WriterAudioTest, NothingToPlayStaysSilent) {
    writerAudio->beepSounds.clear();
    // With no beep clips, Play has to leave beeping off, so glyphs are neither sounded nor
    // counted. The sound effect mode further down has no clip set here either and must not start
    // the source.
    writerAudio->Play(nullptr);
    EXPECT_FALSE(writerAudio->playBeeps);
    writerAudio->OnGlyph();
    EXPECT_EQ(writerAudio->BeepCount(), 0);
    writerAudio->audioMode = WriterAudioExtension::AudioMode::SoundEffect;
    writerAudio->Play(nullptr);
    EXPECT_FALSE(writerAudio->targetAudioSource->isPlaying());
}

TEST(TextWriterGlyphs, CodePointsAndColourTagsRideAlong) {
    // The three characters take one, three and four bytes in UTF-8, so a split by bytes would cut
    // the last two apart.
    EXPECT_EQ(TextWriter::CodePoints("aあ🍎"), (std::vector<std::string>{"a", "あ", "🍎"}));
    // A tag is glued to the character after it, so typing glyph by glyph never shows half a tag:
    // the closing tag arrives together with the following character.
    EXPECT_EQ(TextWriter::Glyphs("<color=#ff0000>赤</color>い"),
              (std::vector<std::string>{"<color=#ff0000>赤", "</color>い"}));
    // A '<' that opens no tag is an ordinary character and gets a glyph of its own.
    EXPECT_EQ(TextWriter::Glyphs("a<b"), (std::vector<std::string>{"a", "<", "b"}));
}

} // namespace
} // namespace qh
