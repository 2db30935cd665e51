/*
 * Keeps a process-wide table from map object type names to the factories that build them.
 */
#include "engine/content/MapObjectTypes.h"

#include <map>

namespace qh {
namespace {
// Created on first use, so registering during static initialisation works too.
std::map<std::string, MapObjectTypes::Factory>& Registry() {
    static std::map<std::string, MapObjectTypes::Factory> r;
    return r;
}
} // namespace

void MapObjectTypes::Register(const std::string& type, Factory factory) {
    // Registering a type again replaces its factory.
    Registry()[type] = std::move(factory);
}
void MapObjectTypes::Unregister(const std::string& type) {
    Registry().erase(type);
}
bool MapObjectTypes::Has(const std::string& type) {
    return Registry().count(type) > 0;
}

// The pointer stays valid until that type is unregistered or the table is cleared.
const MapObjectTypes::Factory* MapObjectTypes::Find(const std::string& type) {
    auto it = Registry().find(type);
    return it == Registry().end() ? nullptr : &it->second;
}

std::vector<std::string> MapObjectTypes::Types() {
    std::vector<std::string> out;
    for (auto& [t, f] : Registry())
        out.push_back(t);
    return out;
}

void MapObjectTypes::Clear() {
    Registry().clear();
}

} // namespace qh
