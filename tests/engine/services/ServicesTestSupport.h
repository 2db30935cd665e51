/*
 * Provides a fixture with an engine and known service settings, and a listener that collects trace
 * events by name. SetUp clears time, pinned facts and queued calls before it configures the
 * services and installs them into the engine; TearDown uninstalls them while the engine member
 * still exists. A derived fixture calls the base SetUp first and the base TearDown last.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/services/MainThreadDispatcher.h"
#include "engine/services/Services.h"
#include "engine/services/SystemInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qh::servicestest {

// Keeps the trace events of one kind.
class TraceEvents {
public:
    explicit TraceEvents(std::string name) : _name(std::move(name)) {
        // The listener holds this, so the destructor removes it before the members it uses are
        // destroyed.
        _id = Trace::AddListener([this](const Trace::Fields& f) {
            if (f.value("event", "") == _name)
                events.push_back(f);
        });
    }
    ~TraceEvents() { Trace::RemoveListener(_id); }
    // "format:name" of every "ad" event, e.g. "rewarded:loaded".
    std::vector<std::string> AdEvents() const {
        std::vector<std::string> out;
        for (auto& e : events)
            out.push_back(e.value("format", "") + ":" + e.value("name", ""));
        return out;
    }
    std::vector<Trace::Fields> events;

private:
    std::string _name;
    int _id;
};

// A bare engine with the service stand-ins at their defaults, stepped in frames of 1/50 s.
class ServicesFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;
    Engine engine;

    void SetUp() override {
        Time::ResetAll();
        SystemInfo::ClearPinned();
        // Pinned so that results do not depend on the network of the machine running the tests.
        SystemInfo::Pinned().reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        MainThreadDispatcher::Clear();
        Services::Configure({.headless = true, .dataDir = "", .settingsPath = ""});
        Services::Install(engine);
    }
    void TearDown() override {
        Services::Uninstall();
        SystemInfo::ClearPinned();
        Services::SetHeadless(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame: 1 s gives 50 frames even if the float division comes
    // out just below 50.
    void Seconds(float s) { Frames((int)(s / kFrame + 0.5f)); }
};

} // namespace qh::servicestest
