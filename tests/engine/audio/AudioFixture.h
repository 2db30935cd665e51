/*
 * Drives engine, scene and audio system by hand, so tests advance sound by calling Frames: 30
 * frames at the default step are half a second.
 */
#pragma once
#include "TestClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <memory>

// A headless engine with the null audio backend attached and one loaded scene to put sources in.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _audio = std::make_unique<qh::AudioSystem>(std::make_unique<qh::NullAudioBackend>());
        _audio->AttachTo(_engine);
        _engine.scenes().RegisterBuilder("Test", [](qh::Scene&) {});
        _scene = _engine.scenes().LoadSceneNow("Test");
        ASSERT_NE(_scene, nullptr);
    }
    qh::AudioSource* NewSource(const char* name = "speaker") {
        return _scene->CreateObject(name)->AddComponent<qh::AudioSource>();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            _engine.Frame(dt);
    }

    // Declared before _audio and so destroyed after it: the scene's sources are still alive when
    // the audio system goes. _scene is a plain pointer into this engine.
    qh::Engine _engine;
    std::unique_ptr<qh::AudioSystem> _audio;
    qh::Scene* _scene = nullptr;
};
