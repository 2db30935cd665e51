/*
 * Plays the mixer through an SDL audio device that pulls sound by callback. Start initialises SDL
 * audio if needed, opens the device and unpauses it; Stop undoes this in reverse and also cleans
 * up after a Start that failed to open the device. The mixer is borrowed, so it must outlive the
 * open device.
 */
#include "engine/audio/SdlAudioBackend.h"

#include "engine/audio/AlsaMessages.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace qh {

SdlAudioBackend::SdlAudioBackend(std::string driver, int bufferFrames)
    : _driver(std::move(driver)), _bufferFrames(bufferFrames) {}

SdlAudioBackend::~SdlAudioBackend() {
    Stop();
}

bool SdlAudioBackend::Start(AudioMixer& mixer) {
    // A repeated Start closes the earlier device first, so neither it nor its audio init is left
    // behind.
    Stop();
    // Done before SDL probes its drivers, so that ALSA's messages during the probe already go to
    // the log.
    AlsaMessages::RouteToLog();
    if (!_driver.empty()) {
        // A named driver gets its own audio init; SDL_InitSubSystem would take the default one.
        if (SDL_AudioInit(_driver.c_str()) != 0) {
            Log::Warning(std::string("audio driver '") + _driver + "' unavailable: " + SDL_GetError());
            return false;
        }
        _initedSubsystem = true;
    } else if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        // If audio was already initialised elsewhere, _initedSubsystem stays false and Stop leaves
        // it running.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("no audio: ") + SDL_GetError());
            return false;
        }
        _initedSubsystem = true;
    }
    // Must be set before the device is unpaused, because the callback uses it without a null
    // check.
    _mixer = &mixer;
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = kMixerChannels;
    // Counted in frames, not bytes: 1024 frames at 48000 Hz are about 21 ms of sound per callback.
    want.samples = (Uint16)_bufferFrames;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to the device's own format behind the callback.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        Log::Warning(std::string("no audio device: ") + SDL_GetError());
        Stop();
        return false;
    }
    // SDL opens devices paused; mixing starts only with this call.
    SDL_PauseAudioDevice(_device, 0);
    Log::Info(std::string("audio device open (") + SDL_GetCurrentAudioDriver() + ")");
    return true;
}

void SdlAudioBackend::Stop() {
    // Closing the device ends the callbacks, so it comes before the audio shutdown and before
    // _mixer is cleared.
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
        _device = 0;
    }
    if (_initedSubsystem) {
        // The shutdown must match the init: SDL_AudioQuit pairs with the SDL_AudioInit used for a
        // named driver.
        if (_driver.empty())
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        else
            SDL_AudioQuit();
        _initedSubsystem = false;
    }
    _mixer = nullptr;
}

void SdlAudioBackend::Lock() {
    // With no device open there is no callback to exclude, so locking does nothing.
    if (_device != 0)
        SDL_LockAudioDevice(_device);
}

void SdlAudioBackend::Unlock() {
    if (_device != 0)
        SDL_UnlockAudioDevice(_device);
}

std::string SdlAudioBackend::Name() const {
    const char* d = _device != 0 ? SDL_GetCurrentAudioDriver() : nullptr;
    return std::string("sdl:") + (d ? d : "closed");
}

void SdlAudioBackend::Callback(void* userdata, Uint8* stream, int len) {
    auto* self = static_cast<SdlAudioBackend*>(userdata);
    // SDL gives the length in bytes; a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    const int frames = len / (int)(sizeof(float) * kMixerChannels);
    self->_mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

} // namespace qh
