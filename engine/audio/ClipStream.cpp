/*
 * Decodes an Ogg Vorbis file into one held block of stereo float frames. Read serves frames from
 * that block and calls Fill on a miss, which seeks if needed and has DecodeBlock replace the
 * block. _start and _count describe what is held, while _decoded tracks the decoder's own
 * position, and the two must move together for indices to stay true. An error ends in Fail, which
 * is permanent.
 */
#include "engine/audio/ClipStream.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace qh {

ClipStream::ClipStream(std::shared_ptr<const AudioClip> clip) : _clip(std::move(clip)) {
    _frames.resize((size_t)kBlockFrames * kMixerChannels);
    if (!Open())
        Fail();
}

bool ClipStream::Open() {
    auto file = std::make_unique<OggVorbis_File>();
    // A failed open has already released what it took.
    if (!_clip || ov_fopen(_clip->file().c_str(), file.get()) != 0)
        return false;
    // Stored only after a successful open, because the destructor calls ov_clear on whatever is
    // held here.
    _file = std::move(file);
    vorbis_info* info = ov_info(_file.get(), -1);
    // Frames are addressed at the clip's rate and never resampled here, so a file with another
    // rate would put every index at the wrong time.
    if (!info || info->channels < 1 || info->rate != _clip->sampleRate())
        return false;
    _channels = info->channels;
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, (Uint8)_channels, (int)info->rate, AUDIO_F32SYS,
                                         kMixerChannels, (int)info->rate);
    if (needed < 0)
        return false;
    // Enough for a block in the file's layout and for the same block converted to stereo.
    const int mult = needed > 0 ? cvt.len_mult : 1;
    // SDL converts in place and may need len_mult times the input. For a mono file with a len_mult
    // of 2 this gives 4096 * 2 * 2 = 16384 floats.
    _converted.resize((size_t)kBlockFrames * (size_t)std::max(_channels, kMixerChannels) * (size_t)mult);
    return true;
}

ClipStream::~ClipStream() {
    if (_file)
        ov_clear(_file.get());
}

void ClipStream::Fail() {
    _failed = true;
    // An empty block makes every later Read miss and reach Fill, which refuses at once, giving
    // silence.
    _count = 0;
}

bool ClipStream::Fill(int64_t index) {
    // _failed is tested first because _clip may be null after a failed open.
    if (_failed || index < 0 || index >= _clip->frames())
        return false;
    // Reading on decodes at most one block to get there; anything else seeks.
    if (index < _decoded || index >= _decoded + kBlockFrames) {
        // With _decoded at 4096, indices 4096 to 8191 read on, while 0 (a loop) or 8192 seeks.
        if (ov_pcm_seek(_file.get(), index) != 0) {
            Fail();
            return false;
        }
        _decoded = index;
    }
    // Normally the first block holds the index. If the file ends before the clip's stated length,
    // decoding runs dry and the caller gets silence without the stream being marked as failed.
    while (DecodeBlock())
        if (index < _start + _count)
            return true;
    return false;
}

bool ClipStream::DecodeBlock() {
    _start = _decoded;
    _count = 0;
    while (_count < kBlockFrames) {
        float** pcm = nullptr;
        int section = 0;
        // The decoder often returns fewer frames than asked, so the loop gathers runs until the
        // block is full or the file ends.
        long n = ov_read_float(_file.get(), &pcm, (int)(kBlockFrames - _count), &section);
        if (n == OV_HOLE)
            continue; // a gap in the stream: keep what follows
        // A chained Ogg file can change its channel count midway; the copy loops and the buffer
        // size rely on the count found in Open.
        if (n < 0 || (n > 0 && ov_info(_file.get(), section)->channels != _channels)) {
            Fail();
            return false;
        }
        if (n == 0)
            break;
        float* dst = &_frames[(size_t)(_count * kMixerChannels)];
        if (_channels == kMixerChannels) {
            for (long i = 0; i < n; ++i) {
                dst[2 * i] = pcm[0][i];
                dst[2 * i + 1] = pcm[1][i];
            }
        } else {
            // Other layouts go through the same conversion as a fully decoded clip.
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < _channels; ++c)
                    _converted[(size_t)(i * _channels + c)] = pcm[c][i];
            SDL_AudioCVT cvt;
            SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, (Uint8)_channels, _clip->sampleRate(), AUDIO_F32SYS, kMixerChannels,
                              _clip->sampleRate());
            cvt.buf = reinterpret_cast<Uint8*>(_converted.data());
            // Length in bytes before conversion: 1024 mono frames are 4096 bytes here and 8192
            // once converted to stereo.
            cvt.len = (int)(n * _channels * (long)sizeof(float));
            if (SDL_ConvertAudio(&cvt) != 0) {
                Fail();
                return false;
            }
            std::memcpy(dst, _converted.data(), (size_t)n * kMixerChannels * sizeof(float));
        }
        _count += n;
        _decoded += n;
    }
    return _count > 0;
}

} // namespace qh
