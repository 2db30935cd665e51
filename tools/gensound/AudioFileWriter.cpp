/*
 * Writes sample buffers to disk, mono as plain WAV and interleaved stereo as Ogg Vorbis. WriteWav
 * puts out a fixed header and then the samples one by one. WriteOgg feeds the encoder in chunks,
 * and the sound passes from analysis blocks to packets to Ogg pages, which WritePages sends to the
 * file. Both return false if the file can't be opened or closed.
 */
#include "AudioFileWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace gensound {
namespace {

// Splits the value by shifts, low byte first, so the file is little-endian on any host: 0x1234
// becomes 34 12.
void Put16(std::FILE* f, uint16_t v) {
    unsigned char b[2] = {(unsigned char)(v & 0xff), (unsigned char)(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
void Put32(std::FILE* f, uint32_t v) {
    unsigned char b[4] = {(unsigned char)(v & 0xff), (unsigned char)(v >> 8 & 0xff),
                          (unsigned char)(v >> 16 & 0xff), (unsigned char)(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

bool WritePages(std::FILE* f, ogg_stream_state& os, bool flush) {
    ogg_page page;
    // Pageout yields a page only once enough data has gathered, while flush forces out whatever is
    // left.
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        if (std::fwrite(page.header, 1, (size_t)page.header_len, f) != (size_t)page.header_len)
            return false;
        if (std::fwrite(page.body, 1, (size_t)page.body_len, f) != (size_t)page.body_len)
            return false;
    }
    return true;
}

} // namespace

bool WriteWav(const std::string& path, const Buffer& mono) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const uint32_t dataBytes = (uint32_t)mono.size() * 2;
    std::fwrite("RIFF", 1, 4, f);
    // Size of all that follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the head of the
    // data chunk, then the samples.
    Put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1); // PCM
    Put16(f, 1); // mono
    Put32(f, kRate);
    Put32(f, kRate * 2);
    Put16(f, 2);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, dataBytes);
    // Clamping first keeps loud samples from overflowing 16 bits: 1.5 is stored as 32767.
    for (float x : mono)
        Put16(f, (uint16_t)(int16_t)std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
    return std::fclose(f) == 0;
}

bool WriteOgg(const std::string& path, const Buffer& stereo, float quality) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, kRate, quality) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "quillhaven gensound");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x51484e44);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing here makes the audio start on a fresh page, as Vorbis in Ogg requires.
    bool ok = WritePages(f, os, true);

    const size_t frames = stereo.size() / 2;
    const size_t chunk = 1024;
    for (size_t done = 0; ok; done += chunk) {
        // 2500 frames go in as 1024, 1024 and 452, then a last round with n = 0 ends the stream
        // and drains the encoder.
        const size_t n = done < frames ? std::min(chunk, frames - done) : 0;
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, (int)n);
            for (size_t i = 0; i < n; ++i) {
                buf[0][i] = stereo[2 * (done + i)];
                buf[1][i] = stereo[2 * (done + i) + 1];
            }
        }
        vorbis_analysis_wrote(&vd, (int)n); // 0 marks the end of the stream
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                ok = ok && WritePages(f, os, false);
            }
        }
        if (n == 0)
            break;
    }
    ok = ok && WritePages(f, os, true);

    // The block is cleared before the dsp state it belongs to, and the info last, since the dsp
    // state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(f) == 0 && ok;
}

} // namespace gensound
