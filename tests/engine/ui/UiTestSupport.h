/*
 * Gives interface tests a loaded scene, ways to touch it and a way to draw it. SetUp loads the
 * scene, whose builder makes the event system; the Make helpers then add objects, Px turns canvas
 * positions into screen pixels, and the pointer helpers hand those straight to the event system.
 * The scene and event pointers lead into the engine, so they are good only between SetUp and
 * TearDown.
 */
#pragma once
// A headless engine with a renderer and one scene to build interface objects in.
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qh::testing {

class UiFixture : public ::testing::Test {
protected:
    static constexpr int W = 540, H = 960;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;
    Scene* scene = nullptr;
    EventSystem* events = nullptr;

    void SetUp() override {
        Input::Reset();
        engine = std::make_unique<Engine>();
        renderer = std::make_unique<Renderer>(W, H, false);
        // The builder runs inside LoadSceneNow, before the scene member is assigned, so Build has
        // to use the scene it is given: MakeCanvas and MakeRect would go through a null pointer
        // there.
        engine->scenes().RegisterBuilder("UITest", [this](Scene& s) {
            events = s.CreateObject("EventSystem")->AddComponent<EventSystem>();
            Build(s);
        });
        scene = engine->scenes().LoadSceneNow("UITest");
        ASSERT_NE(scene, nullptr);
    }
    void TearDown() override {
        // Left to the destructor, the renderer would go first, since members die in reverse order
        // of declaration; here the engine goes before it.
        engine.reset();
        renderer.reset();
        Input::Reset();
    }
    // The scene's content, built before the scene is awoken.
    virtual void Build(Scene& s) {}

    GameObject* MakeCanvas(const std::string& name, int sortOrder, GameObject* parent = nullptr) {
        GameObject* go = scene->CreateObject(name, parent);
        go->AddComponent<Canvas>()->sortOrder = sortOrder;
        go->AddComponent<RectTransform>()->Stretch();
        return go;
    }
    // A rectangle in canvas units: bottom-left corner (x, y), size (w, h).
    GameObject* MakeRect(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* go = scene->CreateObject(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        // With both anchors and the pivot at the bottom-left, the position is an offset from the
        // parent's corner and sizeDelta is the whole size.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return go;
    }
    // Canvas units (y up) -> screen pixels (y down) for the default width-matched canvas.
    Vec2 Px(float cx, float cy) const {
        // 540 / 1280 = 0.421875, so the canvas point (150, 150) lands near pixel (63.3, 896.7).
        float s = (float)W / 1280.f;
        return {cx * s, H - cy * s};
    }
    void Down(int id, Vec2 p) { events->Process(PointerEvent{PointerEvent::Type::Down, id, p}); }
    void MoveTo(int id, Vec2 p) { events->Process(PointerEvent{PointerEvent::Type::Move, id, p}); }
    void Up(int id, Vec2 p) { events->Process(PointerEvent{PointerEvent::Type::Up, id, p}); }
    void Tap(Vec2 p, int id = 0) {
        Down(id, p);
        Up(id, p);
    }
    void Draw() { RenderSystem::DrawFrame(*renderer, engine->scenes()); }
};

} // namespace qh::testing
