#pragma once

namespace qh {

// Names of the attack-effect templates (below "Templates/Effects/").
struct EffectName {
    static constexpr const char* ASSASSINATION = "AssassinationEffect";
    static constexpr const char* PUNCH = "PunchEffect";
    static constexpr const char* SLASH = "SlashEffect";
    static constexpr const char* MAGIC_THUNDER = "MagicThunderEffect";
    static constexpr const char* MAGIC_ROCK = "MagicRockEffect";
};

} // namespace qh
