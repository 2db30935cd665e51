/*
 * Plays typing sounds through one audio source. Play readies it for a clip, a sound effect or
 * beeps; in beep mode nothing sounds until OnGlyph is called for a shown glyph. The other methods
 * mostly set targetVolume, and Update moves the real volume towards it frame by frame.
 */
#include "game/events/WriterAudioExtension.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/audio/TypingBeeps.h"

#include <algorithm>

namespace qh {

// Without an audio manager the volume is 0, so the sounds stay silent.
float WriterAudioExtension::SeVolume() {
    auto* audio = AudioManager::Instance();
    return audio ? audio->SeVolume() : 0.f;
}

// Replaces the list. Names without a clip are skipped, so it may end up empty, and then Play does
// nothing in beep mode.
void WriterAudioExtension::LoadDefaultBeeps() {
    beepSounds.clear();
    if (auto* audio = AudioManager::Instance())
        for (const char* name : TypingBeeps::NAMES)
            if (auto clip = audio->SeClip(name))
                beepSounds.push_back(clip);
}

// A clip passed in wins over the audio mode; null leaves the choice to the mode.
void WriterAudioExtension::Play(std::shared_ptr<AudioClip> clip) {
    if (!targetAudioSource)
        return;
    if (audioMode == AudioMode::SoundEffect && !soundEffect && !clip)
        return;
    if (audioMode == AudioMode::Beeps && beepSounds.empty())
        return;
    playingVoiceover = false;
    // Starts from silence and lets Update raise the volume to the target.
    targetAudioSource->SetVolume(0);
    targetVolume = SeVolume();
    if (clip) {
        targetAudioSource->SetClip(clip);
        targetAudioSource->SetLoop(loop);
        targetAudioSource->Play();
    } else if (audioMode == AudioMode::SoundEffect) {
        targetAudioSource->SetClip(soundEffect);
        targetAudioSource->SetLoop(loop);
        targetAudioSource->Play();
    } else {
        targetAudioSource->SetClip(nullptr);
        targetAudioSource->SetLoop(false);
        playBeeps = true;
    }
}

// Only fades the volume down; the source itself keeps running, and Resume fades it back up.
void WriterAudioExtension::Pause() {
    if (targetAudioSource)
        targetVolume = 0;
}

void WriterAudioExtension::Stop() {
    if (!targetAudioSource)
        return;
    // Fades out what plays instead of cutting it off; a beep ends on its own.
    targetVolume = 0;
    // Without looping, the current clip runs out by itself.
    targetAudioSource->SetLoop(false);
    playBeeps = false;
    playingVoiceover = false;
}

void WriterAudioExtension::Resume() {
    if (targetAudioSource)
        targetVolume = SeVolume();
}

void WriterAudioExtension::OnGlyph() {
    if (playingVoiceover || !playBeeps || beepSounds.empty() || !targetAudioSource)
        return;
    // A glyph that comes while the source is playing is skipped, not queued.
    if (targetAudioSource->isPlaying())
        return;
    double now = Time::unscaledTime();
    if (nextBeepTime > now)
        return;
    auto clip = beepSounds[(size_t)Random::RangeInt(0, (int)beepSounds.size())];
    targetAudioSource->SetClip(clip);
    if (!clip)
        return;
    targetAudioSource->SetLoop(false);
    targetVolume = SeVolume();
    targetAudioSource->Play();
    ++_beepCount;
    // Holds the next beep back for the length of this one, in unscaled time. With a beep of 0.05 s
    // and 40 glyphs per second, about every second glyph sounds.
    nextBeepTime = now + clip->length();
}

void WriterAudioExtension::OnVoiceover(std::shared_ptr<AudioClip> clip) {
    if (!targetAudioSource)
        return;
    // Keeps OnGlyph from replacing the voice with a beep until Play or Stop clears the flag.
    playingVoiceover = true;
    // Set at once and not only as a target, so the voice begins without a fade.
    targetAudioSource->SetVolume(SeVolume());
    targetVolume = SeVolume();
    targetAudioSource->SetLoop(false);
    targetAudioSource->SetClip(clip);
    targetAudioSource->Play();
}

void WriterAudioExtension::Update() {
    if (!targetAudioSource)
        return;
    float v = targetAudioSource->volume();
    float step = VOLUME_RATE * Time::deltaTime();
    // The min and max stop the step from passing the target. At 5 units per second, going from 0
    // to 0.8 takes 0.16 s.
    v = v < targetVolume ? std::min(targetVolume, v + step) : std::max(targetVolume, v - step);
    targetAudioSource->SetVolume(v);
}

} // namespace qh
