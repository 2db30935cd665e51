#pragma once
#include <string>

namespace qh {

// One row of the hint table. Rows are addressed by their position in the table, not by id.
struct HintEntity {
    int id = 0;
    std::string title;
    std::string content;

    bool operator==(const HintEntity&) const = default;
};

} // namespace qh
