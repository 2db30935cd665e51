#pragma once
#include <string>

namespace qh {

class AudioMixer;

// Where the mix goes. A device backend pulls the mix on its own thread in real time; a backend
// without a device leaves the voices to be moved on by game time (AudioSystem::Update).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Begins feeding the mixer's output to the backend. False if it cannot (no device).
    virtual bool Start(AudioMixer& mixer) = 0;
    virtual void Stop() = 0;
    // Held around every change of voice state, so the device thread never sees half of one.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // True when nothing consumes the mix in real time and the voices follow the game clock instead.
    virtual bool AdvancesWithGameTime() const = 0;
    virtual std::string Name() const = 0;
};

} // namespace qh
