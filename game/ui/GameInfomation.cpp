/*
 * Reads each address straight from the info record behind PublishingSettings::Get() and returns a
 * reference into it, so nothing is copied here and the strings live only as long as that record.
 */
#include "game/ui/GameInfomation.h"

#include "game/ads/PublishingSettings.h"

namespace qh {

const std::string& GameInfomation::DEVELOPER_MAIL_ADDRESS() {
    return PublishingSettings::Get().info.developerMailAddress;
}
const std::string& GameInfomation::PRIVACY_POLICY() {
    return PublishingSettings::Get().info.privacyPolicy;
}
const std::string& GameInfomation::DEVELOPER_URL() {
    return PublishingSettings::Get().info.developerUrl;
}
const std::string& GameInfomation::DEVELOPER_IOS_URL() {
    return PublishingSettings::Get().info.developerIosUrl;
}
const std::string& GameInfomation::DEVELOPER_ANDROID_URL() {
    return PublishingSettings::Get().info.developerAndroidUrl;
}

} // namespace qh
