#pragma once
#include <string>

namespace qh {

// The build settings the save-file cipher is keyed with. A file can only be read with the values
// it was written with. Never log them.
class SaveFileSettings {
public:
    static const std::string& Password();
    static const std::string& Salt();
};

} // namespace qh
