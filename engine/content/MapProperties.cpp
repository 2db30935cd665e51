/*
 * Turns a Tiled "properties" array into typed values and converts those values on request.
 * FromJson is the strict side: it checks each entry against its declared type and throws with the
 * owner's name and the property's name. The As... methods are the lenient side and give a neutral
 * value when nothing fits, so code that reads a property needs no error handling. The Get...
 * methods join the two, going through Find and then the matching conversion.
 */
#include "engine/content/MapProperties.h"

#include "engine/core/BoundedJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace qh {
namespace {

// One shared empty set with static lifetime, because members() returns a reference and must have
// something to refer to when a value has no members.
const MapProperties& NoMembers() {
    static const MapProperties none;
    return none;
}

// Whole numbers below 1e15 in size print without a decimal point, so 3.0 gives "3". Others lose
// the trailing zeros that std::to_string pads to six decimals: 2.25 becomes "2.250000" and then
// "2.25".
std::string FormatNumber(double f) {
    if (std::floor(f) == f && std::fabs(f) < 1e15)
        return std::to_string((long long)f);
    std::string s = std::to_string(f);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    return s;
}

} // namespace

PropertyValue PropertyValue::String(std::string s) {
    PropertyValue v;
    v._type = Type::String;
    v._text = std::move(s);
    return v;
}

PropertyValue PropertyValue::Int(int64_t i) {
    PropertyValue v;
    v._type = Type::Int;
    v._int = i;
    return v;
}

PropertyValue PropertyValue::Float(double f) {
    PropertyValue v;
    v._type = Type::Float;
    v._float = f;
    return v;
}

PropertyValue PropertyValue::Bool(bool b) {
    PropertyValue v;
    v._type = Type::Bool;
    v._bool = b;
    return v;
}

// File and Color return the text they were read from, and Object returns its id in digits. A class
// has no single text, so it gives an empty string.
std::string PropertyValue::AsString() const {
    switch (_type) {
    case Type::String:
    case Type::File:
    case Type::Color:
        return _text;
    case Type::Int:
    case Type::Object:
        return std::to_string(_int);
    case Type::Float:
        return FormatNumber(_float);
    case Type::Bool:
        return _bool ? "true" : "false";
    case Type::Class:
        return {};
    }
    return {};
}

int64_t PropertyValue::AsInt() const {
    switch (_type) {
    case Type::Int:
    case Type::Object:
        return _int;
    case Type::Float:
        return (int64_t)std::llround(_float);
    case Type::Bool:
        return _bool ? 1 : 0;
    case Type::String:
    case Type::File:
        // std::stod reads a leading number and ignores what follows, so "12px" gives 12. It throws
        // when there is no number or it is out of range, and that becomes 0.
        try {
            size_t used = 0;
            double d = std::stod(_text, &used);
            return (int64_t)std::llround(d);
        } catch (const std::exception&) {
            return 0;
        }
    default:
        return 0;
    }
}

double PropertyValue::AsFloat() const {
    switch (_type) {
    case Type::Float:
        return _float;
    case Type::Int:
    case Type::Object:
        return (double)_int;
    case Type::Bool:
        return _bool ? 1 : 0;
    case Type::String:
    case Type::File:
        try {
            return std::stod(_text);
        } catch (const std::exception&) {
            return 0;
        }
    default:
        return 0;
    }
}

// Text counts as true only in the three spellings below, compared exactly; "TRUE" and "yes" are
// false. Numbers are true when not zero.
bool PropertyValue::AsBool() const {
    switch (_type) {
    case Type::Bool:
        return _bool;
    case Type::Int:
    case Type::Object:
        return _int != 0;
    case Type::Float:
        return _float != 0;
    case Type::String:
    case Type::File:
        return _text == "true" || _text == "True" || _text == "1";
    default:
        return false;
    }
}

Color PropertyValue::AsColor() const {
    if (_type == Type::Color)
        return _color;
    // Colours inside a class property arrive as plain strings, since FromJson sees no type for
    // members, so text is parsed here too. Text that is not a colour falls through to white.
    if (_type == Type::String) {
        try {
            return MapProperties::ParseColor(_text);
        } catch (const std::exception&) {
        }
    }
    return Color::White();
}

const MapProperties& PropertyValue::members() const {
    return _members ? *_members : NoMembers();
}

// A linear search. The pointer refers into _items, so a later Set that adds a name can invalidate
// it.
const PropertyValue* MapProperties::Find(const std::string& name) const {
    for (const auto& [n, v] : _items)
        if (n == name)
            return &v;
    return nullptr;
}

// Here and in the getters below, the fallback is used only when the name is absent. A property
// that is present but does not convert gives the conversion's own default: "speed" set to "fast"
// makes GetInt("speed", 5) return 0, not 5.
std::string MapProperties::GetString(const std::string& name, const std::string& fallback) const {
    const PropertyValue* v = Find(name);
    return v ? v->AsString() : fallback;
}

int MapProperties::GetInt(const std::string& name, int fallback) const {
    const PropertyValue* v = Find(name);
    return v ? (int)v->AsInt() : fallback;
}

float MapProperties::GetFloat(const std::string& name, float fallback) const {
    const PropertyValue* v = Find(name);
    return v ? (float)v->AsFloat() : fallback;
}

bool MapProperties::GetBool(const std::string& name, bool fallback) const {
    const PropertyValue* v = Find(name);
    return v ? v->AsBool() : fallback;
}

Color MapProperties::GetColor(const std::string& name, Color fallback) const {
    const PropertyValue* v = Find(name);
    return v ? v->AsColor() : fallback;
}

std::vector<std::string> MapProperties::Names() const {
    std::vector<std::string> out;
    for (const auto& [n, v] : _items)
        out.push_back(n);
    return out;
}

// Replaces the value in place when the name exists, which keeps names unique and leaves the
// property at its first position.
void MapProperties::Set(const std::string& name, PropertyValue value) {
    for (auto& [n, v] : _items)
        if (n == name) {
            v = std::move(value);
            return;
        }
    _items.emplace_back(name, std::move(value));
}

Color MapProperties::ParseColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9)
        throw std::invalid_argument("not a colour: '" + text + "'");
    if (text[0] != '#')
        throw std::invalid_argument("not a colour: '" + text + "'");
    // Checked before std::stoi, which would skip leading spaces, accept a sign and stop quietly at
    // the first character that is not a hex digit.
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit((unsigned char)text[i]))
            throw std::invalid_argument("not a colour: '" + text + "'");
    auto byte = [&](size_t at) { return (float)std::stoi(text.substr(at, 2), nullptr, 16) / 255.f; };
    if (text.size() == 7)
        return {byte(1), byte(3), byte(5), 1.f};
    // Alpha comes first in the text but last in Color, so "#80FF0000" is red 1, green 0, blue 0
    // and alpha 128/255, about 0.5.
    return {byte(3), byte(5), byte(7), byte(1)}; // #AARRGGBB
}

// A null array means no properties. Anything malformed throws std::runtime_error, so no partly
// read set is returned. When a name occurs twice, the later value wins.
MapProperties MapProperties::FromJson(const nlohmann::json& array, const std::string& where) {
    MapProperties out;
    if (array.is_null())
        return out;
    if (!array.is_array())
        throw std::runtime_error(where + ": \"properties\" is not a list");
    for (const auto& p : array) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
            throw std::runtime_error(where + ": a property without a name");
        std::string name = p["name"].get<std::string>();
        std::string type = p.value("type", std::string("string"));
        std::string at = where + ", property '" + name + "'";
        // A missing value becomes null, which fails the type check of every type except class,
        // where it means no members.
        const nlohmann::json& value = p.contains("value") ? p["value"] : nlohmann::json();
        PropertyValue v;
        v._customType = p.value("propertytype", std::string());
        auto need = [&](bool ok, const char* what) {
            if (!ok)
                throw std::runtime_error(at + ": the value is not " + what);
        };
        if (type == "string" || type == "file") {
            need(value.is_string(), "text");
            v._type = type == "file" ? PropertyValue::Type::File : PropertyValue::Type::String;
            v._text = value.get<std::string>();
        } else if (type == "int" || type == "object") {
            need(value.is_number(), "a number");
            v._type = type == "object" ? PropertyValue::Type::Object : PropertyValue::Type::Int;
            // A number written as a float is rounded first, so 2.6 is stored as 3. Both forms must
            // then fit 32 bits, which lets GetInt narrow them without loss.
            auto whole = value.is_number_float()
                             ? BoundedJson::Integer(nlohmann::json(std::round(value.get<double>())), INT32_MIN, INT32_MAX)
                             : BoundedJson::Integer(value, INT32_MIN, INT32_MAX);
            need(whole.has_value(), "a whole number in the 32-bit range");
            v._int = *whole;
        } else if (type == "float") {
            need(value.is_number(), "a number"); // Tiled writes whole floats as integers
            v._type = PropertyValue::Type::Float;
            auto number = BoundedJson::Number(value, -1e9, 1e9);
            need(number.has_value(), "a number between -1e9 and 1e9");
            v._float = *number;
        } else if (type == "bool") {
            need(value.is_boolean(), "true or false");
            v._type = PropertyValue::Type::Bool;
            v._bool = value.get<bool>();
        } else if (type == "color") {
            need(value.is_string(), "a colour");
            v._type = PropertyValue::Type::Color;
            v._text = value.get<std::string>();
            // Handled before ParseColor, which would reject empty text.
            if (v._text.empty()) {
                v._color = Color::Clear(); // Tiled's "no colour"
            } else {
                try {
                    v._color = ParseColor(v._text);
                } catch (const std::invalid_argument& e) {
                    throw std::runtime_error(at + ": " + e.what());
                }
            }
        } else if (type == "class") {
            v._type = PropertyValue::Type::Class;
            auto members = std::make_shared<MapProperties>();
            // Members carry no type of their own, so it is taken from the JSON value: 2 becomes
            // Int and 2.0 becomes Float. Null, lists and nested objects are skipped, so looking
            // them up gives the caller's fallback.
            if (value.is_object())
                for (auto it = value.begin(); it != value.end(); ++it) {
                    const auto& m = it.value();
                    if (m.is_boolean())
                        members->Set(it.key(), PropertyValue::Bool(m.get<bool>()));
                    else if (auto i = BoundedJson::Integer(m, INT32_MIN, INT32_MAX); i && m.is_number_integer())
                        members->Set(it.key(), PropertyValue::Int(*i));
                    else if (auto f = BoundedJson::Number(m, -1e9, 1e9))
                        members->Set(it.key(), PropertyValue::Float(*f));
                    else if (m.is_string())
                        members->Set(it.key(), PropertyValue::String(m.get<std::string>()));
                }
            // Held through a shared pointer, so copies of this value share one member set.
            v._members = std::move(members);
        } else {
            throw std::runtime_error(at + ": unknown property type '" + type + "'");
        }
        out.Set(name, std::move(v));
    }
    return out;
}

} // namespace qh
