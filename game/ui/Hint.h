#pragma once
#include "game/ui/HintEntity.h"

#include <optional>
#include <string>
#include <vector>

namespace qh {

// The table of hint texts, a data asset loaded from "MasterData/Hint" (a CSV file with the
// columns id, title, content) on first use and kept.
class Hint {
public:
    static constexpr const char* PATH = "MasterData/Hint";

    std::vector<HintEntity> Entities;

    // The asset; empty (and "MasterData/Hint not found" logged) when the resource is missing.
    static const Hint& Entity();
    // Forgets the kept asset, so the next use loads it again (tests).
    static void Unload();

    // Parses the CSV text; nothing when it is malformed, with the reason in `error`.
    static std::optional<Hint> Parse(const std::string& csv, std::string* error = nullptr);
};

} // namespace qh
