/*
 * Plays music on two looping sources and effects on a pool, with clips looked up by name in
 * dictionaries that Initialize fills, so Initialize has to run before a clip can be found. PlayBGM
 * starts a FadeOut on the current source and a FadeIn on the other one, which becomes current;
 * both coroutines advance frame by frame and can be stopped through their stored handles. PlaySE
 * hands its clip to a coroutine that looks for a free source after its wait. Volumes and mute
 * flags come from a settings record, and SaveAudioVolume writes the volumes back.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "game/save/ConfigData.h"
#include "game/save/SaveDataManager.h"

#include <algorithm>

namespace qh {
namespace {

// Entries are keyed by the clip's own name. emplace leaves an existing entry alone, so of two
// clips with the same name the first one loaded stays.
std::map<std::string, std::shared_ptr<AudioClip>> LoadClips(const char* folder, AudioClip::Loading loading) {
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    for (auto& clip : AudioClip::LoadAll(folder, kMixerSampleRate, loading))
        clips.emplace(clip->name(), clip);
    return clips;
}

void TraceBgm(const std::string& name, const char* action, Trace::Fields extra = Trace::Fields::object()) {
    Trace::Fields f = {{"name", name}, {"action", action}};
    for (auto it = extra.begin(); it != extra.end(); ++it) f[it.key()] = it.value();
    Trace::Event("bgm", f);
}

std::string ClipName(const AudioSource* source) {
    return source && source->clip() ? source->clip()->name() : std::string();
}

} // namespace

// A record set through SetConfigData wins over the live one. The result can be null: Initialize
// then falls back to defaults and SaveAudioVolume does nothing.
ConfigData* AudioManager::Settings() const {
    if (_config)
        return _config;
    if (auto* save = SaveDataManager::InstanceOrNull())
        return &save->ConfigData();
    return nullptr;
}

void AudioManager::Initialize() {
    if (_initialized)
        return;
    // Set before the work below, so a nested call during set-up returns at once instead of adding
    // a second set of sources.
    _initialized = true;
    const ConfigData defaults;
    const ConfigData* settings = Settings();
    if (!settings)
        settings = &defaults;
    _bgmVolume = settings->BgmVolume;
    _seVolume = settings->SeVolume;
    IsMutedBgm = settings->IsMutedBgm;
    IsMutedSe = settings->IsMutedSe;

    for (int i = 0; i < 2; ++i) {
        auto* source = gameObject()->AddComponent<AudioSource>();
        // Music sources start silent because PlayBGM fades in from the source's present volume;
        // the first piece thus rises from 0.
        source->SetVolume(0);
        source->SetLoop(true);
        bgmAudioSources.push_back(source);
    }
    for (int i = 0; i < SE_SOURCE_NUM; ++i) {
        auto* source = gameObject()->AddComponent<AudioSource>();
        source->SetVolume(_seVolume);
        seAudioSources.push_back(source);
    }
    // The music is read from its files while it plays; the short effects are decoded now.
    bgmAudioClipDict = LoadClips(BGM_PATH, AudioClip::Loading::Streamed);
    seAudioClipDict = LoadClips(SE_PATH, AudioClip::Loading::Decoded);

    auto* scenes = SceneManager::Current();
    auto listeners = scenes ? scenes->FindObjectsOfType<AudioListener>() : std::vector<AudioListener*>{};
    // A disabled listener does not count. Without a scene manager the list is empty, any_of gives
    // false and a listener is added here.
    const bool anyEnabled = std::any_of(listeners.begin(), listeners.end(),
                                        [](AudioListener* l) { return l->isActiveAndEnabled(); });
    if (!anyEnabled)
        gameObject()->AddComponent<AudioListener>();
}

// --- effects ------------------------------------------------------------------------------------

void AudioManager::PlaySE(const std::string& seName, float delay) {
    if (IsMutedSe)
        return;
    auto clip = SeClip(seName);
    if (!clip)
        return;
    NextSEName = seName;
    // Each request carries its own clip, so requests waiting at the same time do not share a name.
    StartCoroutine(PlaySEAfter(seName, std::move(clip), delay));
}

// Name and clip are taken by value: the coroutine outlives the PlaySE call, so a reference to the
// caller's string could dangle. Even a delay of 0 waits for the next frame.
Routine AudioManager::PlaySEAfter(std::string seName, std::shared_ptr<AudioClip> clip, float delay) {
    if (delay > 0)
        co_await Wait(delay);
    else
        co_await NextFrame();
    // The source is picked after the wait, so a delayed request holds no place in the pool
    // meanwhile.
    auto free = std::find_if(seAudioSources.begin(), seAudioSources.end(),
                             [](AudioSource* s) { return !s->isPlaying(); });
    if (free == seAudioSources.end())
        co_return; // all five busy: this one is dropped
    (*free)->SetClip(std::move(clip));
    (*free)->SetLoop(false);
    (*free)->Play();
    Trace::Event("se", {{"name", seName}});
}

bool AudioManager::IsPlaySE() const {
    return std::any_of(seAudioSources.begin(), seAudioSources.end(),
                       [](AudioSource* s) { return s->isPlaying(); });
}

void AudioManager::StopAllSE() {
    if (IsMutedSe)
        return;
    for (AudioSource* s : seAudioSources)
        s->Stop();
}

void AudioManager::ChangeSeVolume(float volume) {
    _seVolume = volume;
    for (AudioSource* s : seAudioSources)
        s->SetVolume(volume);
}

// --- music --------------------------------------------------------------------------------------

void AudioManager::PlayBGM(const std::string& bgmName) {
    if (IsMutedBgm)
        return;
    auto clip = BgmClip(bgmName);
    if (!clip)
        return;
    // Asking for the piece already on the current source leaves it running. Once a fade-out has
    // emptied that source its clip is null, and the same piece can start again.
    if (_currentAudioSource && _currentAudioSource->clip() == clip)
        return;

    // The next source may still be fading out. With A fading on source 0 and B on source 1, a
    // request for C takes source 0; A's old FadeOut, left running, would stop and empty it under
    // C.
    _fadeOutRoutine.Stop();
    _fadeInRoutine.Stop();
    _fadeOutRoutine = {};
    _fadeInRoutine = {};
    StopBGM(TIME_TO_FADE);

    AudioSource* next = SubAudioSource();
    if (!next)
        return;
    _currentAudioSource = next;
    next->SetClip(clip);
    // With CrossFadeRatio 1 the delay is 0 and both fades run together; with 0.25 it is 0.75 s, so
    // the new music starts when a quarter of the fade-out is left.
    const float delay = TIME_TO_FADE * (1 - CrossFadeRatio);
    _fadeInRoutine = StartCoroutine(FadeIn(next, next->volume(), TIME_TO_FADE, delay));
    // The new music rises over TIME_TO_FADE while the old one fades out: the cross-fade.
    TraceBgm(bgmName, "play", {{"fade", TIME_TO_FADE}, {"delay", delay}});
}

void AudioManager::StopBGM(float timeToFade) {
    if (!_currentAudioSource)
        return;
    if (std::string name = ClipName(_currentAudioSource); !name.empty())
        TraceBgm(name, "stop", {{"fade", std::max(0.0f, timeToFade)}});
    // The source stays current even after FadeOut has emptied it, so the next PlayBGM uses the
    // other one. A negative time counts as 0 and ends the fade on its first step.
    _fadeOutRoutine = StartCoroutine(
        FadeOut(_currentAudioSource, _currentAudioSource->volume(), 0, std::max(0.0f, timeToFade)));
}

void AudioManager::StopImmediatelyBGM() {
    // The fades are stopped too: left running, a fade-out would later stop and empty a source that
    // has been given new music in the meantime.
    _fadeOutRoutine.Stop();
    _fadeInRoutine.Stop();
    _fadeOutRoutine = {};
    _fadeInRoutine = {};
    TraceBgm(ClipName(_currentAudioSource), "stop_immediately");
    // Both sources are cleared, since either may be sounding in the middle of a cross-fade.
    for (AudioSource* s : bgmAudioSources) {
        s->Stop();
        s->SetClip(nullptr);
    }
}

Routine AudioManager::FadeIn(AudioSource* source, float from, float fadeTime, float delay) {
    if (delay > 0)
        co_await Wait(delay);
    // Read after the delay, so the wait does not count as fade time.
    const double start = Time::time();
    source->Play();
    for (;;) {
        const double t = Time::time() - start;
        // The target is read each frame, so a volume change during the fade is not undone at its end.
        if (t > fadeTime || fadeTime <= 0) {
            SetBgmSourceVolume(source, _bgmVolume);
            co_return;
        }
        // From 0 to a volume of 0.7 over 1 s, t = 0.5 gives 0.35. A fadeTime of 0 has already
        // returned above, so the division never meets it.
        SetBgmSourceVolume(source, from + (_bgmVolume - from) * (float)(t / fadeTime));
        co_await NextFrame();
    }
}

Routine AudioManager::FadeOut(AudioSource* source, float from, float to, float fadeTime) {
    const double start = Time::time();
    for (;;) {
        const double t = Time::time() - start;
        if (t > fadeTime || fadeTime <= 0) {
            SetBgmSourceVolume(source, to);
            source->Stop();
            source->SetClip(nullptr);
            co_return;
        }
        SetBgmSourceVolume(source, from + (to - from) * (float)(t / fadeTime));
        co_await NextFrame();
    }
}

// Both fades write through here. Under mute they still advance with time, so after an unmute the
// next step sets the volume the fade has reached by then.
void AudioManager::SetBgmSourceVolume(AudioSource* source, float volume) {
    source->SetVolume(IsMutedBgm ? 0 : volume);
}

void AudioManager::MuteBGM() {
    IsMutedBgm = true;
    if (_currentAudioSource)
        _currentAudioSource->SetVolume(0);
    TraceBgm(ClipName(_currentAudioSource), "mute");
}

void AudioManager::UnmuteBGM() {
    IsMutedBgm = false;
    if (_currentAudioSource)
        _currentAudioSource->SetVolume(_bgmVolume);
    TraceBgm(ClipName(_currentAudioSource), "unmute");
}

void AudioManager::SetCurrentPitch(float pitch) {
    if (_currentAudioSource)
        _currentAudioSource->SetPitch(pitch);
}

void AudioManager::ChangeBgmVolume(float volume) {
    _bgmVolume = volume;
    if (_currentAudioSource)
        _currentAudioSource->SetVolume(volume);
}

void AudioManager::SaveAudioVolume() {
    ConfigData* settings = Settings();
    if (!settings)
        return;
    settings->SetBgmVolume(_bgmVolume);
    settings->SetSeVolume(_seVolume);
}

// Gives the first music source that is not current: source 0 before any music has played, null
// before Initialize has added the sources.
AudioSource* AudioManager::SubAudioSource() const {
    for (AudioSource* s : bgmAudioSources)
        if (s != _currentAudioSource)
            return s;
    return nullptr;
}

std::shared_ptr<AudioClip> AudioManager::BgmClip(const std::string& name) const {
    auto it = bgmAudioClipDict.find(name);
    return it == bgmAudioClipDict.end() ? nullptr : it->second;
}

std::shared_ptr<AudioClip> AudioManager::SeClip(const std::string& name) const {
    auto it = seAudioClipDict.find(name);
    return it == seAudioClipDict.end() ? nullptr : it->second;
}

} // namespace qh
