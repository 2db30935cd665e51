#pragma once
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "game/audio/AUDIO.h"
#include "game/audio/AudioManager.h"
#include "game/save/ConfigData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The manager on its own object in the scene "Master", headless audio, the generated clips, and a
// settings record of the test's choosing. Frames are 1/60 s.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _audio = std::make_unique<qh::AudioSystem>(std::make_unique<qh::NullAudioBackend>());
        _audio->AttachTo(_engine);
        // The manager sets itself up when it wakes, so it gets its settings record while the scene is built.
        _engine.scenes().RegisterBuilder("Master", [this](qh::Scene& s) {
            _manager = s.CreateObject("AudioManager")->AddComponent<qh::AudioManager>();
            _manager->SetConfigData(&_config);
        });
        _engine.scenes().RegisterBuilder("Other", [](qh::Scene&) {});
        _other = _engine.scenes().LoadSceneNow("Other");
        _trace = qh::Trace::AddListener([this](const qh::Trace::Fields& f) {
            const std::string e = f.value("event", "");
            if (e == "bgm")
                _bgmEvents.push_back(f.value("action", "") + " " + f.value("name", ""));
            if (e == "se")
                _seEvents.push_back(f.value("name", ""));
        });
    }
    void TearDown() override { qh::Trace::RemoveListener(_trace); }

    // Loads "Master" with the manager, which reads the current `_config`.
    qh::AudioManager* Manager() {
        if (!_manager)
            _engine.scenes().LoadSceneNow("Master");
        return _manager;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            _engine.Frame(1.0f / 60.0f);
    }
    void Seconds(double s) { Frames((int)(s * 60 + 0.5)); }

    qh::AudioSource* Music(int i) { return Manager()->BgmAudioSources()[(size_t)i]; }
    static std::string ClipOf(const qh::AudioSource* s) { return s && s->clip() ? s->clip()->name() : ""; }
    int PlayingEffects() {
        int n = 0;
        for (auto* s : Manager()->SeAudioSources())
            n += s->isPlaying();
        return n;
    }

    qh::Engine _engine;
    std::unique_ptr<qh::AudioSystem> _audio;
    qh::Scene* _other = nullptr; // a second loaded scene, for objects besides the manager
    qh::ConfigData _config;
    qh::AudioManager* _manager = nullptr;
    int _trace = 0;
    std::vector<std::string> _bgmEvents, _seEvents;
};
