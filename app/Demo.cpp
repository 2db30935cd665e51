#include "app/Demo.h"

#include <fstream>

#include "engine/core/Resources.h"

#include <filesystem>
#include <functional>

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
namespace {

// Calls `line` with every comment line of the demo's header (before its first action), its
// leading "#" kept; stops early when `line` returns true.
void ForEachHeaderLine(const std::string& path, const std::function<bool(const std::string&)>& line) {
    std::ifstream in(path);
    for (std::string text; std::getline(in, text);) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        bool comment = text.empty() || text[0] == '#' || text.rfind("//", 0) == 0;
        if (!comment) return; // only the header counts
        if (line(text)) return;
    }
}

std::string Trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t");
    auto last = text.find_last_not_of(" \t");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

} // namespace

std::string Demo::StartSceneOf(const std::string& path) {
    const std::string marker = "# start-scene:";
    std::string scene;
    ForEachHeaderLine(path, [&](const std::string& text) {
        if (text.rfind(marker, 0) != 0) return false;
        scene = Trimmed(text.substr(marker.size()));
        return true;
    });
    return scene;
}

bool Demo::AsksForDevelopmentRun(const std::string& path) {
    bool dev = false;
    ForEachHeaderLine(path, [&](const std::string& text) {
        dev = !text.empty() && text[0] == '#' && Trimmed(text.substr(1)) == "dev";
        return dev;
    });
    return dev;
}

} // namespace qh
