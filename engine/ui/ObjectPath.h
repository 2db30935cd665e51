#pragma once
// Paths of objects by name, "Canvas/Panel/Button": the names from the root down.
#include <sstream>
#include <string>
#include <vector>

namespace qh {

// The names along the path; empty segments ("A//B", a leading or trailing slash) are skipped.
inline std::vector<std::string> SplitObjectPath(const std::string& path) {
    std::vector<std::string> out;
    std::stringstream ss(path);
    std::string seg;
    while (std::getline(ss, seg, '/'))
        if (!seg.empty())
            out.push_back(seg);
    return out;
}

} // namespace qh
