/*
 * Shared base for the physics tests: a fixture that owns an Engine, an empty scene and a
 * PhysicsWorld, and a component that logs contacts. Tests create objects through Make and MakeBox,
 * advance time through Steps and read the log through Rec.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qh::physics_testing {

// Writes down every physics message its object gets, as "enter:Other", "stay:Other", ...
class Recorder : public Component {
public:
    std::vector<std::string> log;
    // Called for trigger and collision enters after the entry is logged, not for stay or exit.
    // Lets a test change things in the middle of a callback; may stay empty.
    std::function<void(Collider*)> onEnter; // runs inside the callback

    void OnTriggerEnter(Collider* o) override {
        log.push_back("enter:" + o->gameObject()->name());
        if (onEnter)
            onEnter(o);
    }
    void OnTriggerStay(Collider* o) override { log.push_back("stay:" + o->gameObject()->name()); }
    void OnTriggerExit(Collider* o) override { log.push_back("exit:" + o->gameObject()->name()); }
    void OnCollisionEnter(Collider* o) override {
        log.push_back("hit:" + o->gameObject()->name());
        if (onEnter)
            onEnter(o);
    }
    void OnCollisionExit(Collider* o) override { log.push_back("unhit:" + o->gameObject()->name()); }

    int Count(const std::string& entry) const { return (int)std::count(log.begin(), log.end(), entry); }
    // rfind with position 0 can match only at the very start, so "enter:" counts all enters
    // whatever the other object is called.
    int CountPrefix(const std::string& prefix) const {
        int n = 0;
        for (auto& e : log)
            n += e.rfind(prefix, 0) == 0;
        return n;
    }
};

// A loaded scene and a physics world of its own; objects made here are awoken at once.
class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>();
        world = std::make_unique<PhysicsWorld>();
        // The name must be registered before it can be loaded; the empty builder leaves the scene
        // without objects.
        engine->scenes().RegisterBuilder("PhysicsTest", [](Scene&) {});
        scene = engine->scenes().LoadSceneNow("PhysicsTest");
        ASSERT_NE(scene, nullptr);
    }
    void TearDown() override {
        // The scene's objects go first, while the world and the engine still exist.
        engine->scenes().UnloadAll();
        world.reset();
        engine.reset();
    }

    GameObject* Make(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
        GameObject* go = scene->CreateObject(name, parent);
        // Sets the world position, so `at` is not relative to the parent.
        go->transform().SetPosition({at.x, at.y, 0});
        return go;
    }
    // A box collider (and a body unless `type` is null) with a recorder.
    GameObject* MakeBox(const std::string& name, Vec2 at, Vec2 size, const RigidbodyType2D* type,
                        bool trigger, GameObject* parent = nullptr) {
        GameObject* go = Make(name, at, parent);
        if (type)
            go->AddComponent<Rigidbody2D>()->SetBodyType(*type);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        go->AddComponent<Recorder>();
        return go;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            world->Step(0.02f);
    }
    // Only for objects that were given a Recorder, as MakeBox does; the pointer is not checked.
    static Recorder& Rec(GameObject* go) { return *go->GetComponent<Recorder>(); }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsWorld> world;
    Scene* scene = nullptr;
};

} // namespace qh::physics_testing
