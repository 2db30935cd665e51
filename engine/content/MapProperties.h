#pragma once
#include "engine/core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qh {

class MapProperties;

// One custom property of a map, layer, tileset, tile or object, with the type Tiled gave it.
class PropertyValue {
public:
    enum class Type { String, Int, Float, Bool, Color, File, Object, Class };

    PropertyValue() = default;
    static PropertyValue String(std::string s);
    static PropertyValue Int(int64_t i);
    static PropertyValue Float(double f);
    static PropertyValue Bool(bool b);

    Type type() const { return _type; }
    // The Tiled custom type of an enum or class property ("propertytype"), or empty.
    const std::string& customType() const { return _customType; }

    // Conversions are lenient: numbers from numeric strings, bools from "true"/"1", and so on.
    std::string AsString() const;
    int64_t AsInt() const;
    double AsFloat() const;
    bool AsBool() const;
    Color AsColor() const;
    // Members of a class property (empty for other types).
    const MapProperties& members() const;

private:
    friend class MapProperties;
    Type _type = Type::String;
    std::string _text;
    int64_t _int = 0;
    double _float = 0;
    bool _bool = false;
    Color _color{};
    std::string _customType;
    std::shared_ptr<MapProperties> _members;
};

// Properties by name, in file order.
class MapProperties {
public:
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    const PropertyValue* Find(const std::string& name) const;
    std::string GetString(const std::string& name, const std::string& fallback = "") const;
    int GetInt(const std::string& name, int fallback = 0) const;
    float GetFloat(const std::string& name, float fallback = 0) const;
    bool GetBool(const std::string& name, bool fallback = false) const;
    Color GetColor(const std::string& name, Color fallback = Color::White()) const;
    std::vector<std::string> Names() const;
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    void Set(const std::string& name, PropertyValue value);

    // From a Tiled "properties" array; `where` names the owner for error messages.
    static MapProperties FromJson(const nlohmann::json& array, const std::string& where);
    // "#RRGGBB" or "#AARRGGBB" as Tiled writes colours; throws std::invalid_argument otherwise.
    static Color ParseColor(const std::string& text);

private:
    std::vector<std::pair<std::string, PropertyValue>> _items;
};

} // namespace qh
