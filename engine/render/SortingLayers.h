#pragma once
#include <string>
#include <vector>

namespace qh {

// Named sorting layers, drawn in the order they are listed. Unknown names fall on "Default".
class SortingLayers {
public:
    static void Define(std::vector<std::string> namesBackToFront);
    static const std::vector<std::string>& Names();
    static int IdOf(const std::string& name);
    static const std::string& NameOf(int id);
};

} // namespace qh
