#pragma once
#include <array>

namespace qh {

// The short blips the dialogue writer picks from while it types; they sit among the effects
// ("Audio/SE/<name>"), so the audio manager also holds them by name.
struct TypingBeeps {
    static constexpr std::array<const char*, 3> NAMES{"typing_beep_0", "typing_beep_1", "typing_beep_2"};
};

} // namespace qh
