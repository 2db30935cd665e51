/*
 * Reads typed values from one JSON object and collects messages about bad ones instead of
 * stopping. The getters look their key up through Raw, which also records it as known; an absent
 * key gives the fallback silently, and an unsuitable value gives the fallback plus an error.
 * ReportUnused compares the object with the recorded keys, so it must run after all the reads.
 */
#include "engine/ui/LayoutProps.h"

#include "engine/core/BoundedJson.h"
#include "engine/ui/RichText.h"

namespace qh {
namespace {
// No layout needs a coordinate, size or count beyond this; larger ones are mistakes or hostile.
constexpr double kLimit = 100000;
} // namespace

// The pointer leads into the JSON given to the constructor, which is held by reference and must
// outlive this reader.
const LayoutProps::Json* LayoutProps::Raw(const std::string& key) {
    // Recorded before the value is looked at, so a key with a bad value is reported once for that
    // and not again as unknown.
    _used.insert(key);
    if (!Has(key))
        return nullptr;
    return &_j.at(key);
}

float LayoutProps::Float(const std::string& key, float fallback) {
    const Json* v = Raw(key);
    if (!v)
        return fallback;
    auto n = BoundedJson::Number(*v, -kLimit, kLimit);
    if (!n) {
        Error("'" + key + "' must be a number between -100000 and 100000");
        return fallback;
    }
    return (float)*n;
}

int LayoutProps::Int(const std::string& key, int fallback) {
    const Json* v = Raw(key);
    if (!v)
        return fallback;
    // The type test comes first so that 3.0 is refused: the JSON library keeps it as a
    // floating-point number, not an integer.
    auto n = v->is_number_integer() ? BoundedJson::Integer(*v, -kLimit, kLimit) : std::nullopt;
    if (!n) {
        Error("'" + key + "' must be a whole number between -100000 and 100000");
        return fallback;
    }
    return (int)*n;
}

bool LayoutProps::Bool(const std::string& key, bool fallback) {
    const Json* v = Raw(key);
    if (!v)
        return fallback;
    // Numbers are not converted, so 0 and 1 are errors here.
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

// Only returns false on failure and reports nothing, since it is static and has no error list;
// ColorValue adds the message.
bool LayoutProps::ParseColor(const Json& v, Color& out) {
    if (v.is_string())
        return RichText::ParseHexColor(v.get<std::string>(), out);
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Every element is checked before the results are dereferenced below, and out stays
        // untouched if one fails.
        for (auto& e : v)
            if (!BoundedJson::Number(e, -kLimit, kLimit))
                return false;
        // Three elements mean an opaque colour: [1, 0.5, 0] gets alpha 1.
        out = {(float)*BoundedJson::Number(v[0], -kLimit, kLimit), (float)*BoundedJson::Number(v[1], -kLimit, kLimit),
               (float)*BoundedJson::Number(v[2], -kLimit, kLimit),
               v.size() == 4 ? (float)*BoundedJson::Number(v[3], -kLimit, kLimit) : 1.f};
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
    // The order matters: the size is tested before indexing, and both elements are known to be
    // numbers before they are converted below.
    if (!v->is_array() || v->size() != 2 || !BoundedJson::Number((*v)[0], -kLimit, kLimit) ||
        !BoundedJson::Number((*v)[1], -kLimit, kLimit)) {
        Error("'" + key + "' must be [x, y]");
        return fallback;
    }
    return {(float)(*v)[0].template get<double>(), (float)(*v)[1].template get<double>()};
}

bool LayoutProps::ParseTextAnchor(const std::string& name, TextAnchor& out) {
    static const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    // The index becomes the enum value, so the table must stay in the order of TextAnchor;
    // "MiddleCenter", for example, gives 4.
    for (int i = 0; i < 9; ++i)
        if (name == names[i]) {
            out = (TextAnchor)i;
            return true;
        }
    return false;
}

TextAnchor LayoutProps::Anchor(const std::string& key, TextAnchor fallback) {
    std::string s = String(key);
    // An empty string counts as absent. A value of the wrong type also ends here, already reported
    // by String, so it does not get a second message.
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
    // Without this an array would have its indices reported as unknown properties.
    if (!_j.is_object())
        return;
    for (auto& [key, value] : _j.items())
        if (!_used.count(key))
            Error("unknown property '" + key + "'");
}

} // namespace qh
