// The host's input: window events into the frame's input, and --input/--demo runs.
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/ScriptedInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "support/GameFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace qh::testing {
namespace {

// The arguments must parse: EXPECT marks the test failed otherwise, yet a host is still built, so
// a test that wants Boot to fail cannot pass on a rejected command line.
std::unique_ptr<GameHost> MakeHost(const std::vector<std::string>& args) {
    CommandLine cl;
    EXPECT_FALSE(cl.Parse(args).has_value());
    return std::make_unique<GameHost>(cl);
}

class HostInputTest : public ::testing::Test {
protected:
    std::string dataDir = FreshDataDir("host-input");
    // Input is static and outlives the host, so a key still held at the end, such as Escape below,
    // would leak into the next test.
    void TearDown() override {
        Input::Reset();
        std::filesystem::remove_all(dataDir);
    }
    // The temporary stream closes at the end of its statement, so the text is written out before a
    // host reads the file.
    std::string WriteInput(const std::string& text) {
        std::string path = dataDir + "/input.jsonl";
        std::ofstream(path) << text;
        return path;
    }
};

// What one frame's input looked like to the game.
struct Seen {
    std::vector<PointerEvent> pointers;
    bool returnDown = false, padA = false, escapeHeld = false;
    float padX = 0, padY = 0;
};

// Queues real SDL events and runs two frames: the first must gather the whole burst, the second
// gets only the finger's release, which tells one-frame states from held ones.
TEST_F(HostInputTest, WindowEventsReachTheFrameInput) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER), 0);
    auto host = MakeHost({"--data-dir", dataDir});
    ASSERT_TRUE(host->Boot());
    ASSERT_TRUE(host->renderer().hasWindow()) << "the dummy video driver still makes a window";
    std::vector<Seen> seen;
    // Order 100 puts the sampling late in the Input phase, after the SDL events have become this
    // frame's input.
    host->engine().AddHook(
        Engine::Phase::Input,
        [&](float) {
            seen.push_back({Input::PointerEvents(), Input::GetKeyDown("Return"), Input::GetKeyDown("Pad:A"),
                            Input::GetKey("Escape"), Input::GetAxis("PadX"), Input::GetAxis("PadY")});
        },
        100);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 200;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN; // SDL's copy of a touch: the finger event below stands for it
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    // SDL gives finger places as fractions of the window: on 540 by 960, 0.5 and 0.25 become pixel
    // (270, 240).
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&e);
    // The event is reused, so only the key changes and the type is still key-down.
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's vertical stick axis grows downwards while PadY grows upwards, so this must read as +1.
    e.caxis.value = -32767; // pushed up
    SDL_PushEvent(&e);
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // 3000 of 32767 is about 0.09, which has to fall in the dead zone: PadX must read exactly 0.
    e.caxis.value = 3000; // resting a little off centre
    SDL_PushEvent(&e);
    host->engine().Frame(1 / 60.f);

    e = {};
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);
    host->engine().Frame(1 / 60.f);

    ASSERT_EQ(seen.size(), 2u);
    // Three presses went in, but the mouse copy of the touch must not count as a pointer of its
    // own.
    ASSERT_EQ(seen[0].pointers.size(), 2u);
    EXPECT_EQ(seen[0].pointers[0].id, 0) << "the mouse";
    EXPECT_EQ(seen[0].pointers[0].position, Vec2(100, 200));
    EXPECT_EQ(seen[0].pointers[1].id, 1) << "the first finger";
    EXPECT_EQ(seen[0].pointers[1].position, Vec2(270, 240));
    EXPECT_TRUE(seen[0].returnDown);
    EXPECT_TRUE(seen[0].padA);
    EXPECT_FLOAT_EQ(seen[0].padY, 1.f);
    EXPECT_EQ(seen[0].padX, 0.f);
    ASSERT_EQ(seen[1].pointers.size(), 1u);
    EXPECT_EQ(seen[1].pointers[0].type, PointerEvent::Type::Up);
    EXPECT_EQ(seen[1].pointers[0].id, 1);
    EXPECT_FALSE(seen[1].returnDown) << "down only on its frame";
    EXPECT_TRUE(seen[1].escapeHeld) << "held until its key-up";
    // The host goes first, while SDL is still up and before `seen`, which its hook writes to by
    // reference, is destroyed.
    host.reset();
    SDL_Quit();
}

// The key at 0.5 s and the quit 1 s after it give 1.5 s; the tolerance is a little over one frame
// of 1/60 s.
TEST_F(HostInputTest, HeadlessRunEndsWithTheScript) {
    std::string file = WriteInput("{\"t\": 0.5, \"key\": \"Return\"}\n{\"after\": 1, \"quit\": true}\n");
    auto host = MakeHost({"--headless", "--data-dir", dataDir, "--input", file});
    EXPECT_EQ(host->Run(), 0);
    EXPECT_NEAR(Time::time(), 1.5, 0.02) << "not the default 10 s";
    ASSERT_NE(host->scriptedInput(), nullptr);
    EXPECT_TRUE(host->scriptedInput()->Finished());
}

// With no quit line the host ends the run by itself, at 0.5 + 1 = 1.5 s. The broken line neither
// stops the run nor moves that end.
TEST_F(HostInputTest, HeadlessRunWithoutQuitStopsASecondAfterTheLastAction) {
    std::string file = WriteInput("{\"t\": 0.5, \"key\": \"Return\"}\nnot json\n");
    auto host = MakeHost({"--headless", "--data-dir", dataDir, "--input", file});
    EXPECT_EQ(host->Run(), 0);
    EXPECT_NEAR(Time::time(), 1.5, 0.02);
    EXPECT_EQ(host->scriptedInput()->errors().size(), 1u) << "the bad line was reported and skipped";
}

// MakeHost checks that the command lines parse, so the refusal must come from Boot. The second
// name is a path to a demo, and demos are found by plain name only.
TEST_F(HostInputTest, UnknownDemoOrMissingFileStopsTheBoot) {
    EXPECT_FALSE(MakeHost({"--headless", "--data-dir", dataDir, "--demo", "nosuchdemo"})->Boot());
    EXPECT_FALSE(MakeHost({"--headless", "--data-dir", dataDir, "--demo", "../demos/interface"})->Boot());
    EXPECT_FALSE(
        MakeHost({"--headless", "--data-dir", dataDir, "--input", dataDir + "/missing.jsonl"})->Boot());
}

} // namespace
} // namespace qh::testing
