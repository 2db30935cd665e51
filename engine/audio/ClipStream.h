#pragma once
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <vector>

struct OggVorbis_File;

namespace qh {

// Reads a streamed clip's Ogg file a block at a time for one voice, on the audio thread. Only one
// block of mixer-format frames is held, so the memory does not grow with the length of the music.
// Reading in order decodes on; a jump (a loop back to the start, a new play position) seeks.
class ClipStream {
public:
    static constexpr int kBlockFrames = 4096;

    explicit ClipStream(std::shared_ptr<const AudioClip> clip);
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    const AudioClip* clip() const { return _clip.get(); }
    // The file could not be opened or decoded further; frames read as silence from then on.
    bool failed() const { return _failed; }

    // Stereo frame `index` of the clip; silence past its end or once the stream has failed.
    void Read(int64_t index, float& left, float& right) {
        if (index < _start || index >= _start + _count) {
            if (!Fill(index)) {
                left = right = 0;
                return;
            }
        }
        const float* f = &_frames[(size_t)(2 * (index - _start))];
        left = f[0];
        right = f[1];
    }

private:
    bool Open();
    // Makes the held block contain `index`; false when it cannot.
    bool Fill(int64_t index);
    // Decodes the next block after the decoder's position into _frames; false at the end or on error.
    bool DecodeBlock();
    void Fail();

    std::shared_ptr<const AudioClip> _clip;
    std::unique_ptr<OggVorbis_File> _file;
    int _channels = 0;
    std::vector<float> _frames;    // stereo, mixer format
    std::vector<float> _converted; // room for a block of the file's own channel layout
    int64_t _start = 0;            // clip frame of _frames[0]
    int64_t _count = 0;            // frames held
    int64_t _decoded = 0;          // the decoder's next frame
    bool _failed = false;
};

} // namespace qh
