#pragma once
#include <string>

namespace qh {

// The game's fixed publishing information. The addresses are build settings
// ("Settings/Publishing"), so they are read, not spelled here.
struct GameInfomation {
    static constexpr const char* PRODUCT_NAME = "Quillhaven";

    static const std::string& DEVELOPER_MAIL_ADDRESS();
    static const std::string& PRIVACY_POLICY();
    static const std::string& DEVELOPER_URL();
    static const std::string& DEVELOPER_IOS_URL();
    static const std::string& DEVELOPER_ANDROID_URL();
};

} // namespace qh
