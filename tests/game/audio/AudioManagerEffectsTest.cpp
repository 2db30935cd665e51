/*
 * Covers the effect half of AudioManager and its set-up. PlaySE only files a request; the effect
 * starts in a later frame on one of five pooled sources, and the tests step frames and then look
 * at the sources and at the "se" trace events. The manager reads its settings and looks for a
 * listener while it wakes, which happens at the first Manager() call, so a test has to prepare
 * _config and other scene objects before that call.
 */
#include "AudioManagerFixture.h"
#include "engine/audio/AudioListener.h"

#include <set>

using namespace qh;

namespace {

// Effects longer than a second, so all are still sounding a frame later.
const std::vector<std::string> kLongEffects{AUDIO::SE_SYSTEM_GAMEOVER,       AUDIO::SE_SYSTEM_LOGO,
                                            AUDIO::SE_SYSTEM_FANFARE,        AUDIO::SE_EFFECT_MAGIC_THUNDER,
                                            AUDIO::SE_EFFECT_FIRE_EXPLOSION, AUDIO::SE_EFFECT_FALL_GRAVE};

TEST_F(AudioManagerTest, EffectStartsOnTheNextFrameAtTheEffectVolume) {
    Manager()->PlaySE(AUDIO::SE_SYSTEM_PI_HIGH, 0);
    EXPECT_FALSE(Manager()->IsPlaySE());
    // The request is on record at once, although nothing sounds until a frame has run.
    EXPECT_EQ(Manager()->NextSEName, "system_pi_high");
    Frames(1);
    EXPECT_TRUE(Manager()->IsPlaySE());
    AudioSource* s = Manager()->SeAudioSources()[0];
    EXPECT_EQ(ClipOf(s), "system_pi_high");
    EXPECT_FALSE(s->loop());
    EXPECT_FLOAT_EQ(s->volume(), 0.7f);
    // Twelve frames of 1/60 s, well past the end of the clip, so the source has stopped by itself.
    Seconds(0.2); // the beep is 0.08 s long
    EXPECT_FALSE(Manager()->IsPlaySE());
    EXPECT_EQ(_seEvents, (std::vector<std::string>{"system_pi_high"}));
}

// The list has one name more than the pool has sources, and requests are served in the order they
// were made, so the last name loses.
TEST_F(AudioManagerTest, SixEffectsInOneFrameFivePlayTheirOwnClipsTheSixthIsDropped) {
    for (const auto& name : kLongEffects)
        Manager()->PlaySE(name, 0);
    Frames(1);
    EXPECT_EQ(PlayingEffects(), 5);
    // Compared as a multiset because the order of the sources does not matter here, while a clip
    // playing twice in place of another would still show.
    std::multiset<std::string> playing;
    for (auto* s : Manager()->SeAudioSources())
        playing.insert(ClipOf(s));
    EXPECT_EQ(playing, std::multiset<std::string>(kLongEffects.begin(), kLongEffects.begin() + 5));
    EXPECT_EQ(_seEvents, std::vector<std::string>(kLongEffects.begin(), kLongEffects.begin() + 5));
    // Nothing of the dropped one comes later either, and the pool frees up as effects end.
    Seconds(1.3);
    EXPECT_EQ(std::count(_seEvents.begin(), _seEvents.end(), AUDIO::SE_EFFECT_FALL_GRAVE), 0);
    EXPECT_LT(PlayingEffects(), 5);
    Manager()->PlaySE(AUDIO::SE_SYSTEM_SWITCH, 0);
    Frames(1);
    EXPECT_EQ(_seEvents.back(), "system_switch");
}

TEST_F(AudioManagerTest, BusyPoolNeverInterruptsAPlayingEffect) {
    for (size_t i = 0; i < 5; ++i)
        Manager()->PlaySE(kLongEffects[i], 0);
    Frames(1);
    // Playback positions before the extra request. The same clip at a later position shows that a
    // source was neither reused nor restarted.
    std::vector<float> times;
    for (auto* s : Manager()->SeAudioSources())
        times.push_back(s->time());
    Manager()->PlaySE(AUDIO::SE_SYSTEM_PI_LOW, 0);
    Frames(1);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(ClipOf(Manager()->SeAudioSources()[i]), kLongEffects[i]);
        EXPECT_GT(Manager()->SeAudioSources()[i]->time(), times[i]);
    }
}

TEST_F(AudioManagerTest, DelayedEffectWaitsItsDelay) {
    Manager()->PlaySE(AUDIO::SE_SYSTEM_ITEM_GET, 0.5f);
    // 27 frames reach 0.45 s, just short of the delay; the 6 frames after that reach 0.55 s, just
    // past it.
    Seconds(0.45);
    EXPECT_FALSE(Manager()->IsPlaySE());
    Seconds(0.1);
    EXPECT_TRUE(Manager()->IsPlaySE());
}

// The muted case uses a name that is otherwise valid, so the mute alone accounts for the silence.
TEST_F(AudioManagerTest, IgnoredEffectRequests) {
    struct Case {
        const char* label;
        std::string name;
        bool muted;
    };
    for (const Case& c :
         {Case{"unknown", "no_such_effect", false}, Case{"music name", AUDIO::BGM_VILLAGE, false},
          Case{"empty", "", false}, Case{"muted", AUDIO::SE_SYSTEM_PI_HIGH, true}}) {
        // Set for every case because all cases share one manager, and a mute would otherwise carry
        // over.
        Manager()->IsMutedSe = c.muted;
        Manager()->PlaySE(c.name, 0);
        Frames(2);
        EXPECT_FALSE(Manager()->IsPlaySE()) << c.label;
        EXPECT_TRUE(_seEvents.empty()) << c.label;
    }
}

TEST_F(AudioManagerTest, MuteSeBlocksNewEffectsAndStopAllSeWhileMuted) {
    Manager()->PlaySE(AUDIO::SE_SYSTEM_GAMEOVER, 0);
    // The effect has to be sounding before the mute, since a muted manager takes no new ones.
    Frames(1);
    Manager()->MuteSe();
    Manager()->StopAllSE(); // muted: leaves the pool alone
    EXPECT_TRUE(Manager()->IsPlaySE());
    Manager()->UnmuteSe();
    Manager()->StopAllSE();
    EXPECT_FALSE(Manager()->IsPlaySE());
}

TEST_F(AudioManagerTest, SettingsGiveTheStartingVolumesAndMutes) {
    // Written before the first Manager() call; the manager takes these values when it wakes.
    _config.BgmVolume = 0.4f;
    _config.SeVolume = 0.2f;
    _config.IsMutedSe = true;
    AudioManager* m = Manager();
    EXPECT_FLOAT_EQ(m->BgmVolume(), 0.4f);
    EXPECT_FLOAT_EQ(m->SeVolume(), 0.2f);
    EXPECT_FALSE(m->IsMutedBgm);
    EXPECT_TRUE(m->IsMutedSe);
    ASSERT_EQ(m->BgmAudioSources().size(), 2u);
    ASSERT_EQ(m->SeAudioSources().size(), 5u);
    for (auto* s : m->BgmAudioSources()) {
        // Music sources start silent because a fade brings them up, whereas effect sources get
        // their volume straight away, even while effects are muted.
        EXPECT_FLOAT_EQ(s->volume(), 0.0f);
        EXPECT_TRUE(s->loop());
        EXPECT_FALSE(s->isPlaying());
    }
    for (auto* s : m->SeAudioSources())
        EXPECT_FLOAT_EQ(s->volume(), 0.2f);
    m->ChangeSeVolume(0.9f);
    for (auto* s : m->SeAudioSources())
        EXPECT_FLOAT_EQ(s->volume(), 0.9f);
}

TEST_F(AudioManagerTest, EveryClipNameIsLoaded) {
    for (const char* name : AUDIO::ALL_BGM)
        EXPECT_TRUE(Manager()->BgmClip(name)) << name;
    for (const char* name : AUDIO::ALL_SE)
        EXPECT_TRUE(Manager()->SeClip(name)) << name;
    EXPECT_FALSE(Manager()->SeClip(AUDIO::BGM_CAVE)) << "music and effects are kept apart";
}

TEST_F(AudioManagerTest, InitializeRunsOnceAndAddsAListenerOnlyWhenNoneListens) {
    AudioManager* m = Manager();
    m->Initialize();
    m->InitIfNeeded();
    // Two music sources and five effect sources. A second run of the set-up would add to these.
    EXPECT_EQ(m->gameObject()->GetComponents<AudioSource>().size(), 7u);
    EXPECT_EQ(m->gameObject()->GetComponents<AudioListener>().size(), 1u);
}

TEST_F(AudioManagerTest, EnabledListenerElsewhereIsUsed) {
    // The camera has to exist before Manager() loads the scene, because the manager decides on its
    // own listener during set-up.
    _other->CreateObject("Camera")->AddComponent<AudioListener>();
    EXPECT_EQ(Manager()->gameObject()->GetComponent<AudioListener>(), nullptr);
}

// Counterpart of the test above: an object with a switched-off listener is passed over, and the
// manager adds its own.
TEST_F(AudioManagerTest, DisabledListenerElsewhereDoesNotCount) {
    _other->CreateObject("Camera")->AddComponent<AudioListener>()->SetEnabled(false);
    EXPECT_NE(Manager()->gameObject()->GetComponent<AudioListener>(), nullptr);
}

} // namespace

namespace {

// A manager made at run time is ready to play as soon as it is found.
TEST_F(AudioManagerTest, ManagerAddedLaterIsReadyWhenFound) {
    // Manager() is not called in this test, so "Master" stays unloaded and Instance() can only
    // find this one. It gets no settings record and must still set up its pool.
    _other->CreateObject("AudioManager")->AddComponent<AudioManager>();
    AudioManager* m = AudioManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->SeAudioSources().size(), 5u);
    m->PlaySE(AUDIO::SE_SYSTEM_START, 0);
    Frames(1);
    EXPECT_TRUE(m->IsPlaySE());
}

} // namespace
