// Every input that once made a reader crash, hang or trip a sanitizer is kept under
// fuzz/regressions/<target>/ and replayed here (the sanitizer build is where it counts).
#include "fuzz/targets/FuzzTargets.h"
#include "support/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qh {
namespace {

namespace fs = std::filesystem;

const fs::path kRegressions = fs::path(QH_SOURCE_DIR) / "fuzz" / "regressions";

TEST(FuzzRegressions, EveryFolderNamesATarget) {
    for (auto& dir : fs::directory_iterator(kRegressions))
        if (dir.is_directory())
            EXPECT_NE(fuzz::FindTarget(dir.path().filename().string()), nullptr) << dir.path();
}

TEST(FuzzRegressions, EveryKeptInputRunsThrough) {
    fuzz::QuietLog();
    int replayed = 0;
    for (auto& target : fuzz::AllTargets()) {
        fs::path dir = kRegressions / target.name;
        if (!fs::is_directory(dir))
            continue;
        for (auto& file : fs::directory_iterator(dir)) {
            if (!file.is_regular_file() || file.path().filename() == "README.md")
                continue;
            SCOPED_TRACE(file.path().string());
            target.run(testing::FileText(file.path().string()));
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}

} // namespace
} // namespace qh
