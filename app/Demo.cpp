#include "app/Demo.h"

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
