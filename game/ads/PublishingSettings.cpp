/*
 * Reads the publishing settings from JSON and holds them in one process-wide cache, which Get
 * fills on demand and Set and Reload overwrite. JSON errors don't reach the caller: Parse reports
 * them through its flag and returns whatever it had read by then.
 */
#include "game/ads/PublishingSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace qh {
namespace {

// Set and Reload assign into this same object, so a reference obtained from Get shows the new
// values afterwards.
std::optional<PublishingSettings>& Cached() {
    static std::optional<PublishingSettings> s;
    return s;
}

} // namespace

PublishingSettings PublishingSettings::Parse(const std::string& text, bool* ok) {
    PublishingSettings s;
    // With exceptions off, a syntax error yields a discarded value, which fails the object check
    // just as a top-level array would.
    auto j = nlohmann::json::parse(text, nullptr, false);
    bool good = j.is_object();
    try {
        if (good) {
            // A missing key takes its default, but a wrong type throws and ends the reading. With
            // "testMode": "no", the identifiers above it are kept, while testMode stays true and
            // everything after it keeps its defaults.
            auto a = j.value("ads", nlohmann::json::object());
            s.ads.androidAppId = a.value("androidAppId", "");
            s.ads.iosAppId = a.value("iosAppId", "");
            s.ads.androidBannerId = a.value("androidBannerId", "");
            s.ads.androidInterstitialId = a.value("androidInterstitialId", "");
            s.ads.androidRewardId = a.value("androidRewardId", "");
            s.ads.iosBannerId = a.value("iosBannerId", "");
            s.ads.iosInterstitialId = a.value("iosInterstitialId", "");
            s.ads.iosRewardId = a.value("iosRewardId", "");
            // Defaults to true, so a file without this key leads to test adverts, not live ones.
            s.ads.testMode = a.value("testMode", true);
            s.ads.useSmallBanner = a.value("useSmallBanner", false);
            s.ads.testDeviceId = a.value("testDeviceId", "");
            auto st = j.value("store", nlohmann::json::object());
            s.store.iosId = st.value("iosId", 0);
            s.store.androidId = st.value("androidId", "");
            auto i = j.value("info", nlohmann::json::object());
            s.info.developerMailAddress = i.value("developerMailAddress", "");
            s.info.privacyPolicy = i.value("privacyPolicy", "");
            s.info.developerUrl = i.value("developerUrl", "");
            s.info.developerIosUrl = i.value("developerIosUrl", "");
            s.info.developerAndroidUrl = i.value("developerAndroidUrl", "");
        }
    } catch (const nlohmann::json::exception& e) {
        Log::Error(std::string(PATH) + ": " + e.what());
        good = false;
    }
    if (ok)
        *ok = good;
    return s;
}

const PublishingSettings& PublishingSettings::Get() {
    auto& c = Cached();
    // Reload fills the cache even when the file is missing, so the dereference below holds and
    // later calls don't search again.
    if (!c)
        Reload();
    return *c;
}

void PublishingSettings::Set(const PublishingSettings& settings) {
    Cached() = settings;
}

void PublishingSettings::Reload() {
    auto text = Resources::LoadText(PATH, {".json"});
    if (!text) {
        Log::Error(std::string(PATH) + " not found");
        Cached() = PublishingSettings{};
        return;
    }
    bool ok = false;
    Cached() = Parse(*text, &ok);
    if (!ok)
        Log::Error(std::string(PATH) + " is not valid");
}

} // namespace qh
