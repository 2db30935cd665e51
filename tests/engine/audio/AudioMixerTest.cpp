/*
 * Checks the mixer's arithmetic by setting Voice fields directly and reading the interleaved
 * stereo output, with no engine or device involved. The Mixer fixture starts voices and mixes
 * blocks on demand; ramp clips show which clip position a sample came from, constant clips make
 * levels easy to add up. The last test runs two mixers side by side, one through Mix and one
 * through Advance, and compares where their voices end up.
 */
#include "engine/audio/AudioMixer.h"
#include "TestClips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace qh;

namespace {

class Mixer : public ::testing::Test {
protected:
    // Each call overwrites _id, so after two calls the helpers that use it see only the later
    // voice.
    Voice& Start(std::shared_ptr<AudioClip> clip, float pitch = 1, bool loop = false, float volume = 1) {
        _id = _mixer.CreateVoice();
        Voice& v = *_mixer.Get(_id);
        v.clip = std::move(clip);
        v.pitch = pitch;
        v.loop = loop;
        v.volume = volume;
        v.playing = true;
        return v;
    }
    // Mixes in blocks of `block` frames until the voice stops; returns the frames it sounded for.
    int64_t FramesUntilStopped(int block = 256) {
        std::vector<float> out((size_t)block * 2);
        int64_t total = 0;
        // The cap of ten seconds of output turns a voice that never stops into a wrong count
        // instead of an endless loop.
        while (_mixer.Get(_id)->playing && total < 10 * kMixerSampleRate) {
            _mixer.Mix(out.data(), block);
            // Counts whole blocks, so the result is exact only if the block divides the sounding
            // length: 1000 frames in blocks of 256 would give 1024.
            total += block;
        }
        return total;
    }
    std::vector<float> Mix(int frames) {
        std::vector<float> out((size_t)frames * 2);
        _mixer.Mix(out.data(), frames);
        return out;
    }

    AudioMixer _mixer;
    VoiceId _id;
};

TEST_F(Mixer, PlaysClipSamplesScaledByVolume) {
    Start(RampClip("ramp", 1000), 1, false, 0.5f);
    auto out = Mix(100);
    for (int i : {0, 1, 50, 99}) {
        EXPECT_FLOAT_EQ(out[(size_t)(2 * i)], 0.5f * i / 1000.0f);
        EXPECT_FLOAT_EQ(out[(size_t)(2 * i + 1)], -0.5f * i / 1000.0f);
    }
    // The position counts clip frames, not samples or seconds.
    EXPECT_DOUBLE_EQ(_mixer.Get(_id)->position, 100);
}

// Pitch resamples: a higher pitch plays the clip faster and so for a shorter time.
TEST_F(Mixer, PitchChangesPlayingLengthAndReadsBetweenFrames) {
    struct Case {
        float pitch;
        int64_t frames; // output frames until the 4800-frame clip is over
    };
    // The count is the clip length divided by pitch, rounded up: 4800 / 1.15 = 4173.9 gives 4174,
    // since output frame 4173 still reads at 4798.95 and the next one lies past the end.
    for (Case c :
         {Case{1.0f, 4800}, Case{2.0f, 2400}, Case{0.5f, 9600}, Case{1.15f, 4174}, Case{0.85f, 5648}}) {
        Start(RampClip("ramp", 4800), c.pitch);
        std::vector<float> out(2 * 10000);
        _mixer.Mix(out.data(), 10000);
        int64_t sounding = 0;
        // Finds the last frame that is not silent. Frame 0 is left out because the ramp starts at
        // zero.
        for (int64_t i = 1; i < 10000; ++i)
            if (out[(size_t)(2 * i)] != 0)
                sounding = i + 1;
        EXPECT_EQ(sounding, c.frames) << "pitch " << c.pitch;
        EXPECT_FALSE(_mixer.Get(_id)->playing);
        // Frame 3 of the output sits at 3 * pitch inside the ramp.
        EXPECT_NEAR(out[6], 3 * c.pitch / 4800.0f, 1e-6f) << "pitch " << c.pitch;
        // The next Start overwrites _id, so the voice has to be released while its id is still
        // known.
        _mixer.ReleaseVoice(_id);
    }
}

TEST_F(Mixer, LoopingVoiceWrapsAndKeepsPlaying) {
    Start(RampClip("ramp", 1000), 1, true);
    auto out = Mix(1500);
    EXPECT_TRUE(_mixer.Get(_id)->playing);
    EXPECT_DOUBLE_EQ(_mixer.Get(_id)->position, 500);
    EXPECT_FLOAT_EQ(out[2 * 1000], 0.0f);           // back at the first frame
    EXPECT_FLOAT_EQ(out[2 * 1001], 1.0f / 1000.0f); // and on from there
}

TEST_F(Mixer, FinishedVoiceRewinds) {
    Start(RampClip("ramp", 1000));
    // Blocks of 100 divide the clip evenly, so the count can be compared exactly.
    EXPECT_EQ(FramesUntilStopped(100), 1000);
    EXPECT_DOUBLE_EQ(_mixer.Get(_id)->position, 0);
}

TEST_F(Mixer, SumIsClippedAndScaledByMasterGain) {
    Start(ConstantClip("a", 0.1, 0.8f), 1, true);
    Start(ConstantClip("b", 0.1, 0.8f), 1, true);
    EXPECT_FLOAT_EQ(Mix(10)[4], 1.0f);
    _mixer.SetMasterGain(0.25f);
    // Shows that the gain comes before the clipping: (0.8 + 0.8) * 0.25 = 0.4, whereas clipping
    // the sum to 1 first would give 0.25.
    EXPECT_FLOAT_EQ(Mix(10)[4], 0.4f);
    _mixer.SetMasterGain(0);
    EXPECT_FLOAT_EQ(Mix(10)[4], 0.0f);
}

TEST_F(Mixer, ReleasedVoiceIdNeverReachesTheSlotsNextUser) {
    VoiceId first = _mixer.CreateVoice();
    _mixer.ReleaseVoice(first);
    VoiceId second = _mixer.CreateVoice();
    EXPECT_EQ(second.index, first.index) << "the slot is reused";
    EXPECT_EQ(_mixer.Get(first), nullptr);
    EXPECT_NE(_mixer.Get(second), nullptr);
    _mixer.ReleaseVoice(first); // stale: must not free the new user's voice
    EXPECT_NE(_mixer.Get(second), nullptr);
    EXPECT_EQ(_mixer.VoiceCount(), 1u);
}

// Without a device the voices are moved on by Advance; they must end up where mixing would put them.
TEST(MixerAdvance, MatchesMixingForTheSameNumberOfFrames) {
    struct Case {
        float pitch;
        bool loop;
        int64_t clipFrames;
        int64_t frames;
        int block;
    };
    // Covers stopping short of the end, exactly on it and beyond it, and loops whose length does
    // not line up with the blocks. With 50000 frames over a looping clip of 19200, the voice wraps
    // twice and ends at 11600.
    const Case cases[] = {
        {1.0f, false, 19200, 10000, 800},  {1.0f, false, 19200, 19200, 800},
        {1.0f, false, 19200, 30000, 800},  {1.15f, false, 19200, 16000, 800},
        {0.85f, false, 19200, 22000, 735}, {1.0f, true, 19200, 50000, 800},
        {1.15f, true, 4800, 50000, 1024},  {0.85f, true, 4801, 50000, 333},
        {2.5f, true, 100, 1000, 7},
    };
    for (const Case& c : cases) {
        AudioMixer mixed, advanced;
        auto clip = ConstantClip("c", (double)c.clipFrames / kMixerSampleRate);
        for (AudioMixer* m : {&mixed, &advanced}) {
            Voice& v = *m->Get(m->CreateVoice());
            v.clip = clip;
            v.pitch = c.pitch;
            v.loop = c.loop;
            v.playing = true;
        }
        std::vector<float> out((size_t)c.block * 2);
        for (int64_t done = 0; done < c.frames; done += c.block) {
            // The last block is cut to what remains: 10000 frames in blocks of 800 are twelve full
            // blocks and one of 400.
            const int n = (int)std::min<int64_t>(c.block, c.frames - done);
            mixed.Mix(out.data(), n);
            advanced.Advance(n);
        }
        // {0, 0} is the id of the first voice created in a fresh mixer.
        const Voice& a = *mixed.Get({0, 0});
        const Voice& b = *advanced.Get({0, 0});
        SCOPED_TRACE(testing::Message()
                     << "pitch " << c.pitch << " loop " << c.loop << " frames " << c.frames);
        EXPECT_EQ(a.playing, b.playing);
        EXPECT_NEAR(a.position, b.position, 1e-6);
    }
}

} // namespace
