#pragma once
// Boots the real game headless in a fresh data folder, for scene tests.
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qh::testing {

inline std::string FreshDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("qh-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Keeps every trace event of the run for assertions.
class TraceLog {
public:
    TraceLog() {
        _id = Trace::AddListener([this](const Trace::Fields& f) { events.push_back(f); });
    }
    ~TraceLog() { Trace::RemoveListener(_id); }
    std::vector<Trace::Fields> events;
    std::vector<Trace::Fields> Named(const std::string& name) const {
        std::vector<Trace::Fields> out;
        for (auto& e : events)
            if (e["event"] == name) out.push_back(e);
        return out;
    }
    size_t Count(const std::string& name) const { return Named(name).size(); }
    // The text `field` of every event `name`, in order ("say" -> "text": the lines said).
    std::vector<std::string> Strings(const std::string& name, const std::string& field) const {
        std::vector<std::string> out;
        for (auto& e : Named(name))
            out.push_back(e.at(field).get<std::string>());
        return out;
    }

private:
    int _id;
};

class GameFixture : public ::testing::Test {
protected:
    std::string dataDir;
    std::unique_ptr<TraceLog> trace;
    std::unique_ptr<GameHost> host;

    // A development run (--dev): the title's test panel is open.
    bool developmentRun = false;

    // Runs before boot, e.g. to write a save file into dataDir.
    virtual void BeforeBoot() {}
    // Command-line arguments after the headless ones (e.g. a development start scene).
    virtual std::vector<std::string> BootArguments() const { return {}; }

    void SetUp() override {
        dataDir = FreshDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        trace = std::make_unique<TraceLog>();
        BeforeBoot();
        CommandLine cl;
        std::vector<std::string> args{"--headless", "--data-dir", dataDir};
        if (developmentRun)
            args.push_back("--dev");
        for (const std::string& a : BootArguments())
            args.push_back(a);
        cl.Parse(args);
        host = std::make_unique<GameHost>(cl);
        ASSERT_TRUE(host->Boot());
    }
    void TearDown() override {
        host.reset();
        trace.reset();
        std::filesystem::remove_all(dataDir);
    }
    Engine& engine() { return host->engine(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().Frame(1.f / (float)Time::targetFrameRate());
    }
    void Seconds(double s) { host->Advance(s); }
    // Steps frames until the condition holds; false if it did not within the time limit.
    bool RunUntil(const std::function<bool()>& cond, double limitSeconds = 30) {
        double until = Time::time() + limitSeconds;
        while (!cond()) {
            if (Time::time() > until) return false;
            Frames(1);
        }
        return true;
    }
};

} // namespace qh::testing
