/*
 * Keeps a shared count of enabled listeners, with a flag in each so repeated calls and destruction
 * count once.
 */
#include "engine/audio/AudioListener.h"

namespace qh {

AudioListener::~AudioListener() {
    if (_counted)
        --_enabledCount;
}

void AudioListener::OnEnable() {
    if (_counted)
        return;
    _counted = true;
    ++_enabledCount;
}

void AudioListener::OnDisable() {
    if (!_counted)
        return;
    _counted = false;
    --_enabledCount;
}

} // namespace qh
