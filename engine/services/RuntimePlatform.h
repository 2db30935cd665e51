#pragma once

namespace qh {

// The phone platform the game behaves as. The desktop build plays the part of one of the two
// stores' builds (a setting), because store identifiers and advert units are per platform.
enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

const char* RuntimePlatformName(RuntimePlatform p);
bool ParseRuntimePlatform(const char* text, RuntimePlatform& out);

} // namespace qh
