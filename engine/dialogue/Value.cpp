/*
 * Turns dialogue values into display text and type names; ToString hands numbers to FormatNumber
 * and returns strings unquoted.
 */
#include "engine/dialogue/Value.h"

#include "engine/core/StdCompat.h"

#include <charconv>
#include <cmath>

namespace qh::dialogue {

std::string FormatNumber(double d) {
    if (std::isnan(d))
        return "NaN";
    if (std::isinf(d))
        return d > 0 ? "Infinity" : "-Infinity";
    if (d == 0)
        return "0"; // also for -0
    char buf[64];
    // Writes the shortest text that reads back as the same double, such as "0.1" or "1e+30". No
    // terminator is written, so res.ptr marks the end.
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

std::string Value::ToString() const {
    switch (type()) {
    case Type::Bool:
        return AsBool() ? "true" : "false";
    case Type::Number:
        return FormatNumber(AsNumber());
    case Type::String:
        return AsString();
    }
    return {};
}

std::string_view Value::TypeName(Type t) {
    switch (t) {
    case Type::Bool:
        return "bool";
    case Type::Number:
        return "number";
    case Type::String:
        return "string";
    }
    return "?";
}

} // namespace qh::dialogue
