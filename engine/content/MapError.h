#pragma once
#include <stdexcept>
#include <string>

namespace qh {

// A map file that cannot be turned into a scene. The message names the map and what is wrong;
// thrown out of a scene builder it fails the load with that message in the log.
class MapError : public std::runtime_error {
public:
    MapError(const std::string& map, const std::string& what)
        : std::runtime_error("map '" + map + "': " + what) {}
};

} // namespace qh
