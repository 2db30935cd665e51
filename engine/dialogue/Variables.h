#pragma once
#include "engine/dialogue/Value.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qh::dialogue {

// The flowchart's variables. A variable exists once declared and keeps the type it was declared
// with; setting a missing name or a value of another type changes nothing and says why.
class Variables {
public:
    enum class SetResult { Ok, Missing, WrongType };

    // Declares or re-declares (a reload starts over from the declared values).
    void Declare(const std::string& name, Value initial);
    bool Has(const std::string& name) const { return _values.count(name) != 0; }
    std::optional<Value> Get(const std::string& name) const;
    SetResult Set(const std::string& name, const Value& value);
    void Clear() { _values.clear(); }
    std::vector<std::string> Names() const;

    // Names may be written with or without the '$'.
    static std::string Normalize(const std::string& name);

private:
    std::map<std::string, Value> _values;
};

} // namespace qh::dialogue
