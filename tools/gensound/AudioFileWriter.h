#pragma once
#include "Dsp.h"

#include <string>

namespace gensound {

// 16-bit PCM WAV of a mono buffer at kRate.
bool WriteWav(const std::string& path, const Buffer& mono);
// Ogg Vorbis (VBR at `quality`, -0.1 .. 1) of an interleaved stereo buffer at kRate. The stream
// serial number is fixed so the same input always gives the same bytes.
bool WriteOgg(const std::string& path, const Buffer& stereo, float quality);

} // namespace gensound
