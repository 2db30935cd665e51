/*
 * Loads each .yarn file lying directly in the content folder's dialogue directory into a fresh
 * Flowchart and prints the load errors of those that fail.
 */
#include "engine/dialogue/Flowchart.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qh::dialogue {
namespace {

// Every shipped dialogue must load: a broken file would leave its scene without conversations.
TEST(ContentDialogues, EveryYarnFileLoads) {
    std::filesystem::path dir = std::filesystem::path(QH_CONTENT_DIR) / "dialogue";
    int files = 0;
    if (std::filesystem::is_directory(dir)) {
        for (auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".yarn")
                continue;
            ++files;
            Flowchart f(entry.path().stem().string());
            // EXPECT lets the loop go on after a failure, so one run names all the broken files.
            EXPECT_TRUE(f.LoadFile(entry.path().string())) << entry.path() << ":\n"
                                                           << ::testing::PrintToString(f.LoadErrors());
        }
    }
    // A missing folder ends here just as an empty one does.
    if (files == 0)
        GTEST_SKIP() << "no dialogue files in " << dir << " yet";
}

} // namespace
} // namespace qh::dialogue
