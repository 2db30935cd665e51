// The shipped demos: found by name only, and every one of them reads without a bad line.
#include "app/Demo.h"

#include "app/ScriptedInput.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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
        std::ifstream in(*path);
        std::stringstream ss;
        ss << in.rdbuf();
        auto r = ScriptedInput::Parse(ss.str(), name);
        EXPECT_TRUE(r.errors.empty()) << name << ": " << (r.errors.empty() ? "" : r.errors.front());
        EXPECT_FALSE(r.actions.empty()) << name;
    }
}

} // namespace
} // namespace qh
