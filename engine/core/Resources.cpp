/*
 * Finds resource files below an ordered list of roots, where the first match wins. LoadText
 * resolves the path, checks the size and then reads the whole file, giving nullopt if it is not
 * found, too large or cannot be opened. List merges the folder from all roots instead of stopping
 * at the first.
 */
#include "engine/core/Resources.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace qh {
namespace {
std::vector<std::string>& RootList() {
    static std::vector<std::string> roots{QH_CONTENT_DIR, QH_ASSET_DIR};
    return roots;
}
} // namespace

void Resources::SetRoots(std::vector<std::string> roots) { RootList() = std::move(roots); }
const std::vector<std::string>& Resources::Roots() { return RootList(); }

std::optional<std::string> Resources::Resolve(const std::string& path, const std::vector<std::string>& exts) {
    // The test looks at the plain text, so a name such as "a..b" is refused as well.
    if (path.empty() || path.find("..") != std::string::npos) return std::nullopt;
    for (const auto& root : RootList()) {
        // Each root tries all extensions before the next root: with {".ogg", ".wav"}, a .wav in
        // the first root beats an .ogg in the second.
        for (const auto& ext : exts) {
            fs::path p = fs::path(root) / (path + ext);
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) return p.string();
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path, const std::vector<std::string>& exts) {
    auto file = Resolve(path, exts);
    if (!file) return std::nullopt;
    std::error_code ec;
    // If the size cannot be read, the limit is passed over and opening the file decides.
    if (auto size = fs::file_size(*file, ec); !ec && size > kMaxTextBytes) {
        Log::Error(*file + ": " + std::to_string(size) + " bytes, more than any content file may have (" +
                   std::to_string(kMaxTextBytes) + ")");
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> Resources::List(const std::string& folder) {
    // The set sorts the names and merges duplicates: "a.png" and "a.json", or the same file in two
    // roots, give one entry.
    std::set<std::string> names;
    for (const auto& root : RootList()) {
        std::error_code ec;
        fs::path dir = fs::path(root) / folder;
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file()) continue;
            names.insert(folder + "/" + entry.path().stem().string());
        }
    }
    return {names.begin(), names.end()};
}

} // namespace qh
