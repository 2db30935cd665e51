/*
 * Stands in for the dialogue windows so that tests can answer by hand or at once. A Flowchart
 * hands FakeSay a line, or FakeMenu its options, together with a callback; the fake stores both,
 * and the test calls the callback to carry the dialogue on. FlowchartFixture joins the fakes to
 * one flowchart and records its block events.
 */
#pragma once
#include "engine/core/Log.h"
#include "engine/dialogue/Flowchart.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace qh::dialogue::testing {

using qh::testing::LogCapture;

// A say dialog that keeps the line on screen until the test presses "next".
class FakeSay : public SayHandler {
public:
    void Say(const DialogueLine& line, std::function<void()> next) override {
        lines.push_back(line);
        pending = std::move(next);
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        if (autoNext)
            Next();
        --depth;
    }
    void Next() {
        // The callback is moved out before it runs, because it may call Say again and store a new
        // one; clearing pending afterwards would lose that.
        auto n = std::move(pending);
        pending = nullptr;
        if (n)
            n();
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (auto& l : lines)
            t.push_back(l.speaker.empty() ? l.text : l.speaker + ": " + l.text);
        return t;
    }
    std::vector<DialogueLine> lines;
    std::function<void()> pending;
    bool autoNext = false;
    int depth = 0; // Say calls inside Say calls
    int maxDepth = 0;
};

class FakeMenu : public MenuHandler {
public:
    void ShowMenu(const std::vector<MenuOption>& o, std::function<bool(size_t)> c) override {
        options = o;
        choose = std::move(c);
        ++shown;
        // The callback stays stored after a choice, so a test can call it again and see it
        // refused.
        if (autoChoice >= 0)
            choose(static_cast<size_t>(autoChoice));
    }
    std::vector<MenuOption> options;
    std::function<bool(size_t)> choose;
    int shown = 0;
    int autoChoice = -1;
};

// A flowchart wired to the fake windows, recording block starts and ends.
struct FlowchartFixture {
    Flowchart flowchart{"Test"};
    FakeSay say;
    FakeMenu menu;
    std::vector<std::string> events; // "+Block" on start, "-Block" on finish

    // The flowchart keeps pointers to say and menu, and the listeners capture this, so a fixture
    // must not be copied or moved.
    FlowchartFixture() {
        flowchart.SetSayHandler(&say);
        flowchart.SetMenuHandler(&menu);
        flowchart.AddBlockStartedListener([this](const Block& b) { events.push_back("+" + b.title); });
        flowchart.AddBlockFinishedListener([this](const Block& b) { events.push_back("-" + b.title); });
    }
    bool Load(const std::string& src) { return flowchart.Load(src, "test.yarn"); }
};

} // namespace qh::dialogue::testing
