#pragma once
#include "engine/audio/AudioBackend.h"

namespace qh {

// No device (headless runs, tests): nothing is heard, and voices play out in game time, so a
// 0.4 s clip reports playing for 0.4 s of game time just as it would with sound.
class NullAudioBackend : public AudioBackend {
public:
    bool Start(AudioMixer&) override { return true; }
    void Stop() override {}
    // Everything runs on the main thread; there is nobody to exclude.
    void Lock() override {}
    void Unlock() override {}
    bool AdvancesWithGameTime() const override { return true; }
    std::string Name() const override { return "null"; }
};

} // namespace qh
