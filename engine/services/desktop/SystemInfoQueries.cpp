// What the desktop tells about itself: firmware tables, uname, os-release, the environment's
// locale and the network interfaces.
#include "engine/services/SystemInfo.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>

namespace qh {
namespace {

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\0' || s.back() == '\r'))
        s.pop_back();
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    return s.substr(i);
}

std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line))
        return {};
    return Trim(line);
}

std::string OsReleasePrettyName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0)
            continue;
        std::string v = line.substr(12);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\''))
            v = v.substr(1, v.size() - 2);
        return v;
    }
    return {};
}

} // namespace

std::string SystemInfo::QueryDeviceModel() {
    // A PC names itself through its firmware tables; boards through the device tree.
    std::string vendor = ReadFirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (!product.empty())
        return vendor.empty() ? product : vendor + " " + product;
    if (std::string model = ReadFirstLine("/proc/device-tree/model"); !model.empty())
        return model;
    utsname u{};
    if (uname(&u) == 0)
        return std::string(u.machine);
    return "Unknown";
}

std::string SystemInfo::QueryOperatingSystem() {
    utsname u{};
    std::string kernel = uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : "Linux";
    std::string distro = OsReleasePrettyName();
    return distro.empty() ? kernel : kernel + " / " + distro;
}

std::string SystemInfo::LocaleFromEnvironment() {
    // The order in which the C library picks the language of messages.
    if (const char* l = std::getenv("LANGUAGE"); l && *l) {
        std::string first(l);
        return first.substr(0, first.find(':'));
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v)
            return v;
    return "C";
}

NetworkReachability SystemInfo::ReachabilityOfInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        if (!a->ifa_addr)
            continue;
        int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6)
            continue;
        unsigned flags = a->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    // A desktop reaches the network through a local link, never a carrier.
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

} // namespace qh
