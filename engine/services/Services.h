#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace qh {

class Engine;

// Set-up of the phone-service stand-ins (ads, analytics, system facts, address opener) for one
// run. The host calls Configure once at start and Install on its engine; tests do the same.
class Services {
public:
    struct Options {
        bool headless = false;
        std::string dataDir; // the persistent data folder (analytics file, screenshots)
        // Resource path of the stand-ins' settings; empty: use the defaults only.
        std::string settingsPath = "Settings/Sdk";
    };

    // Reads the settings and installs fresh local ads and analytics SDKs configured by them.
    static void Configure(const Options& options);
    // Applies the settings (the JSON of the settings file) to the stand-ins. False on bad values,
    // which are logged and left at their defaults.
    static bool ApplySettings(const nlohmann::json& settings);

    // The per-frame step on the main thread: posted SDK notifications, advert simulation, exited
    // helper processes.
    static void Install(Engine& engine);
    static void Uninstall();
    static void Tick(float dt);

    static bool IsHeadless() { return _headless; }
    static void SetHeadless(bool headless) { _headless = headless; }
    static const std::string& DataDir() { return _dataDir; }
    static void SetDataDir(std::string dir) { _dataDir = std::move(dir); }

private:
    // Until the host says it has a window, nothing is opened and adverts close by themselves.
    static inline bool _headless = true;
    static inline std::string _dataDir;
    static inline Engine* _engine = nullptr;
    static inline int _hook = 0;
    // Held by the hook itself: expires with the engine that ran it, so a later engine at the same
    // address is never mistaken for it.
    static inline std::weak_ptr<int> _hookAlive;
};

} // namespace qh
