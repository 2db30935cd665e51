#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "game/actors/CharacterBuilder.h"

#include <gtest/gtest.h>

namespace qh::test {

// A running engine at 60 frames a second with tweens, a loaded scene and an object for the
// scripts' routines. Characters are built from the generated sprite sheets.
class ActorTest : public ::testing::Test {
protected:
    Engine engine;
    TweenManager tweens;
    Scene* scene = nullptr;
    Component* script = nullptr;

    ActorTest() {
        engine.AddHook(Engine::Phase::Tween,
                       [this](float dt) { tweens.Update(dt, Time::unscaledDeltaTime()); });
        engine.scenes().RegisterBuilder("Actors", [](Scene&) {});
        scene = engine.scenes().LoadSceneNow("Actors");
        script = scene->CreateObject("Script")->AddComponent<Component>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(1 / 60.f);
    }
    void Seconds(double s) { Frames((int)std::lround(s * 60)); }
    // Frames until the routine ends (at most `limit`); returns the game time it took.
    double RunToEnd(RoutineHandle h, int limit = 6000) {
        double start = Time::time();
        for (int i = 0; i < limit && !h.IsDone(); ++i)
            engine.Frame(1 / 60.f);
        return Time::time() - start;
    }
    template <class T> T* Make(const std::string& sheet, Vec3 pos = {}, CharacterBuildOptions options = {}) {
        return CharacterBuilder::Create<T>(*scene, sheet, sheet, pos, nullptr, options);
    }
};

} // namespace qh::test
