#pragma once
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace qh {

// The properties of one component in a layout file. Reading marks a key as known, so keys that
// no reader asked for (typos) can be reported afterwards.
class LayoutProps {
public:
    using Json = nlohmann::ordered_json;
    LayoutProps(const Json& j, std::vector<std::string>& errors, std::string where)
        : _j(j), _errors(errors), _where(std::move(where)) {}

    bool Has(const std::string& key) const { return _j.is_object() && _j.contains(key); }
    const Json* Raw(const std::string& key);
    float Float(const std::string& key, float fallback);
    int Int(const std::string& key, int fallback);
    bool Bool(const std::string& key, bool fallback);
    std::string String(const std::string& key, const std::string& fallback = "");
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
    Color ColorValue(const std::string& key, Color fallback);
    Vec2 Vec(const std::string& key, Vec2 fallback);
    TextAnchor Anchor(const std::string& key, TextAnchor fallback);

    void Error(const std::string& message);
    // Reports every key nobody read.
    void ReportUnused();
    const std::string& where() const { return _where; }

    static bool ParseColor(const Json& v, Color& out);
    static bool ParseTextAnchor(const std::string& name, TextAnchor& out);

private:
    const Json& _j;
    std::vector<std::string>& _errors;
    std::string _where;
    std::set<std::string> _used;
};

} // namespace qh
