#pragma once
#include <stdexcept>
#include <string>

namespace qh {

// An error raised by the platform itself; callers of platform queries let it propagate.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PackageInfo {
    std::string packageName;
    std::string versionName;
    int versionCode = 0;
    int flags = 0;
};

// The phone's package manager as far as the game asks it: the information of installed packages.
// This machine has one package installed, the game itself.
class PackageManager {
public:
    static constexpr int GET_ACTIVITIES = 1;

    // Throws PlatformError ("NameNotFoundException: <name>") for a package that is not installed.
    static PackageInfo GetPackageInfo(const std::string& packageName, int flags);

    // This app's package identity (settings of the build).
    static const std::string& AppPackageName() { return _packageName; }
    static void SetAppPackage(std::string name, int versionCode) {
        _packageName = std::move(name);
        _versionCode = versionCode;
    }

private:
    static inline std::string _packageName = "com.quillhaven.game";
    static inline int _versionCode = 1;
};

} // namespace qh
