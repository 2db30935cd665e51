#include "engine/ui/LayoutProps.h"

#include "engine/ui/RichText.h"

namespace qh {

const LayoutProps::Json* LayoutProps::Raw(const std::string& key) {
    _used.insert(key);
    if (!Has(key))
        return nullptr;
    return &_j.at(key);
}

float LayoutProps::Float(const std::string& key, float fallback) {
    const Json* v = Raw(key);
    if (!v)
        return fallback;
    if (!v->is_number()) {
        Error("'" + key + "' must be a number");
        return fallback;
    }
    return v->get<float>();
}

int LayoutProps::Int(const std::string& key, int fallback) {
    const Json* v = Raw(key);
    if (!v)
        return fallback;
    if (!v->is_number_integer()) {
        Error("'" + key + "' must be a whole number");
        return fallback;
    }
    return v->get<int>();
}

bool LayoutProps::Bool(const std::string& key, bool fallback) {
    const Json* v = Raw(key);
    if (!v)
        return fallback;
    if (!v->is_boolean()) {
        Error("'" + key + "' must be true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string LayoutProps::String(const std::string& key, const std::string& fallback) {
    const Json* v = Raw(key);
    if (!v)
        return fallback;
    if (!v->is_string()) {
        Error("'" + key + "' must be a string");
        return fallback;
    }
    return v->get<std::string>();
}

bool LayoutProps::ParseColor(const Json& v, Color& out) {
    if (v.is_string())
        return RichText::ParseHexColor(v.get<std::string>(), out);
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (auto& e : v)
            if (!e.is_number())
                return false;
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
               v.size() == 4 ? v[3].get<float>() : 1.f};
        return true;
    }
    return false;
}

Color LayoutProps::ColorValue(const std::string& key, Color fallback) {
    const Json* v = Raw(key);
    if (!v)
        return fallback;
    Color c;
    if (!ParseColor(*v, c)) {
        Error("'" + key + "' is not a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
        return fallback;
    }
    return c;
}

Vec2 LayoutProps::Vec(const std::string& key, Vec2 fallback) {
    const Json* v = Raw(key);
    if (!v)
        return fallback;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        Error("'" + key + "' must be [x, y]");
        return fallback;
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

bool LayoutProps::ParseTextAnchor(const std::string& name, TextAnchor& out) {
    static const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    for (int i = 0; i < 9; ++i)
        if (name == names[i]) {
            out = (TextAnchor)i;
            return true;
        }
    return false;
}

TextAnchor LayoutProps::Anchor(const std::string& key, TextAnchor fallback) {
    std::string s = String(key);
    if (s.empty())
        return fallback;
    TextAnchor a;
    if (!ParseTextAnchor(s, a)) {
        Error("'" + key + "': unknown alignment " + s);
        return fallback;
    }
    return a;
}

void LayoutProps::Error(const std::string& message) {
    _errors.push_back(_where + ": " + message);
}

void LayoutProps::ReportUnused() {
    if (!_j.is_object())
        return;
    for (auto& [key, value] : _j.items())
        if (!_used.count(key))
            Error("unknown property '" + key + "'");
}

} // namespace qh
