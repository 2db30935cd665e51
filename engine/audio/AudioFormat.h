#pragma once

namespace qh {

// Everything inside the mixer is interleaved float stereo at one rate; clips are converted to it
// once when they are loaded, so mixing never converts formats.
inline constexpr int kMixerSampleRate = 48000;
inline constexpr int kMixerChannels = 2;

} // namespace qh
