/*
 * Writes small sound files into a temporary folder, loads them through AudioClip and compares
 * name, rate, length and level with what was written. AudioClipFiles makes and removes the folder
 * around each test, and WavFormats runs one decoding test over several layouts. The resource test
 * points the global Resources roots at that folder for a while, whereas the GeneratedSound tests
 * read the built assets through the roots already in force.
 */
#include "engine/audio/AudioClip.h"
#include "WavFile.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;
using namespace qh;

namespace {

class AudioClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps tests from sharing a folder. For a parameterised test it contains a
        // slash, so the path is nested and needs create_directories rather than create_directory.
        _dir = fs::temp_directory_path() /
               ("qh_audio_clip_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    std::string Path(const std::string& file) const { return (_dir / file).string(); }

    fs::path _dir;
};

struct WavCase {
    const char* label;
    int channels;
    int rate;
    wavfile::Sample sample;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const WavCase& c, std::ostream* os) {
    *os << c.label;
}

class WavFormats : public AudioClipFiles, public ::testing::WithParamInterface<WavCase> {};

// Any layout comes out as stereo at the mixer rate with its length and level kept.
TEST_P(WavFormats, DecodesToStereoAtMixerRate) {
    const WavCase c = GetParam();
    const double seconds = 0.25;
    // Rounds down: 0.25 s at 22050 Hz is 5512.5, so 5512 frames are written. The length check
    // below allows for the lost half frame.
    const int frames = (int)(seconds * c.rate);
    std::vector<float> in((size_t)(frames * c.channels));
    for (int i = 0; i < frames; ++i) {
        in[(size_t)(i * c.channels)] = 0.5f;
        // The right channel differs in sign and level, so swapped or merged channels would fail
        // the checks at the end.
        if (c.channels == 2)
            in[(size_t)(i * 2 + 1)] = -0.25f;
    }
    ASSERT_TRUE(wavfile::Write(Path("clip.wav"), in, c.channels, c.rate, c.sample));

    auto clip = AudioClip::LoadFile(Path("clip.wav"), "clip");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "clip");
    EXPECT_EQ(clip->sampleRate(), kMixerSampleRate);
    EXPECT_NEAR(clip->length(), seconds, 0.005);
    // Middle frame: away from the resampler's edges.
    const float* mid = clip->data() + 2 * (clip->frames() / 2);
    // The tolerance has to cover 8-bit samples, whose step is about 1/128 = 0.008. A mono file
    // must give the same level on both sides.
    EXPECT_NEAR(mid[0], 0.5f, 0.02f);
    EXPECT_NEAR(mid[1], c.channels == 2 ? -0.25f : 0.5f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WavFormats,
                         ::testing::Values(WavCase{"u8_mono_22k", 1, 22050, wavfile::Sample::U8},
                                           WavCase{"s16_mono_48k", 1, 48000, wavfile::Sample::S16},
                                           WavCase{"s16_stereo_44k", 2, 44100, wavfile::Sample::S16},
                                           WavCase{"f32_stereo_48k", 2, 48000, wavfile::Sample::F32},
                                           WavCase{"s16_stereo_32k", 2, 32000, wavfile::Sample::S16}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioClipFiles, UnreadableFilesGiveNoClip) {
    std::ofstream(Path("garbage.wav")) << "not a riff file at all";
    // Starts with the real Ogg page marker, so looking at the first four bytes is not enough to
    // reject it.
    std::ofstream(Path("garbage.ogg")) << "OggS but not really";
    std::ofstream(Path("sound.mp3")) << "whatever";
    for (const char* f : {"garbage.wav", "garbage.ogg", "sound.mp3", "missing.wav"})
        EXPECT_FALSE(AudioClip::LoadFile(Path(f), f)) << f;
}

TEST_F(AudioClipFiles, LoadsByResourcePathWithoutExtension) {
    const auto roots = Resources::Roots();
    fs::create_directories(_dir / "Audio" / "SE");
    ASSERT_TRUE(wavfile::Write((_dir / "Audio/SE/beep.wav").string(), std::vector<float>(4800, 0.1f), 1,
                               48000, wavfile::Sample::S16));
    std::ofstream((_dir / "Audio/SE/readme.txt").string()) << "not a sound";
    Resources::SetRoots({_dir.string()});

    auto clip = AudioClip::Load("Audio/SE/beep");
    auto all = AudioClip::LoadAll("Audio/SE");
    auto missing = AudioClip::Load("Audio/SE/nothing");
    // The roots are global, and a failing ASSERT leaves the test at once, so they are put back
    // before the first check on the results.
    Resources::SetRoots(roots);

    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_NEAR(clip->length(), 0.1, 1e-3);
    ASSERT_EQ(all.size(), 1u) << "the text file is not a clip";
    EXPECT_EQ(all[0]->name(), "beep");
    EXPECT_FALSE(missing);
}

// The generated music is Ogg Vorbis; a loop must decode to its whole length, not a first packet.
TEST(GeneratedSound, MusicDecodesFromOgg) {
    auto village = AudioClip::Load("Audio/BGM/Village");
    ASSERT_TRUE(village) << "run the qh_assets target";
    EXPECT_NEAR(village->length(), 20.0, 0.01); // 8 bars at 96 bpm
    float peak = 0;
    // Samples are interleaved, so frames() * 2 covers both channels.
    for (int64_t i = 0; i < village->frames() * 2; ++i)
        peak = std::max(peak, std::abs(village->data()[i]));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
}

TEST(GeneratedSound, EveryEffectFolderEntryLoads) {
    auto effects = AudioClip::LoadAll("Audio/SE");
    std::set<std::string> names;
    for (auto& c : effects) {
        names.insert(c->name());
        EXPECT_GT(c->length(), 0.02) << c->name();
        EXPECT_LT(c->length(), 4.0) << c->name() << ": effects stay short";
    }
    // An empty folder would pass the loop above without a single check; these names make it fail.
    EXPECT_TRUE(names.count("system_pi_high"));
    EXPECT_TRUE(names.count("typing_beep_0"));
}

} // namespace
