#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qh {

// Resources by path, the way the game names them ("Audio/SE/door_open", "MasterData/Hint").
// A path is looked up below each root in turn (content first, then generated assets), with each
// of the given extensions tried when the path has none.
class Resources {
public:
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();
    static std::optional<std::string> Resolve(const std::string& path,
                                              const std::vector<std::string>& extensions = {""});
    // No content file comes near this; a larger one is refused rather than read into memory.
    static constexpr uintmax_t kMaxTextBytes = 64u << 20;
    static std::optional<std::string> LoadText(const std::string& path,
                                               const std::vector<std::string>& extensions = {""});
    // Every resource file directly below a folder path, as paths without extension, sorted.
    static std::vector<std::string> List(const std::string& folder);
};

} // namespace qh
