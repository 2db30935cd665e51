#pragma once

namespace qh {

// Everything inside the mixer is interleaved float stereo at one rate; decoded clips are converted
// to it once when they are loaded, streamed ones a block at a time as they are read (their own
// rate kept: the mixer steps through them at rate / mixer rate, as it does for pitch).
inline constexpr int kMixerSampleRate = 48000;
inline constexpr int kMixerChannels = 2;

} // namespace qh
