#include "engine/services/Services.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/LocalAdsSdk.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/MainThreadDispatcher.h"
#include "engine/services/PackageManager.h"
#include "engine/services/ProcessLauncher.h"
#include "engine/services/SystemInfo.h"

namespace qh {
namespace {

using nlohmann::json;

// Overwrites only the fields present in the object and limits their range: a latency of -1 becomes
// 0 and a fill rate of 1.5 becomes 1. Text where a number belongs throws a json exception, which
// ApplySettings catches.
bool ReadFormat(const json& j, LocalAdFormatSettings& f) {
    if (!j.is_object())
        return false;
    f.latency = std::max(0.f, j.value("latency", f.latency));
    f.fillRate = std::clamp(j.value("fillRate", f.fillRate), 0.f, 1.f);
    f.failToShow = j.value("failToShow", f.failToShow);
    return true;
}

} // namespace

bool Services::ApplySettings(const json& s) {
    if (!s.is_object())
        return false;
    bool ok = true;
    // Both start from defaults on each call, so earlier ads and analytics settings do not carry
    // over. Values written to SystemInfo and PackageManager do stay until something changes them.
    LocalAdsSettings ads;
    DependencyStatus status = DependencyStatus::Available;
    // One try block covers all the sections, so the order matters when a type is wrong: a text
    // value for screenDpi skips network, app, ads and analytics, while a platform already set
    // stays set.
    try {
        if (s.contains("platform")) {
            RuntimePlatform p;
            if (ParseRuntimePlatform(s["platform"].get<std::string>().c_str(), p))
                SystemInfo::SetPlatform(p);
            else
                ok = false;
        }
        if (s.contains("screenDpi"))
            SystemInfo::Pinned().screenDpi = s["screenDpi"].get<float>();
        if (s.contains("network")) {
            std::string n = s["network"].get<std::string>();
            // Removing the pin makes SystemInfo ask the network interfaces again.
            if (n == "system")
                SystemInfo::Pinned().reachability.reset();
            else if (n == "none")
                SystemInfo::Pinned().reachability = NetworkReachability::NotReachable;
            else if (n == "wifi")
                SystemInfo::Pinned().reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
            else if (n == "carrier")
                SystemInfo::Pinned().reachability = NetworkReachability::ReachableViaCarrierDataNetwork;
            else
                ok = false;
        }
        if (s.contains("app")) {
            const json& a = s["app"];
            // A missing package name keeps the current one, but a missing version code goes back
            // to 1.
            PackageManager::SetAppPackage(a.value("packageName", PackageManager::AppPackageName()),
                                          a.value("versionCode", 1));
        }
        if (s.contains("ads")) {
            const json& a = s["ads"];
            if (a.contains("banner"))
                ok &= ReadFormat(a["banner"], ads.banner);
            if (a.contains("interstitial"))
                ok &= ReadFormat(a["interstitial"], ads.interstitial);
            if (a.contains("rewarded"))
                ok &= ReadFormat(a["rewarded"], ads.rewarded);
            ads.rewardedCountdown = a.value("rewardedCountdown", ads.rewardedCountdown);
            ads.headlessInterstitialCloseAfter =
                a.value("headlessInterstitialCloseAfter", ads.headlessInterstitialCloseAfter);
            ads.headlessRewardedCloseAfter =
                a.value("headlessRewardedCloseAfter", ads.headlessRewardedCloseAfter);
            ads.needsNetwork = a.value("needsNetwork", ads.needsNetwork);
            ads.seed = a.value("seed", ads.seed);
        }
        if (s.contains("analytics")) {
            std::string name = s["analytics"].value("dependencyStatus", std::string("Available"));
            if (!ParseDependencyStatus(name, status))
                ok = false;
        }
    } catch (const json::exception& e) {
        Log::Warning(std::string("services settings: ") + e.what());
        ok = false;
    }
    if (!ok)
        Log::Warning("services settings: some values were not understood and keep their defaults");
    // Reached after a json error too, so the services still start with whatever was read up to
    // then.
    AdsSdk::SetCurrent(std::make_unique<LocalAdsSdk>(ads));
    AnalyticsSdk::SetCurrent(std::make_unique<LocalAnalytics>(status));
    return ok;
}

void Services::Configure(const Options& options) {
    _headless = options.headless;
    _dataDir = options.dataDir;
    json settings = json::object();
    if (!options.settingsPath.empty()) {
        if (auto text = Resources::LoadText(options.settingsPath, {".json"})) {
            // With exceptions turned off, bad JSON comes back as a discarded value, which is
            // replaced by an empty object below.
            settings = json::parse(*text, nullptr, false);
            if (settings.is_discarded()) {
                Log::Warning(options.settingsPath + " is not valid JSON; the services use their defaults");
                settings = json::object();
            }
        }
    }
    ApplySettings(settings);
}

void Services::Install(Engine& engine) {
    // Drops any earlier hook first, so installing twice does not tick the services twice a frame.
    Uninstall();
    _engine = &engine;
    // Once this function returns, the hook's lambda holds the only strong reference, so the weak
    // one expires when the engine lets go of the hook.
    auto alive = std::make_shared<int>(0);
    _hookAlive = alive;
    // Before the game's Update, so notifications of this frame are seen by it.
    _hook = engine.AddHook(
        Engine::Phase::Input, [alive](float dt) { Tick(dt); }, 100);
}

void Services::Uninstall() {
    // An expired token means the hook is already gone, perhaps with its engine, so the stored
    // pointer must not be followed.
    if (_engine && _hook && !_hookAlive.expired())
        _engine->RemoveHook(_hook);
    _engine = nullptr;
    _hook = 0;
    _hookAlive.reset();
}

void Services::Tick(float dt) {
    // Callables posted after this drain wait for the next frame.
    MainThreadDispatcher::Drain();
    AdsSdk::Current().Tick(dt);
    ProcessLauncher::ReapFinished();
}

} // namespace qh
