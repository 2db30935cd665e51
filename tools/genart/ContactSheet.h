#pragma once
#include <string>
#include <vector>

namespace genart {

// Lays every listed PNG (paths relative to `root`) out on one picture, scaled up, on a checker
// background so that transparency shows; for looking the art over, never shipped.
bool WriteContactSheet(const std::string& root, const std::vector<std::string>& files, int scale,
                       const std::string& outPath);

} // namespace genart
