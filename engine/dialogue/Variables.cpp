/*
 * Keeps values in a map under names stripped of one leading '$', so the lookups and writes here
 * treat "$gold" and "gold" as the same entry.
 */
#include "engine/dialogue/Variables.h"

namespace qh::dialogue {

std::string Variables::Normalize(const std::string& name) {
    return !name.empty() && name[0] == '$' ? name.substr(1) : name;
}

void Variables::Declare(const std::string& name, Value initial) {
    // Replaces an existing entry outright, so unlike Set this can change a variable's type.
    _values[Normalize(name)] = std::move(initial);
}

std::optional<Value> Variables::Get(const std::string& name) const {
    auto it = _values.find(Normalize(name));
    if (it == _values.end())
        return std::nullopt;
    return it->second;
}

Variables::SetResult Variables::Set(const std::string& name, const Value& value) {
    auto it = _values.find(Normalize(name));
    if (it == _values.end())
        return SetResult::Missing;
    if (it->second.type() != value.type())
        return SetResult::WrongType;
    it->second = value;
    return SetResult::Ok;
}

std::vector<std::string> Variables::Names() const {
    std::vector<std::string> names;
    // The map iterates in key order, so the names come out sorted.
    for (auto& [k, v] : _values)
        names.push_back(k);
    return names;
}

} // namespace qh::dialogue
