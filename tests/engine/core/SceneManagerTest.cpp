/*
 * Loads, replaces and unloads small scenes and checks the order of component hooks, the fate of
 * objects and the handles to them. The fixture registers two builders, and a hook-recording
 * component writes into a log that the tests compare. Calls ending in Async take effect in the
 * next Engine::Frame, while LoadSceneNow acts at once. The last test covers parent and child
 * transforms.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace qh;

namespace {

// Writes through a pointer to a log it does not own, so that OnDisable and OnDestroy can still be
// read after the component is gone.
struct Hooks : Component {
    std::vector<std::string>* log;
    std::string tag;
    Hooks(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ".Awake"); }
    void OnEnable() override { log->push_back(tag + ".OnEnable"); }
    void Start() override { log->push_back(tag + ".Start"); }
    void Update() override { log->push_back(tag + ".Update"); }
    void OnDisable() override { log->push_back(tag + ".OnDisable"); }
    void OnDestroy() override { log->push_back(tag + ".OnDestroy"); }
};

// Empty: it gives the tests a type to search for and to hold a handle to.
struct Marker : Component {};

class SceneManagerTest : public ::testing::Test {
protected:
    std::vector<std::string> log; // outlives the engine, whose teardown still logs
    Engine engine;
    void SetUp() override {
        // Registering only stores the builder; it runs at each load of the scene. The marker sits
        // on the child, so finding it also shows that the search goes below the top objects.
        engine.scenes().RegisterBuilder("A", [this](Scene& s) {
            auto* a = s.CreateObject("a");
            a->AddComponent<Hooks>(&log, "a");
            auto* child = s.CreateObject("child", a);
            child->AddComponent<Marker>();
        });
        engine.scenes().RegisterBuilder("B", [this](Scene& s) { s.CreateObject("b")->AddComponent<Hooks>(&log, "b"); });
    }
};

TEST_F(SceneManagerTest, LoadHappensNextFrameAndAwakeAfterTheBuild) {
    auto op = engine.scenes().LoadSceneAsync("A");
    EXPECT_FALSE(op->isDone);
    EXPECT_FALSE(engine.scenes().IsLoaded("A"));
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(engine.scenes().IsLoaded("A"));
    // One frame carries the scene from the request through to its first Update.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(SceneManagerTest, ScenesSideBySideAndFindAcrossThem) {
    engine.scenes().LoadSceneNow("A");
    // A second load adds a scene beside the first; it does not replace it.
    engine.scenes().LoadSceneNow("B");
    EXPECT_EQ(engine.scenes().LoadedScenes().size(), 2u);
    EXPECT_NE(engine.scenes().Find("b"), nullptr);
    EXPECT_NE(engine.scenes().FindObjectOfType<Marker>(), nullptr);
    EXPECT_TRUE(engine.scenes().SetActiveScene("B"));
    EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "B");
    // An unknown name is refused with false.
    EXPECT_FALSE(engine.scenes().SetActiveScene("nope"));
}

TEST_F(SceneManagerTest, UnloadDestroysObjectsAndHandlesGoNull) {
    engine.scenes().LoadSceneNow("A");
    // A handle can be tested after its object is destroyed, which a raw pointer could not.
    Handle<Marker> marker(engine.scenes().FindObjectOfType<Marker>());
    ASSERT_TRUE(marker);
    engine.scenes().UnloadSceneAsync("A");
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(engine.scenes().IsLoaded("A"));
    EXPECT_FALSE(marker);
    EXPECT_EQ(log.back(), "a.OnDestroy");
}

TEST_F(SceneManagerTest, UnknownSceneIsReportedAndNotLoaded) {
    auto op = engine.scenes().LoadSceneAsync("Missing");
    engine.Frame(1 / 60.f);
    // A failed load is also done, so code waiting for isDone does not hang; succeeded tells the
    // two outcomes apart.
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->succeeded);
}

TEST_F(SceneManagerTest, ReplaceUnloadsTheOldSceneBeforeTheNewOneAwakes) {
    engine.scenes().LoadSceneNow("A");
    // Drops what loading A logged, so that the comparison below starts at the replacement.
    log.clear();
    auto op = engine.scenes().ReplaceSceneAsync("A", "B");
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->succeeded);
    EXPECT_FALSE(engine.scenes().IsLoaded("A"));
    // The old scene is fully taken down before the new one wakes, all within one frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable", "b.Start",
                                             "b.Update"}));
}

TEST_F(SceneManagerTest, ReplaceByASceneThatCannotBeBuiltKeepsTheOldOne) {
    // Creates an object before it throws, so the test can tell whether a failed build leaves
    // anything behind.
    engine.scenes().RegisterBuilder("Broken", [](Scene& s) {
        s.CreateObject("half-built");
        throw std::runtime_error("its map does not parse");
    });
    struct Case {
        const char* target;
        const char* reason;
    };
    // The two targets fail at different points: one has no builder, the other breaks off halfway
    // through its build.
    for (const Case& c : {Case{"Missing", "no such scene"}, Case{"Broken", "its map does not parse"}}) {
        SCOPED_TRACE(c.target);
        // Created anew in each round, so a message from the first case cannot satisfy the second.
        qh::testing::LogCapture errors;
        engine.scenes().LoadSceneNow("A");
        Handle<Marker> marker(engine.scenes().FindObjectOfType<Marker>());
        auto op = engine.scenes().ReplaceSceneAsync("A", c.target);
        engine.Frame(1 / 60.f);
        EXPECT_TRUE(op->isDone);
        EXPECT_FALSE(op->succeeded);
        EXPECT_TRUE(marker) << "the old scene's objects live on";
        EXPECT_EQ(engine.scenes().LoadedScenes().size(), 1u);
        EXPECT_EQ(engine.scenes().Find("half-built"), nullptr);
        EXPECT_TRUE(errors.Has({c.target, c.reason})) << errors.All();
        // Takes A away again, or the next round would load it twice and the count of one scene
        // would not hold.
        engine.scenes().UnloadSceneAsync("A");
        engine.Frame(1 / 60.f);
    }
}

TEST_F(SceneManagerTest, DeactivationAndDestroyRunTheirHooksOnce) {
    engine.scenes().LoadSceneNow("A");
    GameObject* a = engine.scenes().Find("a");
    log.clear();
    a->SetActive(false);
    // The object is already inactive, so this must not log a second OnDisable. The frame that
    // follows must add no Update either.
    a->SetActive(false);
    engine.Frame(1 / 60.f);
    a->SetActive(true);
    // Both hooks run inside SetActive, as no frame has passed since the object was switched on
    // again.
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
    log.clear();
    // Taken before Destroy, since Find no longer returns the child afterwards. Destroying the
    // parent takes the child with it.
    Handle<GameObject> child(engine.scenes().Find("child"));
    Destroy(a);
    EXPECT_EQ(engine.scenes().Find("child"), nullptr) << "no longer found once its destruction is asked for";
    EXPECT_TRUE(child) << "but taken apart only at the end of the frame";
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(child);
    EXPECT_EQ(log.back(), "a.OnDestroy");
}

TEST_F(SceneManagerTest, TraceRecordsLoadsAndUnloads) {
    std::vector<std::string> events;
    // The default of value() covers events that carry no name. The listener refers to a local, so
    // it is removed before the test ends.
    int id = Trace::AddListener([&](const Trace::Fields& f) {
        events.push_back(f["event"].get<std::string>() + ":" + f.value("name", ""));
    });
    engine.scenes().LoadSceneAsync("B");
    engine.Frame(1 / 60.f);
    engine.scenes().UnloadSceneAsync("B");
    engine.Frame(1 / 60.f);
    Trace::RemoveListener(id);
    EXPECT_EQ(events, (std::vector<std::string>{"scene_loaded:B", "scene_unloaded:B"}));
}

TEST(TransformTest, ChildFollowsParentAndKeepsWorldPositionWhenReparented) {
    Engine engine;
    engine.scenes().RegisterBuilder("T", [](Scene&) {});
    Scene* s = engine.scenes().LoadSceneNow("T");
    GameObject* p = s->CreateObject("p");
    GameObject* c = s->CreateObject("c", p);
    p->transform().SetPosition({10, 5, 0});
    c->transform().SetLocalPosition({1, 1, 0});
    // World position is the parent's plus the local one: 10 + 1 and 5 + 1.
    EXPECT_EQ(c->transform().position(), Vec3(11, 6, 0));
    // Detaching keeps the world position, so the local one has to change from (1, 1, 0) to (11, 6,
    // 0).
    c->transform().SetParent(nullptr);
    EXPECT_EQ(c->transform().position(), Vec3(11, 6, 0));
    EXPECT_EQ(p->FindChild("c"), nullptr);
    c->transform().SetParent(&p->transform());
    EXPECT_EQ(p->FindChild("c"), c);
    // c is below p at this point, so this would close a loop. The call is ignored and p stays at
    // the top.
    p->transform().SetParent(&c->transform());
    EXPECT_EQ(p->transform().parent(), nullptr) << "an object never becomes its own ancestor";
}

} // namespace
