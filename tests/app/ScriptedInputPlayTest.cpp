// Playing scripted input into a running engine, frame by frame.
#include "app/ScriptedInput.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace qh {
namespace {

// What a game would see of the input in one frame.
struct FrameSeen {
    int frame;
    // Game time of the frame. The tests step 0.02 s a frame, so entry i of `seen` is the frame at
    // 0.02 * (i + 1) s: entry 0 at 0.02, entry 4 at 0.1.
    double t;
    // Down and up are edges, true on a single frame; held is true from the down frame to the one
    // before the up frame.
    bool returnDown, returnHeld, returnUp;
    Vec2 pad;
    std::vector<PointerEvent> pointers;
};

// Walks where the stick points, as the hero does: a fixed speed in its direction, stopped by a
// wall at x = `wallX`.
class StickWalker : public Component {
public:
    // In units per second: at 0.02 s a frame one step is 3 units, which the tolerances of the walk
    // tests rest on.
    float speed = 150;
    // So far off that there is no wall unless a test sets one.
    float wallX = 1e9f;
    void Update() override {
        Vec2 stick{Input::GetAxis("PadX"), Input::GetAxis("PadY")};
        // A zero vector has no direction to normalise, and a released stick must leave the hero
        // where he stands.
        if (stick.Length() == 0)
            return;
        Vec3 p = gameObject()->transform().position();
        // Normalising drops the strength of the push: a half-pushed stick walks at full speed.
        Vec2 step = stick.Normalized() * (speed * Time::deltaTime());
        p.x = std::min(p.x + step.x, wallX);
        p.y += step.y;
        gameObject()->transform().SetPosition(p);
    }
};

// Plays a script into a small running engine with one button and one walking hero. Input goes to
// `seen` frame by frame, trace events to `traced` and button taps to `clicks`; the tests run whole
// frames and then compare these.
class ScriptedInputPlayTest : public ::testing::Test {
protected:
    // Smaller than the script's reference size of 1280 by 1920 and of another shape, so a mix-up
    // of the x and y scales would show.
    static constexpr int W = 540, H = 960;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<ScriptedInput> script;
    std::vector<FrameSeen> seen;
    std::vector<Trace::Fields> traced;
    int traceId = 0;
    int clicks = 0;
    // Owned by the scene, so it is valid only until that scene is replaced.
    StickWalker* walker = nullptr;

    void SetUp() override {
        Input::Reset();
        engine = std::make_unique<Engine>();
        renderer = std::make_unique<Renderer>(W, H, false);
        engine->scenes().RegisterBuilder("Test", [this](Scene& s) {
            s.CreateObject("EventSystem")->AddComponent<EventSystem>();
            GameObject* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>()->Stretch();
            GameObject* b = s.CreateObject("OkButton", canvas);
            auto* rt = b->AddComponent<RectTransform>();
            rt->anchoredPosition = {0, -300};
            rt->sizeDelta = {300, 120};
            b->AddComponent<Image>();
            b->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
            GameObject* hero = s.CreateObject("Hero");
            hero->SetTag("Player");
            walker = hero->AddComponent<StickWalker>();
        });
        // Loaded at once, so a test can look up objects and set up the walker before its first
        // frame.
        engine->scenes().LoadSceneNow("Test");
        // As the host does: a fresh frame of input before the script plays into it.
        engine->AddHook(
            Engine::Phase::Input, [](float) { Input::BeginFrame(); }, -100);
        script = std::make_unique<ScriptedInput>();
        // The hook order makes the frame: -100 starts fresh input, the script then adds its own,
        // and 100 records the result. Recording earlier would miss what the script did in that
        // frame.
        script->Attach(*engine);
        engine->AddHook(
            Engine::Phase::Input,
            [this](float) {
                seen.push_back({(int)Time::frameCount(),
                                Time::time(),
                                Input::GetKeyDown("Return"),
                                Input::GetKey("Return"),
                                Input::GetKeyUp("Return"),
                                {Input::GetAxis("PadX"), Input::GetAxis("PadY")},
                                Input::PointerEvents()});
            },
            100);
        // Added after the scene is loaded, so events traced during the set-up stay out of
        // `traced`.
        traceId = Trace::AddListener([this](const Trace::Fields& f) { traced.push_back(f); });
    }
    void TearDown() override {
        // The listener captures this fixture and the trace outlives it, so it has to go first. The
        // script goes before the engine it is attached to.
        Trace::RemoveListener(traceId);
        script.reset();
        engine.reset();
        renderer.reset();
        Input::Reset();
    }
    // Lines added this way carry line number 0. Add throws on a bad line, so a typo in a test
    // fails it at once.
    void Lines(std::initializer_list<const char*> lines) {
        for (const char* l : lines)
            script->Add(std::string(l));
    }
    // Frames of 1/50 s, so times fall on whole frames.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->Frame(0.02f);
    }
    std::vector<Trace::Fields> Traced(const std::string& event) const {
        std::vector<Trace::Fields> out;
        for (auto& f : traced)
            if (f["event"] == event)
                out.push_back(f);
        return out;
    }
    // Takes a pointer to one of the bool members and returns an index into `seen`, not a frame
    // number; -1 means the flag was not set in any recorded frame.
    int FirstFrameWith(bool FrameSeen::*flag) const {
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i].*flag)
                return (int)i;
        return -1;
    }
};

// 0.1 s is the fifth frame, so entry 4 has the down, entry 5 the up and entry 6 neither.
TEST_F(ScriptedInputPlayTest, KeyPressIsDownForOneFrameThenUp) {
    Lines({R"({"t": 0.1, "key": "Return"})"});
    Frames(10);
    int i = FirstFrameWith(&FrameSeen::returnDown);
    ASSERT_EQ(i, 4) << "the frame at 0.1 s";
    EXPECT_NEAR(seen[i].t, 0.1, 1e-6);
    EXPECT_TRUE(seen[i].returnHeld);
    EXPECT_FALSE(seen[i + 1].returnDown);
    EXPECT_FALSE(seen[i + 1].returnHeld);
    EXPECT_TRUE(seen[i + 1].returnUp);
    EXPECT_FALSE(seen[i + 2].returnUp);
    EXPECT_TRUE(script->Finished());
}

TEST_F(ScriptedInputPlayTest, HeldKeyStaysDownUntilReleased) {
    // The press at 0.02 s is entry 0 and the release at 0.1 s is entry 4, so entries 0 to 3 are
    // held.
    Lines({R"({"t": 0.02, "key": "Return", "down": true})", R"({"t": 0.1, "key": "Return", "down": false})"});
    Frames(8);
    EXPECT_EQ(FirstFrameWith(&FrameSeen::returnDown), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(seen[i].returnHeld) << i;
    EXPECT_FALSE(seen[4].returnHeld);
    EXPECT_TRUE(seen[4].returnUp);
}

// A new axis line replaces both parts of the stick: at 0.1 s x falls back to 0 while y takes -0.5.
// Entry 7 shows the value holding with no further line.
TEST_F(ScriptedInputPlayTest, AxisHoldsUntilChanged) {
    Lines({R"({"t": 0.04, "axis": [1, 0]})", R"({"t": 0.1, "axis": [0, -0.5]})"});
    Frames(8);
    EXPECT_EQ(seen[0].pad, Vec2(0, 0));
    EXPECT_EQ(seen[1].pad, Vec2(1, 0));
    EXPECT_EQ(seen[3].pad, Vec2(1, 0));
    EXPECT_EQ(seen[4].pad, Vec2(0, -0.5f));
    EXPECT_EQ(seen[7].pad, Vec2(0, -0.5f));
}

// Each axis has its own scale: 640 * 540/1280 = 270 and 1500 * 960/1920 = 750. An "after" of 0
// lands in the same frame as the line before, one of 0.02 in the next.
TEST_F(ScriptedInputPlayTest, PointerInReferenceUnitsBecomesScreenPixels) {
    Lines({R"({"t": 0.02, "pointer": "down", "x": 640, "y": 1500})",
           R"({"after": 0, "pointer": "move", "x": 1280, "y": 0, "id": 0})",
           R"({"after": 0.02, "pointer": "up", "x": 0, "y": 1920})"});
    Frames(3);
    ASSERT_EQ(seen[0].pointers.size(), 2u) << "both due actions run in the same frame";
    EXPECT_EQ(seen[0].pointers[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(seen[0].pointers[0].position, Vec2(270, 750));
    EXPECT_EQ(seen[0].pointers[1].position, Vec2(540, 0));
    ASSERT_EQ(seen[1].pointers.size(), 1u);
    EXPECT_EQ(seen[1].pointers[0].type, PointerEvent::Type::Up);
    EXPECT_EQ(seen[1].pointers[0].position, Vec2(0, 960));
}

// Down, move and up fall in one frame, and the move stays inside the button, whose half size is
// 150 by 60, so the three still make a tap.
TEST_F(ScriptedInputPlayTest, PointerOnAnObjectAimsAtItsCentre) {
    Lines({R"({"t": 0.02, "pointer": "down", "on": "OkButton"})",
           R"({"after": 0, "pointer": "move", "on": "OkButton", "offset": [100, 40]})",
           R"({"after": 0, "pointer": "up", "on": "OkButton"})"});
    Frames(2);
    SDL_Rect r = engine->scenes().Find("OkButton")->GetComponent<RectTransform>()->ScreenRect(W, H);
    // Halved as floats, since the pixel rectangle may have an odd width or height.
    Vec2 c{r.x + r.w / 2.f, r.y + r.h / 2.f};
    ASSERT_EQ(seen[0].pointers.size(), 3u);
    EXPECT_EQ(seen[0].pointers[0].position, c);
    // Offsets scale by the width on both axes, unlike plain points: 100 becomes 42.1875 pixels and
    // 40 becomes 16.875.
    float s = W / 1280.f;
    EXPECT_NEAR(seen[0].pointers[1].position.x, c.x + 100 * s, 1e-3);
    EXPECT_NEAR(seen[0].pointers[1].position.y, c.y - 40 * s, 1e-3) << "offsets go up the canvas";
    EXPECT_EQ(clicks, 1) << "the event system saw a tap on the button";
}

TEST_F(ScriptedInputPlayTest, PressByNameAndMisses) {
    Lines({R"({"t": 0.02, "press": "OkButton"})", R"({"after": 0, "press": "NoButton"})"});
    Frames(2);
    EXPECT_EQ(clicks, 1);
    auto missed = Traced("input_missed");
    ASSERT_EQ(missed.size(), 1u);
    EXPECT_EQ(missed[0]["action"]["press"], "NoButton");
    EXPECT_EQ(missed[0]["line"], 0) << "added in code, not from a file";
    EXPECT_EQ(missed[0]["reason"], "no such object");
}

// The trace carries the line's full JSON, "comment" included, and a quit is traced as well as
// carried out.
TEST_F(ScriptedInputPlayTest, EachActionIsTracedAsGiven) {
    Lines({R"({"t": 0.02, "axis": [1, 0], "comment": "walk right"})", R"({"t": 0.04, "quit": true})"});
    Frames(3);
    auto inputs = Traced("input");
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0]["action"],
              Trace::Fields::parse(R"({"t": 0.02, "axis": [1, 0], "comment": "walk right"})"));
    EXPECT_NEAR(inputs[0]["t"].get<double>(), 0.02, 1e-4);
    EXPECT_EQ(inputs[1]["action"]["quit"], true);
    EXPECT_TRUE(engine->QuitRequested());
}

// The queue is not sorted: B is due at 0.02 s but stands behind A, so it runs at 0.1 s. C counts
// its 0.06 s from that moment, not from B's written time, which gives 0.16 s.
TEST_F(ScriptedInputPlayTest, ActionsKeepFileOrderAndRelativeTimesCountFromThePreviousOne) {
    Lines({R"({"t": 0.1, "key": "A"})", R"({"t": 0.02, "key": "B"})", R"({"after": 0.06, "key": "C"})"});
    Frames(10);
    auto inputs = Traced("input");
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_NEAR(inputs[0]["t"].get<double>(), 0.1, 1e-4);
    EXPECT_NEAR(inputs[1]["t"].get<double>(), 0.1, 1e-4) << "an earlier time waits for the line before";
    EXPECT_NEAR(inputs[2]["t"].get<double>(), 0.16, 1e-4);
}

// An event matches when the fields named in the wait agree, and extra ones such as "open" are
// ignored.
TEST_F(ScriptedInputPlayTest, WaitForHoldsTheScriptUntilTheEvent) {
    Lines({R"({"t": 0.02, "waitFor": {"event": "door", "name": "north"}})",
           R"({"after": 0.04, "key": "Return"})"});
    Frames(5);
    Trace::Event("door", {{"name", "south"}});
    Frames(5);
    EXPECT_EQ(FirstFrameWith(&FrameSeen::returnDown), -1) << "another door";
    Trace::Event("door", {{"name", "north"}, {"open", true}});
    // The event falls between frames, at 0.2 s, so the wait ends on the frame at 0.22 s and the
    // key comes at 0.26 s.
    double at = Time::time();
    Frames(5);
    int i = FirstFrameWith(&FrameSeen::returnDown);
    ASSERT_GE(i, 0);
    EXPECT_NEAR(seen[i].t, at + 0.02 + 0.04, 1e-4) << "seen at the next frame; the delay counts from there";
}

TEST_F(ScriptedInputPlayTest, WaitSeesEventsCausedByThePreviousAction) {
    // The press fires the event at once, before the wait is even looked at.
    auto* button = engine->scenes().Find("OkButton")->GetComponent<Button>();
    button->onClick.AddListener([] { Trace::Event("panel", {{"name", "Ok"}}); });
    // A wait may be met by an event fired since the action before it, and uses that event up.
    // Otherwise a script would hang on what its own press had already caused.
    Lines({R"({"t": 0.02, "press": "OkButton"})", R"({"after": 0, "waitFor": {"event": "panel"}})",
           R"({"after": 0, "waitFor": {"event": "panel"}, "timeout": 0.1})",
           R"({"after": 0, "key": "Return"})"});
    Frames(3);
    // The press and the met wait make 2; a wait still pending is not traced as input.
    EXPECT_EQ(Traced("input").size(), 2u) << "the first wait is met, the second needs an event of its own";
    Frames(10);
    ASSERT_EQ(Traced("input_timeout").size(), 1u);
    EXPECT_EQ(Traced("input_timeout")[0]["line"], 0);
    EXPECT_NE(FirstFrameWith(&FrameSeen::returnDown), -1) << "the script goes on after a timeout";
}

// The event is looked at before the next press: a sixth would be due at 0.52 s, the very frame
// that sees the event fired at 0.5 s, and it is left out.
TEST_F(ScriptedInputPlayTest, RepeatsUntilTheEvent) {
    Lines({R"({"t": 0.02, "key": "Return", "repeat": {"every": 0.1, "until": {"event": "scene_end"}}})",
           R"({"after": 0.04, "key": "Z"})"});
    Frames(25); // 0.5 s: presses at 0.02, 0.12, ... 0.42
    Trace::Event("scene_end");
    Frames(25);
    int presses = 0;
    for (auto& f : seen)
        presses += f.returnDown;
    EXPECT_EQ(presses, 5);
    auto inputs = Traced("input");
    ASSERT_EQ(inputs.size(), 6u) << "every press is traced, then the next line";
    EXPECT_EQ(inputs.back()["action"]["key"], "Z");
    EXPECT_NEAR(inputs.back()["t"].get<double>(), 0.5 + 0.02 + 0.04, 1e-4);
}

// Presses come at 0.02, 0.12 and 0.22 s. At 0.32 s the limit of 0.3 s has run out, so there is no
// fourth.
TEST_F(ScriptedInputPlayTest, RepeatGivesUpAfterItsTimeout) {
    Lines(
        {R"({"t": 0.02, "press": "OkButton", "repeat": {"every": 0.1, "until": {"event": "never"}, "timeout": 0.3}})",
         R"({"after": 0, "key": "Return"})"});
    Frames(30);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(Traced("input_timeout").size(), 1u);
    EXPECT_NE(FirstFrameWith(&FrameSeen::returnDown), -1);
}

TEST_F(ScriptedInputPlayTest, QuitsAfterTheLastActionWhenAsked) {
    script->SetQuitWhenFinished(0.1);
    Lines({R"({"t": 0.04, "key": "Return"})"});
    Frames(6);
    EXPECT_FALSE(engine->QuitRequested());
    Frames(2);
    EXPECT_TRUE(engine->QuitRequested());
}

// The path is 30 + 45 + 30 units at 3 a frame, about 35 frames, so 60 leave room. One walk_arrived
// stands for the whole walk, not one for each point, and the short timeout of the wait after it
// checks that the event is seen at once.
TEST_F(ScriptedInputPlayTest, WalkSteersTheHeroThroughEachPointAndLetsGo) {
    Lines({R"({"t": 0.02, "walk": [[30, 0], [30, 45], [0, 45]], "within": 1})",
           R"({"after": 0, "waitFor": {"event": "walk_arrived"}, "timeout": 0.02})",
           R"({"after": 0, "key": "Return"})"});
    Frames(60);
    Vec3 p = walker->gameObject()->transform().position();
    EXPECT_NEAR(p.x, 0, 2.f) << "a step of 3 units may end 1.8 short";
    EXPECT_NEAR(p.y, 45, 2.f);
    EXPECT_TRUE(Traced("input_timeout").empty());
    ASSERT_EQ(Traced("walk_arrived").size(), 1u);
    EXPECT_EQ(Traced("walk_arrived")[0]["line"], 0);
    EXPECT_EQ(seen.back().pad, Vec2(0, 0)) << "the stick let go";
    // A turn that does not happen leaves -1, which fails the comparisons below.
    int up = -1, left = -1; // the stick turned at the corners, in order
    for (size_t i = 0; i < seen.size(); ++i) {
        if (up < 0 && seen[i].pad.y > 0.9f)
            up = (int)i;
        if (left < 0 && seen[i].pad.x < -0.9f)
            left = (int)i;
    }
    // Above 0, not merely found: the first frame must still push right.
    EXPECT_LT(0, up);
    EXPECT_LT(up, left);
    EXPECT_NE(FirstFrameWith(&FrameSeen::returnDown), -1) << "the script went on";
}

TEST_F(ScriptedInputPlayTest, WalkIntoAWallGivesUpWhereTheHeroStands) {
    // The wall at 20 keeps the target at 60 out of reach. The walk starts at 0.02 s and gives up
    // after 1 s, within the 1.4 s of the 70 frames.
    walker->wallX = 20;
    Lines({R"({"t": 0.02, "walk": [[60, 0]], "timeout": 1})", R"({"after": 0, "key": "Return"})"});
    Frames(70);
    auto timeouts = Traced("input_timeout");
    ASSERT_EQ(timeouts.size(), 1u);
    EXPECT_NEAR(timeouts[0]["at"][0].get<double>(), 20, 1e-3) << "the place is told, to mend the demo by";
    EXPECT_TRUE(Traced("walk_arrived").empty());
    // A stick left pushed would keep the hero walking at the wall through the rest of the script.
    EXPECT_EQ(seen.back().pad, Vec2(0, 0));
    EXPECT_NE(FirstFrameWith(&FrameSeen::returnDown), -1) << "the script goes on after a timeout";
}

TEST_F(ScriptedInputPlayTest, WalkThroughADoorEndsWhenTheHeroLeavesTheScene) {
    // Tagged like the first hero but without a StickWalker, so this one does not move towards the
    // target.
    engine->scenes().RegisterBuilder("Next", [](Scene& s) { s.CreateObject("Hero")->SetTag("Player"); });
    // 300 units take 100 frames and the timeout 250, while the test runs 20, so only the change of
    // scene can end the walk.
    Lines({R"({"t": 0.02, "walk": [[300, 0]], "timeout": 5})", R"({"after": 0, "key": "Return"})"});
    Frames(10);
    engine->scenes().ReplaceSceneAsync("Test", "Next"); // the door: the hero of the next scene stands still
    Frames(10);
    ASSERT_EQ(Traced("walk_arrived").size(), 1u);
    EXPECT_EQ(Traced("walk_arrived")[0]["left"], "Test");
    EXPECT_TRUE(Traced("input_timeout").empty());
    EXPECT_NE(FirstFrameWith(&FrameSeen::returnDown), -1);
}

} // namespace
} // namespace qh
