#pragma once
#include <string>
#include <string_view>
#include <variant>

namespace qh::dialogue {

// A dialogue value: Yarn knows booleans, numbers (always double) and strings.
class Value {
public:
    enum class Type { Bool, Number, String };

    Value() : _v(false) {}
    Value(bool b) : _v(b) {}
    Value(double d) : _v(d) {}
    Value(int i) : _v(static_cast<double>(i)) {}
    Value(std::string s) : _v(std::move(s)) {}
    Value(const char* s) : _v(std::string(s)) {}

    Type type() const { return static_cast<Type>(_v.index()); }
    bool IsBool() const { return type() == Type::Bool; }
    bool IsNumber() const { return type() == Type::Number; }
    bool IsString() const { return type() == Type::String; }

    // Callers check the type first; the wrong accessor throws std::bad_variant_access.
    bool AsBool() const { return std::get<bool>(_v); }
    double AsNumber() const { return std::get<double>(_v); }
    const std::string& AsString() const { return std::get<std::string>(_v); }

    // Text as shown in an interpolated line: 3 -> "3", 0.5 -> "0.5", true -> "true".
    std::string ToString() const;

    bool operator==(const Value& o) const { return _v == o._v; }

    static std::string_view TypeName(Type t);

private:
    std::variant<bool, double, std::string> _v;
};

std::string FormatNumber(double d);

} // namespace qh::dialogue
