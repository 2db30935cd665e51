#pragma once
#include <string>
#include <vector>

namespace qh {

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* AdFormatName(AdFormat format);

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom };

// A banner's size in density-independent points. A full-width size spans the screen and takes its
// height from the screen's height, as adaptive phone banners do.
struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;

    static AdSize Banner() { return {320, 50, false}; }
    static AdSize SmartBanner() { return {0, 0, true}; }
    bool operator==(const AdSize&) const = default;
};

// What goes with a load: the devices that must only ever receive test adverts.
struct AdRequest {
    std::vector<std::string> testDevices;

    AdRequest& AddTestDevice(std::string id) {
        testDevices.push_back(std::move(id));
        return *this;
    }
};

struct Reward {
    std::string type;
    double amount = 0;
};

} // namespace qh
