#include "AudioFixture.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Time.h"

using namespace qh;

namespace {

using NullBackendTiming = AudioFixture;

// Headless, a clip "plays" for exactly its length of game time, so code that waits for a sound
// to end behaves as it does with a device.
TEST_F(NullBackendTiming, ClipPlaysForItsLengthOfGameTime) {
    struct Case {
        double seconds;
        float pitch;
        int framesStillPlaying; // at 60 frames per second
    };
    for (Case c : {Case{0.4, 1.0f, 23}, Case{0.46, 1.15f, 23}, Case{0.34, 0.85f, 23}, Case{1.0, 1.0f, 59}}) {
        AudioSource* src = NewSource();
        src->SetClip(ConstantClip("c", c.seconds));
        src->SetPitch(c.pitch);
        src->Play();
        Frames(c.framesStillPlaying);
        EXPECT_TRUE(src->isPlaying()) << c.seconds << " s at pitch " << c.pitch;
        Frames(2);
        EXPECT_FALSE(src->isPlaying()) << c.seconds << " s at pitch " << c.pitch;
    }
}

TEST_F(NullBackendTiming, TimePositionFollowsGameTimeWithoutDrift) {
    AudioSource* src = NewSource();
    src->SetClip(ConstantClip("long", 100));
    src->Play();
    // 1/60 is not a whole number of frames at 48 kHz: the remainders must add up, not get lost.
    Frames(600);
    EXPECT_NEAR(src->time(), Time::unscaledTime(), 1.0 / kMixerSampleRate);
    EXPECT_NEAR(src->time(), 10.0, 1e-3);
}

TEST_F(NullBackendTiming, LoopingClipWrapsInGameTime) {
    AudioSource* src = NewSource();
    src->SetClip(ConstantClip("loop", 0.5));
    src->SetLoop(true);
    src->Play();
    Frames(45); // 0.75 s
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.25, 1e-3);
}

// A device plays in real time, so the time scale must not slow the sounds down.
TEST_F(NullBackendTiming, IgnoresTheTimeScale) {
    AudioSource* src = NewSource();
    src->SetClip(ConstantClip("long", 10));
    src->Play();
    Time::SetTimeScale(0.5f);
    Frames(60);
    Time::SetTimeScale(1);
    EXPECT_NEAR(src->time(), 1.0, 1e-3);
}

TEST_F(NullBackendTiming, UpdateAloneMovesVoicesWithoutAnEngine) {
    AudioSource* src = NewSource();
    src->SetClip(ConstantClip("c", 0.1));
    src->Play();
    _audio->Update(0.05f);
    EXPECT_TRUE(src->isPlaying());
    _audio->Update(0.05f);
    EXPECT_FALSE(src->isPlaying());
}

using Listener = AudioFixture;

TEST_F(Listener, MixIsSilentUntilAnEnabledListenerExists) {
    _audio->SetMasterVolume(0.8f);
    Frames(1);
    EXPECT_FLOAT_EQ(_audio->mixer().masterGain(), 0.0f);
    auto* listener = _scene->CreateObject("ears")->AddComponent<AudioListener>();
    Frames(1);
    EXPECT_FLOAT_EQ(_audio->mixer().masterGain(), 0.8f);
    listener->SetEnabled(false);
    Frames(1);
    EXPECT_FLOAT_EQ(_audio->mixer().masterGain(), 0.0f);
    listener->SetEnabled(true);
    Destroy(listener->gameObject());
    Frames(2);
    EXPECT_EQ(AudioListener::EnabledCount(), 0);
}

TEST(AudioSystemBackends, HeadlessUsesTheNullBackend) {
    auto sys = AudioSystem::Create(true);
    EXPECT_FALSE(sys->HasDevice());
    EXPECT_EQ(sys->backend().Name(), "null");
    EXPECT_EQ(AudioSystem::Current(), sys.get());
    sys.reset();
    EXPECT_EQ(AudioSystem::Current(), nullptr);
}

TEST(AudioSystemBackends, DeviceThatWillNotOpenFallsBackToSilence) {
    AudioSystem sys(std::make_unique<SdlAudioBackend>("no_such_driver"));
    EXPECT_FALSE(sys.HasDevice());
    EXPECT_EQ(sys.backend().Name(), "null");
    // And the voices still keep game time.
    VoiceId id = sys.CreateVoice();
    sys.WithVoice(id, [](Voice& v) {
        v.clip = ConstantClip("c", 0.1);
        v.playing = true;
    });
    sys.Update(0.2f);
    EXPECT_EQ(sys.PlayingCount(), 0);
}

// The dummy driver gives a real device thread; voice changes go through its lock.
TEST(AudioSystemBackends, SdlDeviceWithDummyDriver) {
    AudioSystem sys(std::make_unique<SdlAudioBackend>("dummy"));
    ASSERT_TRUE(sys.HasDevice());
    EXPECT_EQ(sys.backend().Name(), "sdl:dummy");
    VoiceId id = sys.CreateVoice();
    sys.WithVoice(id, [](Voice& v) {
        v.clip = ConstantClip("long", 30);
        v.loop = true;
        v.playing = true;
    });
    // With a device, game time does not move the voices; only the device does (never backwards).
    const double before = sys.WithVoice(id, -1.0, [](Voice& v) { return v.position; });
    sys.Update(5.0f);
    const double after = sys.WithVoice(id, -1.0, [](Voice& v) { return v.position; });
    EXPECT_LT(after - before, 5.0 * kMixerSampleRate);
    EXPECT_EQ(sys.PlayingCount(), 1);
    sys.ReleaseVoice(id);
    EXPECT_EQ(sys.PlayingCount(), 0);
}

} // namespace
