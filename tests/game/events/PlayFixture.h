#pragma once
// A running engine with physics and tweens, the managers the play layer talks to, and a hero
// built from its template: enough to walk the hero into zones without booting the whole game.
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "game/actors/CameraController.h"
#include "game/actors/Player.h"
#include "game/core/PlayerManager.h"
#include "game/events/EventManager.h"
#include "game/input/ControllerManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace qh::play_testing {

class PlayFixture : public ::testing::Test {
protected:
    Engine engine;
    TweenManager tweens;
    Scene* scene = nullptr;
    Player* hero = nullptr;

    PlayFixture() {
        Input::Reset();
        PhysicsWorld::InstallInto(engine);
        engine.AddHook(Engine::Phase::Tween,
                       [this](float dt) { tweens.Update(dt, Time::unscaledDeltaTime()); });
        engine.scenes().RegisterBuilder("Play", [](Scene& s) {
            s.CreateObject("PlayerManager")->AddComponent<PlayerManager>();
            s.CreateObject("EventManager")->AddComponent<EventManager>();
            s.CreateObject("ControllerManager")->AddComponent<ControllerManager>();
            GameObject* cam = s.CreateObject("Main Camera");
            cam->SetTag("MainCamera");
            cam->AddComponent<Camera>();
            s.CreateObject("CameraController")->AddComponent<CameraController>();
        });
        scene = engine.scenes().LoadSceneNow("Play");
    }
    ~PlayFixture() override {
        engine.scenes().UnloadAll();
        Input::Reset();
    }

    // The hero at `pos`, handed to PlayerManager, facing `dir`, under control when `active`.
    Player* MakeHero(Vec3 pos, CharacterDirection dir = CharacterDirection::DOWN, bool active = true) {
        GameObject* go = Player::BuildTemplate(*scene, nullptr);
        hero = go->GetComponent<Player>();
        hero->ChangePosition(pos);
        hero->ChangeDirection(dir);
        PlayerManager::Instance()->SetPlayerInfo(hero);
        if (active)
            hero->Active();
        return hero;
    }
    // A static box of `size` centred at `pos`, as the map loader makes zones.
    GameObject* MakeZone(const std::string& name, Vec2 pos, Vec2 size, bool trigger = true) {
        GameObject* go = scene->CreateObject(name);
        go->transform().SetPosition(pos);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }

    // The stick held at (x, y); the keyboard's arrows stay up.
    void Stick(float x, float y) {
        Input::SetAxis("PadX", x);
        Input::SetAxis("PadY", y);
    }
    void StickAt(float degrees) {
        float r = degrees * 3.14159265358979f / 180.f;
        Stick(std::cos(r), std::sin(r));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(1 / 50.f);
            Input::BeginFrame();
        }
    }
    // One frame of 0.02 s runs exactly one physics step.
    void Steps(int n) { Frames(n); }
    Vec2 Velocity() const { return hero->Body2D()->velocity(); }
};

} // namespace qh::play_testing
