// The shipped demos: found by name only, and every one of them reads without a bad line.
#include "app/Demo.h"

#include "app/ScriptedInput.h"
#include "engine/core/Resources.h"
#include "support/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace qh {
namespace {

TEST(Demo, FoundByPlainNameOnly) {
    EXPECT_TRUE(Demo::PathOf("interface"));
    for (const char* bad :
         {"", "../demos/interface", "demos/interface", "..", "interface/..", "a\\b", "nothing"})
        EXPECT_FALSE(Demo::PathOf(bad)) << '"' << bad << '"';
}

TEST(Demo, ShippedDemosHaveNoBadLines) {
    auto names = Demo::Names();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        auto path = Demo::PathOf(name);
        ASSERT_TRUE(path) << name;
        auto r = ScriptedInput::Parse(testing::FileText(*path), name);
        EXPECT_TRUE(r.errors.empty()) << name << ": " << (r.errors.empty() ? "" : r.errors.front());
        EXPECT_FALSE(r.actions.empty()) << name;
    }
}

// What a demo's header asks for: its first scene and a development run, from comment lines before
// the first action only.
TEST(Demo, HeaderNamesTheStartSceneAndADevelopmentRun) {
    struct Case {
        const char* text;
        const char* scene;
        bool dev;
    };
    const Case cases[] = {
        {"{\"t\": 1, \"quit\": true}\n", "", false},
        {"# a demo\n# start-scene: TestPlaceA\n\n{\"t\": 1, \"quit\": true}\n", "TestPlaceA", false},
        {"# dev\n# start-scene:  Village \r\n{\"t\": 1, \"quit\": true}\n", "Village", true},
        {"// plays the test panel\n#   dev  \n{\"t\": 1, \"quit\": true}\n", "", true},
        {"# developer notes\n# devices: any\n{\"t\": 1, \"quit\": true}\n", "", false},
        {"{\"t\": 1, \"quit\": true}\n# dev\n# start-scene: Cave\n", "", false},
    };
    auto file = std::filesystem::temp_directory_path() / ("qh-demo-header-" + std::to_string(::getpid()) + ".jsonl");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(file) << c.text;
        EXPECT_EQ(Demo::StartSceneOf(file.string()), c.scene);
        EXPECT_EQ(Demo::AsksForDevelopmentRun(file.string()), c.dev);
    }
    std::filesystem::remove(file);
}

} // namespace
} // namespace qh
