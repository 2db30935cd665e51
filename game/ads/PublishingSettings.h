#pragma once
#include <string>

namespace qh {

// Build settings of the published game: advert identifiers, store identifiers and the
// publishing addresses, read from "Settings/Publishing". None of them is a secret.
struct PublishingSettings {
    struct Ads {
        std::string androidAppId, iosAppId;
        std::string androidBannerId, androidInterstitialId, androidRewardId;
        std::string iosBannerId, iosInterstitialId, iosRewardId;
        bool testMode = true;
        bool useSmallBanner = false;
        std::string testDeviceId;
    } ads;
    struct Store {
        int iosId = 0;
        std::string androidId;
    } store;
    struct Info {
        std::string developerMailAddress, privacyPolicy, developerUrl, developerIosUrl, developerAndroidUrl;
    } info;

    static constexpr const char* PATH = "Settings/Publishing";

    // Loaded on first use; a missing or broken file logs an error and leaves the values empty.
    static const PublishingSettings& Get();
    // Tests put their own values in place; Reload reads the file again.
    static void Set(const PublishingSettings& settings);
    static void Reload();
    static PublishingSettings Parse(const std::string& json, bool* ok = nullptr);
};

} // namespace qh
