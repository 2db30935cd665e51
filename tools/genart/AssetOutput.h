#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/genart/Image.h"

namespace genart {

// Writes the generated files below one root folder and remembers what it wrote, so that the
// run can list its output and fail as a whole when any file could not be written.
class AssetOutput {
public:
    explicit AssetOutput(std::string root) : _root(std::move(root)) {}

    // `rel` is relative to the root, with its extension ("Sprites/Items/1.png").
    void Png(const std::string& rel, const Image& img);
    void Json(const std::string& rel, const nlohmann::ordered_json& doc);

    const std::vector<std::string>& Written() const { return _written; }
    const std::vector<std::string>& Failed() const { return _failed; }

private:
    std::string Prepare(const std::string& rel);
    void Commit(const std::string& rel, const std::string& tmp, bool ok);

    std::string _root;
    std::vector<std::string> _written;
    std::vector<std::string> _failed;
};

} // namespace genart
