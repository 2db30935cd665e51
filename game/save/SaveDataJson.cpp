#include "game/save/SaveDataJson.h"

#include "game/save/SaveData.h"
#include "game/save/SaveFormatError.h"
#include "game/save/Utf8.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/StdCompat.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace qh {

namespace {

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

// The float's shortest decimal form, carried as the double of that decimal so the JSON writer
// prints the same short text; whole numbers go out as integers ("1", not "1.0"). JSON has no
// NaN or infinity: those are written as null, which reads back as "keep the default".
ordered_json FloatValue(float f) {
    if (!std::isfinite(f))
        return nullptr;
    if (f == std::trunc(f) && std::fabs(f) < 1e15f && !(f == 0.0f && std::signbit(f)))
        return static_cast<std::int64_t>(f);
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

[[noreturn]] void Fail(const std::string& why) {
    throw SaveFormatError(SaveLayer::Json, why);
}

// A member of `obj`, or nullptr when it is absent or null.
const json* Find(const json& obj, const char* name) {
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null())
        return nullptr;
    return &*it;
}

void ReadInt(const json& obj, const char* name, std::int32_t& out) {
    const json* v = Find(obj, name);
    if (!v)
        return;
    if (v->is_number_unsigned()) {
        auto u = v->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            Fail(std::string(name) + " out of range");
        out = static_cast<std::int32_t>(u);
    } else if (v->is_number_integer()) {
        auto i = v->get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            Fail(std::string(name) + " out of range");
        out = static_cast<std::int32_t>(i);
    } else {
        Fail(std::string(name) + " is not an integer");
    }
}

void ReadFloat(const json& obj, const char* name, float& out) {
    const json* v = Find(obj, name);
    if (!v)
        return;
    if (!v->is_number())
        Fail(std::string(name) + " is not a number");
    double d = v->get<double>();
    // Beyond this a double rounds to an infinite float.
    const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (!std::isfinite(d) || std::fabs(d) >= limit)
        Fail(std::string(name) + " out of range");
    out = static_cast<float>(d);
}

void ReadBool(const json& obj, const char* name, bool& out) {
    const json* v = Find(obj, name);
    if (!v)
        return;
    if (!v->is_boolean())
        Fail(std::string(name) + " is not true or false");
    out = v->get<bool>();
}

void ReadString(const json& obj, const char* name, std::string& out) {
    const json* v = Find(obj, name);
    if (!v)
        return;
    if (!v->is_string())
        Fail(std::string(name) + " is not a string");
    out = v->get<std::string>();
}

const json* FindObject(const json& obj, const char* name) {
    const json* v = Find(obj, name);
    if (v && !v->is_object())
        Fail(std::string(name) + " is not an object");
    return v;
}

void ReadConfig(const json& c, ConfigData& out) {
    ReadInt(c, "FrameRate", out.FrameRate);
    ReadFloat(c, "BgmVolume", out.BgmVolume);
    ReadFloat(c, "SeVolume", out.SeVolume);
    ReadBool(c, "IsMutedBgm", out.IsMutedBgm);
    ReadBool(c, "IsMutedSe", out.IsMutedSe);
    ReadString(c, "ControllerType", out.ControllerType);
}

void ReadGame(const json& g, GameData& out) {
    if (const json* items = Find(g, "ItemData")) {
        if (!items->is_array())
            Fail("ItemData is not an array");
        std::vector<std::string> list;
        for (const json& item : *items) {
            if (!item.is_string())
                Fail("ItemData holds something other than a string");
            list.push_back(item.get<std::string>());
        }
        out.ItemData = std::move(list);
    }
    ReadInt(g, "HaveGold", out.HaveGold);
}

} // namespace

std::string SaveDataJson::Write(const SaveData& data) {
    const ConfigData& c = data.ConfigData;
    ordered_json config = ordered_json::object();
    config["FrameRate"] = c.FrameRate;
    config["BgmVolume"] = FloatValue(c.BgmVolume);
    config["SeVolume"] = FloatValue(c.SeVolume);
    config["IsMutedBgm"] = c.IsMutedBgm;
    config["IsMutedSe"] = c.IsMutedSe;
    config["ControllerType"] = c.ControllerType;

    ordered_json game = ordered_json::object();
    game["ItemData"] = ordered_json::array();
    for (const std::string& item : data.GameData.ItemData)
        game["ItemData"].push_back(item);
    game["HaveGold"] = data.GameData.HaveGold;

    ordered_json root = ordered_json::object();
    root["ConfigData"] = std::move(config);
    root["GameData"] = std::move(game);
    root["_questDataJson"] = data._questDataJson;
    // Strict: a string that is not UTF-8 throws rather than reaching the file mangled.
    return root.dump();
}

void SaveDataJson::Read(std::string_view text, SaveData& into) {
    if (!Utf8::IsValid(text))
        throw SaveFormatError(SaveLayer::Utf8, "decrypted text is not UTF-8");
    json doc;
    try {
        // A save is three levels deep; anything much deeper is not one of ours.
        doc = BoundedJson::Parse(text, 16);
    } catch (const std::exception& e) {
        Fail(std::string("malformed JSON: ") + e.what());
    }
    if (!doc.is_object())
        Fail("top level is not an object");
    // Read into a copy so a failure half-way leaves `into` as it was.
    SaveData result = into;
    if (const json* c = FindObject(doc, "ConfigData"))
        ReadConfig(*c, result.ConfigData);
    if (const json* g = FindObject(doc, "GameData"))
        ReadGame(*g, result.GameData);
    ReadString(doc, "_questDataJson", result._questDataJson);
    into = std::move(result);
}

} // namespace qh
