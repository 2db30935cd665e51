/*
 * Covers the music half of AudioManager, which plays on two sources in turn so that one piece can
 * fade out while the next fades in. A test calls the manager, lets simulated time pass with
 * Seconds(), then checks volume, clip and play state of both sources; Music(0) takes the first
 * piece and Music(1) the one after it. Fades last one second unless a stop names its own length,
 * and full volume is the 0.7 of the default settings. The "bgm" trace events show which pieces
 * were really started or stopped.
 */
#include "AudioManagerFixture.h"

using namespace qh;

namespace {

TEST_F(AudioManagerTest, FirstMusicFadesInOnTheFirstSource) {
    Manager()->PlayBGM(AUDIO::BGM_VILLAGE);
    AudioSource* cur = Manager()->CurrentAudioSource();
    ASSERT_EQ(cur, Music(0));
    EXPECT_EQ(ClipOf(cur), "Village");
    EXPECT_TRUE(cur->isPlaying());
    EXPECT_TRUE(cur->loop());
    Seconds(0.5);
    // Half of the fade gives half of 0.7. One frame moves the volume by about 0.012, so the
    // tolerance allows for a frame either way.
    EXPECT_NEAR(cur->volume(), 0.35f, 0.02f);
    // 1.1 s in total, past the end of the fade, so the volume must now be exact.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(cur->volume(), 0.7f);
    EXPECT_EQ(_bgmEvents, (std::vector<std::string>{"play Village"}));
}

TEST_F(AudioManagerTest, SameMusicTwiceChangesNothing) {
    Manager()->PlayBGM(AUDIO::BGM_VILLAGE);
    Seconds(2);
    // A restart would set the position back to the beginning, so a later position afterwards
    // proves the music ran on.
    const float t = Music(0)->time();
    Manager()->PlayBGM(AUDIO::BGM_VILLAGE);
    Frames(1);
    EXPECT_EQ(Manager()->CurrentAudioSource(), Music(0));
    EXPECT_GT(Music(0)->time(), t) << "not restarted";
    EXPECT_FALSE(Music(1)->isPlaying());
    EXPECT_EQ(_bgmEvents.size(), 1u);
}

// Over one second the old music falls from its volume to 0 while the new one rises to BgmVolume.
TEST_F(AudioManagerTest, NewMusicCrossFadesOverOneSecond) {
    Manager()->PlayBGM(AUDIO::BGM_VILLAGE);
    Seconds(2);
    Manager()->PlayBGM(AUDIO::BGM_CAVE);
    AudioSource* oldSrc = Music(0);
    AudioSource* newSrc = Music(1);
    ASSERT_EQ(Manager()->CurrentAudioSource(), newSrc);
    EXPECT_EQ(ClipOf(newSrc), "Cave");
    EXPECT_FLOAT_EQ(newSrc->time(), 0.0f) << "starts from the beginning";
    // At 0.25 s the old music should be at 0.7 * 0.75 = 0.525 and the new at 0.7 * 0.25 = 0.175.
    // Both sources keep playing until the fade is over.
    for (double at : {0.25, 0.5, 0.75}) {
        Seconds(0.25);
        SCOPED_TRACE(at);
        EXPECT_NEAR(oldSrc->volume(), 0.7 * (1 - at), 0.015);
        EXPECT_NEAR(newSrc->volume(), 0.7 * at, 0.015);
        EXPECT_TRUE(oldSrc->isPlaying());
        EXPECT_TRUE(newSrc->isPlaying());
    }
    Seconds(0.3);
    EXPECT_FALSE(oldSrc->isPlaying());
    EXPECT_EQ(oldSrc->clip(), nullptr) << "the faded source gives its clip up";
    EXPECT_FLOAT_EQ(oldSrc->volume(), 0.0f);
    EXPECT_FLOAT_EQ(newSrc->volume(), 0.7f);
    // The stop of the old piece is reported before the start of the new one, although both sound
    // during the fade.
    EXPECT_EQ(_bgmEvents, (std::vector<std::string>{"play Village", "stop Village", "play Cave"}));
}

TEST_F(AudioManagerTest, CrossFadeRatioDelaysTheNewMusic) {
    // At 0.5 the new music waits half a second before it starts, even though there is no earlier
    // music to fade out.
    Manager()->CrossFadeRatio = 0.5f;
    Manager()->PlayBGM(AUDIO::BGM_VILLAGE);
    Seconds(0.4);
    EXPECT_FALSE(Music(0)->isPlaying());
    Seconds(0.2);
    EXPECT_TRUE(Music(0)->isPlaying());
    // A one-second fade that began at 0.5 s has reached about 0.7 * 0.1 = 0.07 by 0.6 s.
    EXPECT_LT(Music(0)->volume(), 0.1f);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(Music(0)->volume(), 0.7f);
}

TEST_F(AudioManagerTest, UnknownMusicLeavesTheCurrentOnePlaying) {
    Manager()->PlayBGM(AUDIO::BGM_VILLAGE);
    Seconds(1.5);
    // Names must match exactly, so "village" is not "Village", and the name of an effect is not
    // accepted as music.
    for (const char* name : {"NoSuchMusic", "", "village", "system_pi_high"})
        Manager()->PlayBGM(name);
    // Longer than a fade, so a change wrongly begun by one of these names would have finished and
    // would show.
    Seconds(1.5);
    EXPECT_EQ(Manager()->CurrentAudioSource(), Music(0));
    EXPECT_TRUE(Music(0)->isPlaying());
    EXPECT_FLOAT_EQ(Music(0)->volume(), 0.7f);
    EXPECT_FALSE(Music(1)->isPlaying());
    EXPECT_EQ(_bgmEvents.size(), 1u);
}

TEST_F(AudioManagerTest, WhileMutedNewMusicIsNotStartedAndTheOldReturnsOnUnmute) {
    Manager()->PlayBGM(AUDIO::BGM_VILLAGE);
    Seconds(1.5);
    Manager()->MuteBGM();
    EXPECT_TRUE(Manager()->IsMutedBgm);
    // Muting takes the volume to zero at once but leaves the clip in place, which is why unmuting
    // can bring the same music back without a fade.
    EXPECT_FLOAT_EQ(Music(0)->volume(), 0.0f);
    Manager()->PlayBGM(AUDIO::BGM_CAVE);
    Seconds(2);
    EXPECT_EQ(Manager()->CurrentAudioSource(), Music(0));
    EXPECT_EQ(ClipOf(Music(0)), "Village");
    EXPECT_FALSE(Music(1)->isPlaying());
    Manager()->UnmuteBGM();
    EXPECT_FLOAT_EQ(Music(0)->volume(), 0.7f);
    EXPECT_TRUE(Music(0)->isPlaying());
    // Not queued up either.
    Seconds(2);
    EXPECT_EQ(ClipOf(Manager()->CurrentAudioSource()), "Village");
}

// A mute that comes while a fade runs is not undone by the fade.
TEST_F(AudioManagerTest, MuteHoldsDuringARunningCrossFade) {
    Manager()->PlayBGM(AUDIO::BGM_VILLAGE);
    Seconds(2);
    Manager()->PlayBGM(AUDIO::BGM_CAVE);
    Seconds(0.3);
    Manager()->MuteBGM();
    // Five steps of 0.2 s after the first 0.3 s reach 1.3 s, so the check covers the rest of the
    // fade and the time after its end.
    for (int i = 0; i < 5; ++i) {
        Seconds(0.2);
        EXPECT_FLOAT_EQ(Music(0)->volume(), 0.0f);
        EXPECT_FLOAT_EQ(Music(1)->volume(), 0.0f);
    }
    Manager()->UnmuteBGM();
    // The newer piece is the current one, so it is the one that gets the volume back.
    EXPECT_FLOAT_EQ(Music(1)->volume(), 0.7f);
}

TEST_F(AudioManagerTest, MusicMutedInTheSettingsNeverStarts) {
    // Has to be set before the first Manager() call, which is when the manager reads it.
    _config.IsMutedBgm = true;
    Manager()->PlayBGM(AUDIO::BGM_VILLAGE);
    Seconds(1);
    EXPECT_EQ(Manager()->CurrentAudioSource(), nullptr);
    EXPECT_FALSE(Music(0)->isPlaying());
}

TEST_F(AudioManagerTest, LongStopThenSameMusicStartsAgainOnTheOtherSource) {
    Manager()->PlayBGM(AUDIO::BGM_VILLAGE);
    Seconds(2);
    Manager()->StopBGM(5);
    // Half of the five-second fade-out, so half of 0.7 is left.
    Seconds(2.5);
    EXPECT_NEAR(Music(0)->volume(), 0.35f, 0.02f);
    Manager()->PlayBGM(AUDIO::BGM_VILLAGE); // same name during the fade: nothing
    Seconds(2.6);
    EXPECT_FALSE(Music(0)->isPlaying()) << "the fade-out still ends the music";
    EXPECT_FLOAT_EQ(Music(0)->volume(), 0.0f);
    EXPECT_EQ(Music(0)->clip(), nullptr);
    EXPECT_EQ(Manager()->CurrentAudioSource(), Music(0)) << "stays current without a clip";
    EXPECT_FALSE(Music(1)->isPlaying());

    // The same name is accepted now because the current source no longer holds a clip, and the
    // music moves on to the other source.
    Manager()->PlayBGM(AUDIO::BGM_VILLAGE);
    EXPECT_EQ(Manager()->CurrentAudioSource(), Music(1));
    EXPECT_TRUE(Music(1)->isPlaying());
    Seconds(1.1);
    EXPECT_FLOAT_EQ(Music(1)->volume(), 0.7f);
}

TEST_F(AudioManagerTest, StopWithoutMusicAndZeroLengthStop) {
    // Neither kind of stop needs music to be playing; both leave the current source null.
    Manager()->StopBGM(1);
    Manager()->StopImmediatelyBGM();
    Frames(2);
    EXPECT_EQ(Manager()->CurrentAudioSource(), nullptr);
    Manager()->PlayBGM(AUDIO::BGM_COUNTRY);
    Seconds(1.5);
    // A length of zero ends the music inside the call, so the checks follow without a frame in
    // between.
    Manager()->StopBGM(0);
    EXPECT_FALSE(Music(0)->isPlaying());
    EXPECT_FLOAT_EQ(Music(0)->volume(), 0.0f) << "no division by a zero fade time";
}

TEST_F(AudioManagerTest, StopImmediatelySilencesBothSourcesAtOnce) {
    Manager()->PlayBGM(AUDIO::BGM_VILLAGE);
    Seconds(2);
    Manager()->PlayBGM(AUDIO::BGM_CAVE);
    Seconds(0.5);
    Manager()->StopImmediatelyBGM();
    EXPECT_FALSE(Music(0)->isPlaying());
    EXPECT_FALSE(Music(1)->isPlaying());
    EXPECT_EQ(Music(0)->clip(), nullptr);
    EXPECT_EQ(Music(1)->clip(), nullptr);
    // The source that was fading in stays current although it has lost its clip, so the next piece
    // goes to the other one.
    EXPECT_EQ(Manager()->CurrentAudioSource(), Music(1));
}

// Music started right after an immediate stop must not be cut off by a fade of the music before.
TEST_F(AudioManagerTest, MusicAfterStopImmediatelySurvivesTheInterruptedFades) {
    Manager()->PlayBGM(AUDIO::BGM_VILLAGE);
    Seconds(2);
    Manager()->PlayBGM(AUDIO::BGM_CAVE); // Village fading out on source 0
    Seconds(0.2);
    Manager()->StopImmediatelyBGM();
    Manager()->PlayBGM(AUDIO::BGM_BOSSBATTLE); // lands on source 0
    ASSERT_EQ(Manager()->CurrentAudioSource(), Music(0));
    // The interrupted Village fade had 0.8 s left, so two seconds take the new music past the
    // point where that fade would have stopped source 0.
    Seconds(2);
    EXPECT_TRUE(Music(0)->isPlaying());
    EXPECT_EQ(ClipOf(Music(0)), "BossBattle");
    EXPECT_FLOAT_EQ(Music(0)->volume(), 0.7f);
}

TEST_F(AudioManagerTest, PitchActsOnTheCurrentMusicOnly) {
    // Without current music the call has no effect, and it is not remembered for the music started
    // next.
    Manager()->ToFastPitchBGM(); // nothing current yet
    EXPECT_FLOAT_EQ(Music(0)->pitch(), 1.0f);
    Manager()->PlayBGM(AUDIO::BGM_BOSSBATTLE);
    struct Case {
        // A pointer to member function, so one loop can run the three pitch calls against the same
        // checks.
        void (AudioManager::*op)();
        float pitch;
    };
    for (Case c : {Case{&AudioManager::ToFastPitchBGM, 1.15f}, Case{&AudioManager::ToSlowPitchBGM, 0.85f},
                   Case{&AudioManager::ToNormalPitchBGM, 1.0f}}) {
        (Manager()->*c.op)();
        EXPECT_FLOAT_EQ(Music(0)->pitch(), c.pitch);
        EXPECT_FLOAT_EQ(Music(1)->pitch(), 1.0f);
    }
    // A faster pitch plays the music faster.
    Manager()->ToFastPitchBGM();
    const float before = Music(0)->time();
    Seconds(2);
    // Two seconds at pitch 1.15 move the position by 2.3 s.
    EXPECT_NEAR(Music(0)->time() - before, 2 * 1.15, 0.01);
}

TEST_F(AudioManagerTest, MusicVolumeChangesAtOnceAndIsSavedOnlyOnRequest) {
    Manager()->PlayBGM(AUDIO::BGM_VILLAGE);
    Seconds(1.5);
    Manager()->ChangeBgmVolume(0.3f);
    EXPECT_FLOAT_EQ(Manager()->BgmVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Music(0)->volume(), 0.3f);
    // The record still holds its default, since changing the volume affects only the manager and
    // its sources until SaveAudioVolume is called.
    EXPECT_FLOAT_EQ(_config.BgmVolume, 0.7f);
    Manager()->ChangeSeVolume(0.2f);
    Manager()->SaveAudioVolume();
    EXPECT_FLOAT_EQ(_config.BgmVolume, 0.3f);
    EXPECT_FLOAT_EQ(_config.SeVolume, 0.2f);
}

// A volume change during a fade-in is where the fade ends, not the volume it started towards.
TEST_F(AudioManagerTest, VolumeChangeDuringAFadeInIsKept) {
    Manager()->PlayBGM(AUDIO::BGM_VILLAGE);
    Seconds(0.5);
    // Halfway up towards 0.7. The fade has to take up the new target, or it would end at 0.7 and
    // undo the change.
    Manager()->ChangeBgmVolume(1.0f);
    Seconds(1);
    EXPECT_FLOAT_EQ(Music(0)->volume(), 1.0f);
}

} // namespace
