/*
 * Turns float samples into a WAV file in one forward pass. The payload size is worked out before
 * anything is written, so the header needs no patching afterwards, and numbers go through Put,
 * which fixes their byte order whatever the host's.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Writes small WAV files of any common layout, so the loader can be fed formats the game's own
// generator never produces.
namespace wavfile {

enum class Sample { U8, S16, F32 };

// Low byte first, as RIFF wants: v = 0x0102 with bytes = 2 writes 02, then 01.
inline void Put(std::FILE* f, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        std::fputc((int)(v >> (8 * i) & 0xff), f);
}

// `interleaved` holds channels * frames values in [-1, 1].
inline bool Write(const std::string& path, const std::vector<float>& interleaved, int channels, int rate,
                  Sample sample) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const int bytes = sample == Sample::U8 ? 1 : sample == Sample::S16 ? 2 : 4;
    const uint32_t data = (uint32_t)(interleaved.size() * (size_t)bytes);
    std::fwrite("RIFF", 1, 4, f);
    // The size counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // chunk's header, then the samples.
    Put(f, 36 + data, 4);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put(f, 16, 4);
    Put(f, sample == Sample::F32 ? 3 : 1, 2);
    Put(f, (uint32_t)channels, 2);
    Put(f, (uint32_t)rate, 4);
    Put(f, (uint32_t)(rate * channels * bytes), 4);
    Put(f, (uint32_t)(channels * bytes), 2);
    Put(f, (uint32_t)(bytes * 8), 2);
    std::fwrite("data", 1, 4, f);
    Put(f, data, 4);
    // Eight-bit samples are unsigned around 128: -1 gives 0, 0 gives 128 and 1 gives 255.
    // Sixteen-bit ones are signed, -32767 to 32767.
    for (float x : interleaved) {
        if (sample == Sample::U8)
            Put(f, (uint32_t)std::lround((x + 1) * 127.5f), 1);
        else if (sample == Sample::S16)
            Put(f, (uint32_t)(uint16_t)(int16_t)std::lround(x * 32767), 2);
        else {
            uint32_t bits;
            static_assert(sizeof bits == sizeof x);
            std::memcpy(&bits, &x, 4);
            Put(f, bits, 4);
        }
    }
    // Closing flushes what is still buffered, so a failure there also returns false.
    return std::fclose(f) == 0;
}

} // namespace wavfile
