#pragma once
#include "engine/audio/AudioBackend.h"

#include <SDL.h>

#include <string>

namespace qh {

// The SDL audio device. SDL calls the mix on its audio thread with the device lock held; the game
// takes the same lock (SDL_LockAudioDevice) for every change of voice state.
class SdlAudioBackend : public AudioBackend {
public:
    // An empty driver name lets SDL choose (or follow SDL_AUDIODRIVER).
    explicit SdlAudioBackend(std::string driver = "", int bufferFrames = 1024);
    ~SdlAudioBackend() override;

    bool Start(AudioMixer& mixer) override;
    void Stop() override;
    void Lock() override;
    void Unlock() override;
    bool AdvancesWithGameTime() const override { return false; }
    std::string Name() const override;

private:
    static void Callback(void* userdata, Uint8* stream, int len);

    std::string _driver;
    int _bufferFrames;
    SDL_AudioDeviceID _device = 0;
    bool _initedSubsystem = false;
    AudioMixer* _mixer = nullptr;
};

} // namespace qh
