// The frame loop keeps its list of active components and each object's activeInHierarchy between
// frames; these cases change the hierarchy in the middle of a frame and check that the next walk,
// and the rest of the current one, see the change.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace qh;

namespace {

// Outlives the counters, which are freed at the end of the frame they are destroyed or removed in.
struct Tally {
    int updates = 0, lateUpdates = 0;
};

struct Counter : Component {
    Tally* tally;
    explicit Counter(Tally* t) : tally(t) {}
    void Update() override { ++tally->updates; }
    void LateUpdate() override { ++tally->lateUpdates; }
};

// Runs `action` from its Update in the frame it is armed for.
struct Changer : Component {
    std::function<void()> action;
    void Update() override {
        if (action)
            std::exchange(action, nullptr)();
    }
};

// A changer first, then the watched counter on "target" below "holder", and an inactive "off".
struct World {
    World() {
        engine.scenes().RegisterBuilder("Test", [](Scene&) {});
        scene = engine.scenes().LoadSceneNow("Test");
        changer = scene->CreateObject("changer")->AddComponent<Changer>();
        off = scene->CreateObject("off");
        off->SetActive(false);
        holder = scene->CreateObject("holder");
        target = scene->CreateObject("target", holder);
        counter = target->AddComponent<Counter>(&tally);
        Frame(); // everything started
    }
    void Frame() { engine.Frame(1 / 60.f); }

    Tally tally;
    Engine engine;
    Scene* scene = nullptr;
    Changer* changer = nullptr;
    GameObject *off = nullptr, *holder = nullptr, *target = nullptr;
    Counter* counter = nullptr;
};

TEST(FrameLoop, ChangesMadeDuringUpdateReachTheRestOfTheFrameAndTheNext) {
    struct Case {
        const char* label;
        std::function<void(World&)> change;
        int updates, lateUpdates, nextUpdates;
    };
    const Case cases[] = {
        {"nothing", [](World&) {}, 1, 1, 1},
        {"component disabled", [](World& f) { f.counter->SetEnabled(false); }, 0, 0, 0},
        {"object deactivated", [](World& f) { f.target->SetActive(false); }, 0, 0, 0},
        {"parent deactivated", [](World& f) { f.holder->SetActive(false); }, 0, 0, 0},
        {"moved under an inactive parent", [](World& f) { f.target->transform().SetParent(&f.off->transform()); },
         0, 0, 0},
        {"moved to the top", [](World& f) { f.target->transform().SetParent(nullptr); }, 1, 1, 1},
        {"object destroyed", [](World& f) { Destroy(f.target); }, 0, 0, 0},
        {"parent destroyed", [](World& f) { Destroy(f.holder); }, 0, 0, 0},
        {"component removed", [](World& f) { f.target->RemoveComponent(f.counter); }, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        World w;
        const int u = w.tally.updates, l = w.tally.lateUpdates;
        w.changer->action = [&] { c.change(w); };
        w.Frame();
        EXPECT_EQ(w.tally.updates - u, c.updates);
        EXPECT_EQ(w.tally.lateUpdates - l, c.lateUpdates);
        const int u2 = w.tally.updates;
        w.Frame();
        EXPECT_EQ(w.tally.updates - u2, c.nextUpdates);
    }
}

// What was not in the walk when it began joins from the next frame on.
TEST(FrameLoop, SwitchedOnOrAddedDuringUpdateRunsFromTheNextFrame) {
    struct Case {
        const char* label;
        std::function<void(World&)> prepare, change;
    };
    const Case cases[] = {
        {"component enabled", [](World& f) { f.counter->SetEnabled(false); },
         [](World& f) { f.counter->SetEnabled(true); }},
        {"object activated", [](World& f) { f.target->SetActive(false); },
         [](World& f) { f.target->SetActive(true); }},
        {"parent activated", [](World& f) { f.holder->SetActive(false); },
         [](World& f) { f.holder->SetActive(true); }},
        {"moved out from under an inactive parent",
         [](World& f) { f.target->transform().SetParent(&f.off->transform()); },
         [](World& f) { f.target->transform().SetParent(&f.holder->transform()); }},
        {"component added", [](World& f) { f.target->RemoveComponent(f.counter); },
         [](World& f) { f.counter = f.target->AddComponent<Counter>(&f.tally); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        World w;
        c.prepare(w);
        w.Frame();
        const int before = w.tally.updates;
        w.changer->action = [&] { c.change(w); };
        w.Frame();
        EXPECT_EQ(w.tally.updates, before) << "not in this frame's walk";
        w.Frame();
        EXPECT_EQ(w.tally.updates - before, 1);
    }
}

TEST(FrameLoop, ActiveInHierarchyFollowsEveryChangeOfTheChain) {
    World w;
    Scene* scene = w.scene;
    GameObject* off = w.off;
    GameObject* grand = scene->CreateObject("grand");
    GameObject* mid = scene->CreateObject("mid", grand);
    GameObject* leaf = scene->CreateObject("leaf", mid);
    EXPECT_TRUE(leaf->activeInHierarchy());
    grand->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_FALSE(mid->activeInHierarchy());
    mid->transform().SetParent(nullptr);
    EXPECT_TRUE(leaf->activeInHierarchy()) << "moved out from under the inactive object";
    mid->transform().SetParent(&off->transform());
    EXPECT_FALSE(leaf->activeInHierarchy());
    off->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    leaf->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(mid->activeInHierarchy());
}

// Hooks that add or remove hooks while their phase runs.
TEST(EngineHooks, AddedAndRemovedWhileHooksRun) {
    Engine engine;
    std::vector<std::string> calls;
    int late = 0, second = 0, self = 0;
    int added = 0;
    bool changed = false;
    self = engine.AddHook(Engine::Phase::Late, [&](float) {
        calls.push_back("self");
        engine.RemoveHook(self); // the running hook itself: called this once only
    });
    engine.AddHook(Engine::Phase::Late, [&](float) {
        calls.push_back("first");
        if (!std::exchange(changed, true)) {
            engine.RemoveHook(second); // later in the same run: not called any more
            added = engine.AddHook(Engine::Phase::Late, [&](float) { calls.push_back("added"); }, -1);
            engine.AddHook(Engine::Phase::Draw, [&](float) { calls.push_back("draw"); });
            int dropped = engine.AddHook(Engine::Phase::Late, [&](float) { calls.push_back("dropped"); });
            engine.RemoveHook(dropped); // removed before it ever ran
        }
    });
    second = engine.AddHook(Engine::Phase::Late, [&](float) { calls.push_back("second"); });
    late = engine.AddHook(Engine::Phase::Late, [&](float) { calls.push_back("last"); });
    (void)late;

    engine.Frame(1 / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "first", "last", "draw"}))
        << "a hook added in one phase runs in a later phase of the same frame";
    calls.clear();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"added", "first", "last", "draw"})) << "by order, added one first";
    engine.RemoveHook(added);
    calls.clear();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last", "draw"}));
}

} // namespace
