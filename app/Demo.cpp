#include "app/Demo.h"

#include <fstream>

#include "engine/core/Resources.h"

#include <filesystem>

namespace qh {

std::optional<std::string> Demo::PathOf(const std::string& name) {
    // A name, not a path: --demo ../../x must not reach outside the demos.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        return std::nullopt;
    return Resources::Resolve(std::string(FOLDER) + "/" + name, {EXTENSION});
}

std::vector<std::string> Demo::Names() {
    std::vector<std::string> out;
    for (const std::string& path : Resources::List(FOLDER)) {
        std::string name = std::filesystem::path(path).filename().string();
        if (PathOf(name))
            out.push_back(name);
    }
    return out;
}

} // namespace qh

namespace qh {

std::string Demo::StartSceneOf(const std::string& path) {
    std::ifstream in(path);
    const std::string marker = "# start-scene:";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(marker, 0) == 0) {
            std::string name = line.substr(marker.size());
            auto first = name.find_first_not_of(" \t");
            auto last = name.find_last_not_of(" \t\r");
            return first == std::string::npos ? "" : name.substr(first, last - first + 1);
        }
        bool comment = line.empty() || line[0] == '#' || line.rfind("//", 0) == 0;
        if (!comment) break; // only the header counts
    }
    return "";
}

} // namespace qh
