#include "tools/genart/AssetOutput.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace genart {

std::string AssetOutput::Prepare(const std::string& rel) {
    fs::path full = fs::path(_root) / rel;
    std::error_code ec;
    fs::create_directories(full.parent_path(), ec);
    return full.string() + ".tmp";
}

// Files are written beside their target and renamed, so an interrupted run never leaves a
// truncated picture that a later build would take as up to date.
void AssetOutput::Commit(const std::string& rel, const std::string& tmp, bool ok) {
    std::error_code ec;
    if (ok)
        fs::rename(tmp, fs::path(_root) / rel, ec);
    if (!ok || ec) {
        fs::remove(tmp, ec);
        _failed.push_back(rel);
        return;
    }
    _written.push_back(rel);
}

void AssetOutput::Png(const std::string& rel, const Image& img) {
    std::string tmp = Prepare(rel);
    Commit(rel, tmp, img.Width() > 0 && img.Height() > 0 && img.WritePng(tmp));
}

void AssetOutput::Json(const std::string& rel, const nlohmann::ordered_json& doc) {
    std::string tmp = Prepare(rel);
    bool ok = false;
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        ok = static_cast<bool>(out);
    }
    Commit(rel, tmp, ok);
}

} // namespace genart
