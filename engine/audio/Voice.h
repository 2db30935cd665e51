#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipStream.h"

#include <cstdint>
#include <memory>

namespace qh {

// The playback state of one sound source inside the mixer. Only touched with the mixer locked.
struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0; // in clip frames; fractional while the pitch is not 1
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playing = false;
    // The reader of a streamed clip, opened by the mixer when the voice first sounds it.
    std::unique_ptr<ClipStream> stream;
    bool streamFailureReported = false;
};

// Names a voice slot; the generation keeps a released slot's old owner from touching its next user.
struct VoiceId {
    int index = -1;
    uint32_t generation = 0;
    bool valid() const { return index >= 0; }
};

} // namespace qh
