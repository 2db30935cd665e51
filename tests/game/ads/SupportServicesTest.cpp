/*
 * Checks the helpers around the game proper: contact mail, store review link, version lookups,
 * publishing addresses, the on-screen log and screenshots. SupportServicesTest pins the device
 * details and publishing settings, lets a helper act, then compares the URLs gathered from
 * "open_url" trace events. LogMenuTest sends messages to a menu built in a small scene and reads
 * its label. ScreenShotTest drives key input frame by frame and looks at the files left in a
 * temporary folder. Settings, platform, package and data folder are reached through static calls,
 * so they outlive a test, and the fixtures set them before use.
 */
#include "AdsTestSupport.h"

#include "engine/core/Input.h"
#include "engine/core/Trace.h"
#include "engine/render/Renderer.h"
#include "engine/services/PackageManager.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Text.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/AndroidVersion.h"
#include "game/ui/GameInfomation.h"
#include "game/ui/IOSVersion.h"
#include "game/ui/LogMenu.h"
#include "game/ui/MailerHelper.h"
#include "game/ui/ReviewManager.h"
#include "game/ui/ScreenShot.h"
#include "game/ui/VersionHelper.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>

using namespace qh;
using namespace qh::adstest;

namespace {

class SupportServicesTest : public AdsFixture {
protected:
    std::vector<std::string> opened;
    int traceId = 0;
    void SetUp() override {
        AdsFixture::SetUp();
        auto s = TestPublishing();
        // The expected strings in the tests below are built from these pinned values, so a change
        // here has to be carried over there.
        s.info.developerMailAddress = "support@quillhaven.example";
        s.store.androidId = "com.quillhaven.game";
        s.store.iosId = 123456;
        PublishingSettings::Set(s);
        SystemInfo::Pinned().deviceModel = "Pixel 7";
        SystemInfo::Pinned().operatingSystem = "Android OS 14 / API-34";
        SystemInfo::Pinned().appVersion = "1.2.3";
        SystemInfo::Pinned().language = SystemLanguage::Japanese;
        // The listener captures this and writes to opened, so TearDown has to remove it before the
        // fixture goes away.
        traceId = Trace::AddListener([this](const Trace::Fields& f) {
            if (f.value("event", "") == "open_url")
                opened.push_back(f.value("url", ""));
        });
    }
    void TearDown() override {
        Trace::RemoveListener(traceId);
        // Tests switch the platform to IPhonePlayer, and setting Android again keeps that from
        // leaking into the next test.
        SystemInfo::SetPlatform(RuntimePlatform::Android);
        AdsFixture::TearDown();
    }
};

TEST_F(SupportServicesTest, TheMailCarriesTheDeviceDetailsBelowTheCautionLine) {
    EXPECT_EQ(MailerHelper::Subject(), "【要望・問い合わせ】Quillhaven");
    EXPECT_EQ(MailerHelper::Body(), "\n\n---------以下の内容はそのままで---------\n\n"
                                    "Device   : Pixel 7\n"
                                    "OS       : Android OS 14 / API-34\n"
                                    "Ver      : 1.2.3\n"
                                    "Language : Japanese\n");
}

TEST_F(SupportServicesTest, TheMailIsOpenedWithSubjectAndBodyPercentEncoded) {
    MailerHelper::OpenMailer();
    ASSERT_EQ(opened.size(), 1u);
    // Each UTF-8 byte outside the unreserved set becomes %XX: the opening bracket 【 is E3 80 90
    // and gives %E3%80%90, and the two leading newlines of the body give %0A%0A. Some literals
    // break in the middle of an escape, which is harmless because adjacent literals are joined
    // before the comparison.
    EXPECT_EQ(
        opened[0],
        "mailto:support@quillhaven.example"
        "?subject=%E3%80%90%E8%A6%81%E6%9C%9B%E3%83%BB%E5%95%8F%E3%81%84%E5%90%88%E3%82%8F%E3%81%9B%E3%80%91"
        "Quillhaven"
        "&body=%0A%0A---------%E4%BB%A5%E4%B8%8B%E3%81%AE%E5%86%85%E5%AE%B9%E3%81%AF%E3%81%9D%E3%81%AE%E3%81%"
        "BE%E3%"
        "81%BE%E3%81%A7---------%0A%0ADevice%20%20%20%3A%20Pixel%207%0AOS%20%20%20%20%20%20%20%3A%20Android%"
        "20OS%"
        "2014%20%2F%20API-34%0AVer%20%20%20%20%20%20%3A%201.2.3%0ALanguage%20%3A%20Japanese%0A");
}

// A space has to become %20 and a plus sign %2B, so "a+b c" turns into "a%2Bb%20c". A percent sign
// is itself escaped, which means that escaping a text twice changes it again.
TEST(MailerHelperTest, OnlyUnreservedCharactersStayAsTheyAre) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a+b c/d?e&f=g", "a%2Bb%20c%2Fd%3Fe%26f%3Dg"},
        {"*'()!#[]@$,;:", "%2A%27%28%29%21%23%5B%5D%40%24%2C%3B%3A"},
        {"%", "%25"},
        {"\n\r\t", "%0A%0D%09"},
        {"ア", "%E3%82%A2"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MailerHelper::EscapeUriData(c.in), c.out) << c.in;
}

TEST_F(SupportServicesTest, TheReviewOpensTheStorePageOfThePlatform) {
    Engine e;
    // Filled in by the scene builder, which holds it by reference, so it is usable only once
    // LoadSceneNow has run.
    ReviewManager* review = nullptr;
    e.scenes().RegisterBuilder(
        "R", [&](Scene& s) { review = s.CreateObject("Review")->AddComponent<ReviewManager>(); });
    e.scenes().LoadSceneNow("R");
    review->RequestReview();
    // The same component now gives the other store's link, so the platform is looked up at each
    // request and not fixed when the component is made.
    SystemInfo::SetPlatform(RuntimePlatform::IPhonePlayer);
    review->RequestReview();
    // The component keeps its own ID, so clearing it leaves the publishing settings alone. The
    // link is still opened, ending right after "id=".
    review->_androidID.clear();
    SystemInfo::SetPlatform(RuntimePlatform::Android);
    review->RequestReview();
    EXPECT_EQ(opened,
              (std::vector<std::string>{"market://details?id=com.quillhaven.game",
                                        "itms-apps://itunes.apple.com/app/id123456?action=write-review",
                                        "market://details?id="}));
}

TEST_F(SupportServicesTest, VersionsFromThePlatform) {
    EXPECT_EQ(VersionHelper::GetApplicationVersion(), "1.2.3");
    // The build number on Android is the package's version code, here 42, returned as a number by
    // AndroidVersion and as text by VersionHelper.
    PackageManager::SetAppPackage("com.quillhaven.game", 42);
    EXPECT_EQ(AndroidVersion::GetVersionCode(), 42);
    EXPECT_EQ(VersionHelper::GetBuildVerNumber(), "42");
    SystemInfo::SetPlatform(RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(VersionHelper::GetBuildVerNumber(), IOSVersion::GetBuildNumber());
    SystemInfo::SetPlatform(RuntimePlatform::Android);
    // A platform error reaches the caller.
    PackageManager::SetAppPackage("", 1);
    EXPECT_THROW(VersionHelper::GetBuildVerNumber(), PlatformError);
    // The package is static state, so a usable name is put back for whatever runs next in this
    // process.
    PackageManager::SetAppPackage("com.quillhaven.game", 1);
}

TEST_F(SupportServicesTest, PublishingAddressesAreSettings) {
    EXPECT_STREQ(GameInfomation::PRODUCT_NAME, "Quillhaven");
    EXPECT_EQ(GameInfomation::DEVELOPER_MAIL_ADDRESS(), "support@quillhaven.example");
    // Replaces the settings SetUp put in place, so the check on the pinned mail address has to
    // come before it.
    PublishingSettings::Reload();
    EXPECT_FALSE(GameInfomation::PRIVACY_POLICY().empty()) << "the shipped settings have every address";
    EXPECT_FALSE(GameInfomation::DEVELOPER_URL().empty());
    EXPECT_FALSE(GameInfomation::DEVELOPER_IOS_URL().empty());
    EXPECT_FALSE(GameInfomation::DEVELOPER_ANDROID_URL().empty());
}

// Builds a LogMenu wired to a Text label, so a test can read what the menu wrote as a plain
// string.
class LogMenuTest : public AdsFixture {
protected:
    LogMenu* menu = nullptr;
    Text* label = nullptr;
    void SetUp() override {
        AdsFixture::SetUp();
        engine.scenes().RegisterBuilder("Log", [this](Scene& s) {
            GameObject* go = s.CreateObject("LogMenu");
            // The label is a child of the menu's object, so destroying that object takes the label
            // with it.
            label = s.CreateObject("Text", go)->AddComponent<Text>();
            menu = go->AddComponent<LogMenu>();
            menu->m_textUI = label;
        });
        engine.scenes().LoadSceneNow("Log");
    }
};

// Only Error, Assert and Exception add the stack trace, on a new line inside the colour tag. An
// empty stack adds no blank line, and an empty message adds nothing even when it has a stack.
TEST_F(LogMenuTest, MessagesAreColouredByTypeWithTheStackTraceOfSevereOnes) {
    struct Case {
        const char* text;
        const char* stack;
        LogMenu::LogType type;
        const char* added;
    } cases[] = {
        {"plain", "at x", LogMenu::LogType::Log, "plain\n"},
        {"careful", "at y", LogMenu::LogType::Warning, "<color=yellow>careful</color>\n"},
        {"broken", "at z", LogMenu::LogType::Error, "<color=red>broken\nat z</color>\n"},
        {"failed", "", LogMenu::LogType::Assert, "<color=red>failed</color>\n"},
        {"thrown", "at w", LogMenu::LogType::Exception, "<color=red>thrown\nat w</color>\n"},
        {"", "at v", LogMenu::LogType::Error, ""},
    };
    for (const auto& c : cases) {
        // The menu appends to the label, so without clearing it each case would also see the text
        // of the cases before it.
        label->text.clear();
        menu->HandleLog(c.text, c.stack, c.type);
        EXPECT_EQ(label->text, c.added) << c.text;
    }
}

TEST_F(LogMenuTest, ItListensToTheGamesLogUntilDestroyed) {
    Log::Warning("low on apples");
    Log::Error("no apples");
    EXPECT_EQ(label->text, "<color=yellow>low on apples</color>\n<color=red>no apples</color>\n");
    // Taken while the menu still listens, so the later check needs only a difference of one and
    // does not depend on how many other sinks exist.
    size_t listening = Log::SinkCount();
    Destroy(menu->gameObject());
    engine.Frame(kFrame);
    EXPECT_EQ(Log::SinkCount(), listening - 1) << "the menu stopped listening when it went";
    Log::Error("after"); // would reach the destroyed menu's label otherwise (the sanitizer build sees it)
}

// Runs a real ScreenShot component against a 540 by 960 renderer, the size that appears in the
// expected file names.
class ScreenShotTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;
    // The process ID keeps test processes running side by side out of each other's folder. Tests
    // within one process share the path, so the folder is removed both before and after each one.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qh-shots-" + std::to_string(::getpid()));
    std::filesystem::path shots = dir / "screenshots";
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>(540, 960, false);
    std::unique_ptr<Engine> e = std::make_unique<Engine>();
    ScreenShot* shot = nullptr;

    ScreenShotTest() {
        std::filesystem::remove_all(dir);
        // Set before the scene is loaded, so the component never runs with another data folder.
        SaveDataManager::SetDataFolder(dir.string());
        e->scenes().RegisterBuilder("S", [this](Scene& s) { shot = s.CreateObject("Shot")->AddComponent<ScreenShot>(); });
        e->scenes().LoadSceneNow("S");
        e->Frame(kFrame);
    }
    ~ScreenShotTest() override {
        // The engine goes before the renderer it was drawing with, and the folder is removed last,
        // when nothing is left that could write to it.
        e.reset();
        renderer.reset();
        Input::Reset();
        std::filesystem::remove_all(dir);
    }
    // The key held down for `frames` frames, then let go; each frame's input begins as the
    // host's does.
    void Hold(const char* key, int frames) {
        // Runs frames + 1 times: Hold(key, 4) presses at i = 0, releases at i = 4 and steps five
        // frames. The count must be at least 1, since with 0 the single pass presses the key and
        // never lets go.
        for (int i = 0; i <= frames; ++i) {
            Input::BeginFrame();
            if (i == 0 || i == frames)
                Input::SetKey(key, i == 0);
            e->Frame(kFrame);
        }
    }
    // A file that cannot be opened reads as an empty string, so a missing picture fails a
    // comparison with its expected content.
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The folder must exist already, because directory_iterator throws on a missing path.
    size_t Pictures() const {
        size_t n = 0;
        for (auto& f : std::filesystem::directory_iterator(shots))
            n += f.path().extension() == ".png";
        return n;
    }
};

TEST_F(ScreenShotTest, EachPressOfF12TakesOnePictureAndWalkingKeysNone) {
    Hold("S", 5); // walking down
    EXPECT_EQ(shot->count, 0);
    Hold(ScreenShot::KEY, 4);
    EXPECT_EQ(shot->count, 1) << "one picture however long the key is held";
    // Counts as a new press because the previous Hold ended with a release.
    Hold(ScreenShot::KEY, 1);
    EXPECT_EQ(shot->count, 2);
    EXPECT_EQ(ScreenShot::FileName(1920, 1080, 3), "1920*1080(3).png");
    EXPECT_TRUE(std::filesystem::exists(shots / ScreenShot::FileName(540, 960, 1)));
    EXPECT_TRUE(std::filesystem::exists(shots / ScreenShot::FileName(540, 960, 2)));
    EXPECT_EQ(Pictures(), 2u);
}

TEST_F(ScreenShotTest, NumbersGoOnFromAnEarlierRunAndAFullFolderRefuses) {
    // The earlier pictures are written before any shot is taken, so the test has to make the
    // folder itself.
    std::filesystem::create_directories(shots);
    for (int i = 1; i <= 2; ++i)
        std::ofstream(shots / ScreenShot::FileName(540, 960, i)) << "earlier";
    Hold(ScreenShot::KEY, 1);
    // Numbers 1 and 2 are taken on disk while this component has taken none, so the next free
    // number must come from the files.
    EXPECT_TRUE(std::filesystem::exists(shots / ScreenShot::FileName(540, 960, 3)));
    EXPECT_EQ(ReadFile(shots / ScreenShot::FileName(540, 960, 1)), "earlier") << "an earlier picture is kept";

    // With 1 to 3 already there, this fills the folder to exactly MAX_PICTURES, and the next press
    // is the first one over the limit.
    for (int i = 4; i <= ScreenShot::MAX_PICTURES; ++i)
        std::ofstream(shots / ScreenShot::FileName(540, 960, i)) << "earlier";
    // Created just before the refused press, so the messages it holds belong to that press and not
    // to the earlier ones.
    qh::testing::LogCapture warnings;
    Hold(ScreenShot::KEY, 1);
    EXPECT_EQ(Pictures(), (size_t)ScreenShot::MAX_PICTURES);
    EXPECT_TRUE(warnings.Has({"no screenshot", "pictures already"})) << warnings.All();
    EXPECT_EQ(ScreenShot::RefusalFor(dir.string()), "") << "a folder with room";
}

} // namespace
