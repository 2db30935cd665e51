#pragma once
// The walkthrough's chapters, content/demos/chapters/NN-name.jsonl, in the order they are joined.
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace qh::title_testing {

inline std::vector<std::filesystem::path> ChapterFiles() {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(QH_CONTENT_DIR) / "demos" / "chapters", ec))
        if (e.path().extension() == ".jsonl")
            out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace qh::title_testing
