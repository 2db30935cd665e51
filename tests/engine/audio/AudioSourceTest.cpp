/*
 * Exercises AudioSource as game code uses it, with settings and calls made on the component and
 * the effect read back from it or from the mixer. Most tests use the fixture's scene and let
 * engine frames move the sound on. The tests near the end vary lifetimes instead: a source
 * destroyed before its system, one that outlives it, and one created before any system exists.
 */
#include "AudioFixture.h"

using namespace qh;

namespace {

using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, PlayStopAndRestart) {
    AudioSource* src = NewSource();
    src->Play();
    EXPECT_FALSE(src->isPlaying()) << "nothing to play without a clip";
    src->SetClip(ConstantClip("c", 1));
    src->Play();
    Frames(30);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.5, 1e-3);
    src->Play(); // again from the top
    EXPECT_FLOAT_EQ(src->time(), 0.0f);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.0f);
}

TEST_F(AudioSourceTest, NewClipStopsTheOldOne) {
    AudioSource* src = NewSource();
    src->SetClip(ConstantClip("a", 1));
    src->Play();
    Frames(10);
    src->SetClip(ConstantClip("b", 1));
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.0f);
    src->SetClip(nullptr);
    src->Play();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, SetTimeSeeksWithinTheClip) {
    AudioSource* src = NewSource();
    src->SetClip(ConstantClip("c", 1));
    src->Play();
    src->SetTime(0.9f);
    // Three frames add 0.05 s to the 0.9 s set above; the next four carry the position to about
    // 1.017 s, past the end of the one-second clip.
    Frames(3);
    EXPECT_NEAR(src->time(), 0.95, 1e-3);
    Frames(4);
    EXPECT_FALSE(src->isPlaying());
    src->SetTime(5); // past the end: clamped, not an out-of-range read
    EXPECT_LE(src->time(), 1.0f);
}

TEST_F(AudioSourceTest, SettingsAreClampedAndReachTheVoice) {
    struct Case {
        float volume, expectVolume, pitch, expectPitch;
    };
    // The expected values give the ranges: volume is held to 0..1 and pitch to 0..3.
    for (Case c : {Case{0.3f, 0.3f, 1.15f, 1.15f}, Case{-1, 0, -2, 0}, Case{2, 1, 9, 3}}) {
        AudioSource* src = NewSource();
        src->SetVolume(c.volume);
        src->SetPitch(c.pitch);
        EXPECT_FLOAT_EQ(src->volume(), c.expectVolume);
        EXPECT_FLOAT_EQ(src->pitch(), c.expectPitch);
    }
    // What the mixer hears: a 0.5 constant at volume 0.3 with a listener.
    _scene->CreateObject("ears")->AddComponent<AudioListener>();
    AudioSource* src = NewSource();
    src->SetClip(ConstantClip("c", 1, 0.5f));
    src->SetVolume(0.3f);
    src->Play();
    // The frame lets the system notice the listener, without which the master gain stays 0. The
    // mix is then 0.5 * 0.3 = 0.15; the sources made in the loop have no clip and add nothing.
    Frames(1);
    float out[8];
    _audio->mixer().Mix(out, 4);
    EXPECT_FLOAT_EQ(out[0], 0.15f);
}

TEST_F(AudioSourceTest, DisabledOrInactiveSourceFallsSilent) {
    AudioSource* a = NewSource("a");
    AudioSource* b = NewSource("b");
    for (AudioSource* s : {a, b}) {
        s->SetClip(ConstantClip("c", 5));
        s->Play();
    }
    // One source is switched off by itself, the other through its object. The clips last five
    // seconds and no frame runs, so neither can simply have ended.
    a->SetEnabled(false);
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceGivesItsVoiceBack) {
    const size_t before = _audio->mixer().VoiceCount();
    AudioSource* src = NewSource();
    src->SetClip(ConstantClip("c", 5));
    src->Play();
    EXPECT_EQ(_audio->mixer().VoiceCount(), before + 1);
    Destroy(src->gameObject());
    // The voice is counted after a frame has run, so the test does not require Destroy to hand it
    // back at once.
    Frames(1);
    EXPECT_EQ(_audio->mixer().VoiceCount(), before);
    EXPECT_EQ(_audio->PlayingCount(), 0);
}

// Objects may outlive the audio system (a test tearing down, the app quitting); they must not
// reach into a mixer that is gone.
TEST_F(AudioSourceTest, SourceOutlivingItsSystemIsHarmless) {
    AudioSource* src = NewSource();
    src->SetClip(ConstantClip("c", 5));
    src->Play();
    // Only the system goes; the source still lives in the engine's scene. Its setters must keep
    // storing values, as the volume check at the end shows.
    _audio.reset();
    EXPECT_FALSE(src->isPlaying());
    src->SetVolume(0.2f);
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->volume(), 0.2f);
}

TEST(AudioSourceWithoutSystem, KeepsSettingsAndBindsOnceASystemExists) {
    Engine engine;
    engine.scenes().RegisterBuilder("S", [](Scene&) {});
    Scene* scene = engine.scenes().LoadSceneNow("S");
    AudioSource* src = scene->CreateObject("early")->AddComponent<AudioSource>();
    src->SetClip(ConstantClip("c", 1));
    src->SetLoop(true);
    src->SetPitch(0.85f);
    src->Play();
    EXPECT_FALSE(src->isPlaying());

    // Constructing the system is enough for the source to find it on its next Play. It is not
    // attached to the engine, so the test calls Update itself.
    AudioSystem audio(std::make_unique<NullAudioBackend>());
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // Two seconds at pitch 0.85 are 1.7 s of clip, which wraps to 0.7 in a one-second loop.
    // Without the loop flag the voice would have stopped by then.
    audio.Update(2.0f);
    EXPECT_TRUE(src->isPlaying()) << "the loop flag set earlier reached the voice";
    EXPECT_NEAR(src->time(), std::fmod(2.0 * 0.85, 1.0), 1e-3);
}

} // namespace
