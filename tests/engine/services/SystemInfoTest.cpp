/*
 * Checks where system facts come from and which source wins, then the package lookup and the queue
 * that carries calls to the draining thread. The environment, the pinned values, the app package
 * and the queue are shared by the whole process, so the tests clear them before use or put them
 * back afterwards.
 */
#include "ServicesTestSupport.h"

#include "engine/services/MainThreadDispatcher.h"
#include "engine/services/PackageManager.h"
#include "engine/services/SystemInfo.h"

#include <cstdlib>
#include <thread>

using namespace qh;
using namespace qh::servicestest;

namespace {

// The table fixes which parts of a locale count. The encoding and the @ suffix make no difference,
// and the territory decides only for Chinese here: zh_TW is traditional, while zh_CN and a bare zh
// are simplified. Names without a known language, the empty one included, give Unknown.
TEST(SystemLanguageTest, LocaleNamesGiveTheLanguageMember) {
    struct Case {
        const char* locale;
        const char* name;
    } cases[] = {
        {"ja_JP.UTF-8", "Japanese"},
        {"en_US", "English"},
        {"en_GB.UTF-8@euro", "English"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_CN.GB2312", "ChineseSimplified"},
        {"zh", "ChineseSimplified"},
        {"pt_BR", "Portuguese"},
        {"nb_NO", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},
        {"de", "German"},
        {"C", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
        {"xx_YY", "Unknown"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(SystemLanguageName(SystemLanguageFromLocale(c.locale)), c.name) << c.locale;
}

TEST(SystemInfoTest, LanguageComesFromTheEnvironmentInTheCLibrarysOrder) {
    // The optional keeps an unset variable apart from one set to an empty string, so the restore
    // at the end can unset it again.
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    } saved[] = {{"LANGUAGE", {}}, {"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
    for (auto& s : saved)
        if (const char* v = std::getenv(s.name))
            s.value = v;
    // All four are cleared first, because a variable of higher rank left over from the user's
    // shell would hide the ones set below.
    for (auto& s : saved)
        unsetenv(s.name);

    // Each step adds a stronger source and leaves the weaker ones in place, so a changed answer
    // proves the ranking: LANG, then LC_ALL, then LANGUAGE, then the pinned value. LANGUAGE holds
    // a list, and "fr_FR:en" gives French because the first entry counts.
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(SystemInfo::Language(), SystemLanguage::English);
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(SystemInfo::Language(), SystemLanguage::Japanese);
    setenv("LANGUAGE", "fr_FR:en", 1);
    EXPECT_EQ(SystemInfo::Language(), SystemLanguage::French);
    SystemInfo::Pinned().language = SystemLanguage::German;
    EXPECT_EQ(SystemInfo::Language(), SystemLanguage::German);
    SystemInfo::ClearPinned();

    for (auto& s : saved) {
        if (s.value)
            setenv(s.name, s.value->c_str(), 1);
        else
            unsetenv(s.name);
    }
}

TEST(SystemInfoTest, FactsComeFromTheSystemUnlessPinned) {
    SystemInfo::ClearPinned();
    EXPECT_FALSE(SystemInfo::DeviceModel().empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(SystemInfo::OperatingSystem().rfind("Linux ", 0), 0u) << SystemInfo::OperatingSystem();
    EXPECT_EQ(SystemInfo::AppVersion(), QH_VERSION);
    // The machine's network state is unknown, so the unpinned answer is compared with the
    // interface check and not with a constant.
    EXPECT_EQ(SystemInfo::InternetReachability(), SystemInfo::ReachabilityOfInterfaces());

    SystemInfo::Pinned().deviceModel = "Pixel Test";
    SystemInfo::Pinned().operatingSystem = "Android OS 14";
    SystemInfo::Pinned().reachability = NetworkReachability::NotReachable;
    EXPECT_EQ(SystemInfo::DeviceModel(), "Pixel Test");
    EXPECT_EQ(SystemInfo::OperatingSystem(), "Android OS 14");
    EXPECT_EQ(SystemInfo::InternetReachability(), NetworkReachability::NotReachable);
    SystemInfo::ClearPinned();
}

TEST(PackageManagerTest, OnlyTheAppsOwnPackageIsKnown) {
    PackageManager::SetAppPackage("com.quillhaven.game", 7);
    auto info = PackageManager::GetPackageInfo("com.quillhaven.game", PackageManager::GET_ACTIVITIES);
    EXPECT_EQ(info.versionCode, 7);
    EXPECT_EQ(info.flags, PackageManager::GET_ACTIVITIES);
    EXPECT_THROW(PackageManager::GetPackageInfo("com.other.app", 0), PlatformError);
    EXPECT_THROW(PackageManager::GetPackageInfo("", 0), PlatformError);
    // The package is static state, so version code 7 must not remain for later tests.
    PackageManager::SetAppPackage("com.quillhaven.game", 1);
}

TEST(MainThreadDispatcherTest, PostsFromOtherThreadsRunOnTheDrainingThreadInOrder) {
    MainThreadDispatcher::Clear();
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            MainThreadDispatcher::Post([&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    // After the join all 100 posts are queued and the worker is gone. The vectors are filled by
    // the drained calls on this thread alone, so they need no lock.
    worker.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the drain";
    EXPECT_EQ(MainThreadDispatcher::Drain(), 100u);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[i], i);
    for (auto id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(MainThreadDispatcherTest, WhatADrainedCallPostsWaitsForTheNextDrain) {
    MainThreadDispatcher::Clear();
    int runs = 0;
    MainThreadDispatcher::Post([&] {
        ++runs;
        // A call posted during a drain has to wait, or one that posts itself again would keep
        // Drain from returning. Each drain therefore reports one call, and runs goes from 1 to 2.
        MainThreadDispatcher::Post([&] { ++runs; });
    });
    EXPECT_EQ(MainThreadDispatcher::Drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(MainThreadDispatcher::Drain(), 1u);
    EXPECT_EQ(runs, 2);
}

} // namespace
