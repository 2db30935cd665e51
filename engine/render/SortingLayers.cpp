/*
 * Keeps one program-wide list of layer names and turns a name into its index and back, the index
 * being the drawing order. Define replaces the whole list, so ids taken before it may mean other
 * layers afterwards.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace qh {
namespace {
std::vector<std::string>& Layers() {
    // The game's layers from the ground up.
    static std::vector<std::string> layers{"Background", "Default",    "Character",
                                           "Effect",     "Foreground", "Balloon"};
    return layers;
}
} // namespace

void SortingLayers::Define(std::vector<std::string> names) {
    // IdOf relies on "Default" being in the list. Defining {"A", "B"} gives Default 0, A 1, B 2.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    Layers() = std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() {
    return Layers();
}

int SortingLayers::IdOf(const std::string& name) {
    auto& l = Layers();
    auto it = std::find(l.begin(), l.end(), name);
    // With the built-in list "Effect" gives 3 and an unknown name gives 1.
    if (it == l.end())
        it = std::find(l.begin(), l.end(), "Default");
    return (int)(it - l.begin());
}

const std::string& SortingLayers::NameOf(int id) {
    auto& l = Layers();
    static const std::string none;
    return id >= 0 && id < (int)l.size() ? l[id] : none;
}

} // namespace qh
