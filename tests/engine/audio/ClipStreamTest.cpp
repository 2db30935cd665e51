#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Resources.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace qh;

namespace {

// The generated village music: a real Ogg file, 20 s of stereo at the mixer rate.
std::string MusicFile() {
    auto file = Resources::Resolve("Audio/BGM/Village", {".ogg"});
    return file ? *file : std::string();
}

// One voice of `clip` in a mixer of its own, mixed in device-sized blocks.
struct Player {
    explicit Player(std::shared_ptr<AudioClip> clip, float pitch = 1, bool loop = false) {
        id = mixer.CreateVoice();
        Voice& v = voice();
        v.clip = std::move(clip);
        v.pitch = pitch;
        v.loop = loop;
        v.playing = true;
    }
    Voice& voice() { return *mixer.Get(id); }
    std::vector<float> Mix(int frames, int block = 1024) {
        std::vector<float> out((size_t)frames * 2);
        for (int done = 0; done < frames; done += block)
            mixer.Mix(out.data() + 2 * done, std::min(block, frames - done));
        return out;
    }
    AudioMixer mixer;
    VoiceId id;
};

class StreamedMusic : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string file = MusicFile();
        ASSERT_FALSE(file.empty()) << "run the qh_assets target";
        decoded = AudioClip::LoadFile(file, "Village");
        streamed = AudioClip::LoadFile(file, "Village", kMixerSampleRate, AudioClip::Loading::Streamed);
        ASSERT_TRUE(decoded && streamed);
    }
    std::shared_ptr<AudioClip> decoded, streamed;
};

// Only the length is known up front; the samples stay in the file.
TEST_F(StreamedMusic, KeepsNoSamplesButTheSameLength) {
    EXPECT_TRUE(streamed->streamed());
    EXPECT_FALSE(decoded->streamed());
    EXPECT_EQ(streamed->data(), nullptr);
    EXPECT_EQ(streamed->frames(), decoded->frames());
    EXPECT_EQ(streamed->sampleRate(), kMixerSampleRate);
}

// Read in blocks, seeking where the play position jumps, the music sounds exactly as decoded whole:
// across a block boundary of the reader, at another pitch, round the loop point, and to its end.
TEST_F(StreamedMusic, SoundsTheSameAsTheDecodedClip) {
    struct Case {
        const char* label;
        float pitch;
        bool loop;
        int64_t fromEnd; // start this many frames before the end; 0 = from the start
        int frames;
        int block;
    };
    const int64_t n = decoded->frames();
    const Case cases[] = {
        {"start", 1.0f, false, 0, 3 * ClipStream::kBlockFrames + 100, 1024},
        {"odd blocks", 1.0f, false, 0, 2 * ClipStream::kBlockFrames, 333},
        {"fast pitch", 1.15f, true, 0, 12000, 1024},
        {"slow pitch", 0.85f, true, 0, 12000, 512},
        {"round the loop", 1.0f, true, 3000, 9000, 1024},
        {"round the loop, fast", 1.15f, true, 5000, 9000, 735},
        {"to the end", 1.0f, false, 2000, 4096, 1024},
        {"middle", 1.0f, false, n / 2, 6000, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Player whole(decoded, c.pitch, c.loop), read(streamed, c.pitch, c.loop);
        if (c.fromEnd > 0)
            whole.voice().position = read.voice().position = (double)(n - c.fromEnd);
        const auto expected = whole.Mix(c.frames, c.block);
        const auto got = read.Mix(c.frames, c.block);
        int differing = 0;
        for (size_t i = 0; i < got.size(); ++i)
            differing += got[i] != expected[i];
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(read.voice().playing, whole.voice().playing);
        EXPECT_DOUBLE_EQ(read.voice().position, whole.voice().position);
        EXPECT_FALSE(read.voice().stream->failed());
    }
}

// A stopped voice starts again from the first frame; a new clip gets a reader of its own.
TEST_F(StreamedMusic, StopAndRestartReadFromTheBeginningAgain) {
    Player reference(decoded);
    const auto opening = reference.Mix(2048);

    Player p(streamed);
    p.Mix(3 * ClipStream::kBlockFrames);
    p.voice().playing = false; // what AudioSource::Stop does
    p.voice().position = 0;
    p.voice().playing = true;
    EXPECT_EQ(p.Mix(2048), opening);

    const std::string file = MusicFile();
    auto other = AudioClip::LoadFile(file, "Other", kMixerSampleRate, AudioClip::Loading::Streamed);
    ASSERT_NE(other, streamed) << "another name is another clip";
    p.voice().clip = other;
    p.voice().position = 0;
    EXPECT_EQ(p.Mix(2048), opening);
    EXPECT_EQ(p.voice().stream->clip(), other.get());
}

class BrokenMusic : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() /
               ("qh_clip_stream_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    std::string Path(const char* name) const { return (_dir / name).string(); }
    static void Overwrite(const std::string& file, std::streamoff at, const std::string& bytes) {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(at);
        f.write(bytes.data(), (std::streamsize)bytes.size());
    }

    qh::testing::LogCapture log; // warnings and errors
    fs::path _dir;
};

TEST_F(BrokenMusic, FileThatIsNoOggGivesNoClip) {
    std::ofstream(Path("noise.ogg")) << "OggS but not really";
    EXPECT_FALSE(AudioClip::LoadFile(Path("noise.ogg"), "noise", kMixerSampleRate, AudioClip::Loading::Streamed));
    EXPECT_FALSE(AudioClip::LoadFile(Path("gone.ogg"), "gone", kMixerSampleRate, AudioClip::Loading::Streamed));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("noise.ogg"), std::string::npos);
}

// A file spoilt after it was opened: the voice falls silent and stops, and the system says so once.
TEST_F(BrokenMusic, FileSpoiltWhilePlayingIsSilencedAndReported) {
    fs::copy_file(MusicFile(), Path("music.ogg"));
    auto clip = AudioClip::LoadFile(Path("music.ogg"), "music", kMixerSampleRate, AudioClip::Loading::Streamed);
    ASSERT_TRUE(clip);
    std::ofstream(Path("music.ogg"), std::ios::trunc) << "not music any more";

    AudioSystem audio(std::make_unique<NullAudioBackend>());
    VoiceId id = audio.CreateVoice();
    audio.WithVoice(id, [&](Voice& v) {
        v.clip = clip;
        v.loop = true;
        v.playing = true;
    });
    std::vector<float> out(2048, 1.0f);
    audio.mixer().Mix(out.data(), 1024);
    for (float s : out)
        ASSERT_EQ(s, 0.0f);
    EXPECT_FALSE(audio.WithVoice(id, true, [](Voice& v) { return v.playing; }));
    audio.Update(0.1f);
    audio.Update(0.1f);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("music.ogg"), std::string::npos);
}

// Damage inside the file: the reader skips what it cannot decode and plays on without crashing.
TEST_F(BrokenMusic, DamagedPagesAreSkipped) {
    fs::copy_file(MusicFile(), Path("music.ogg"));
    const auto size = (std::streamoff)fs::file_size(Path("music.ogg"));
    auto clip = AudioClip::LoadFile(Path("music.ogg"), "music", kMixerSampleRate, AudioClip::Loading::Streamed);
    ASSERT_TRUE(clip);
    Overwrite(Path("music.ogg"), size / 3, std::string(4000, '\x5a'));

    Player p(clip, 1.0f, true);
    const auto out = p.Mix((int)clip->frames() + 10000);
    for (float s : out)
        ASSERT_TRUE(std::isfinite(s) && std::abs(s) <= 1.0f);
    EXPECT_FALSE(p.voice().stream->failed());
    EXPECT_TRUE(p.voice().playing);
}

} // namespace
