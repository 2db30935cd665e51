/*
 * Turns a save record into plain name=value lines and builds a record back from such lines.
 * Describe writes each value with Escape, Float or Bool; Parse splits the text into lines, picks a
 * field by exact name and reads the value with the matching strict reader. List entries are
 * gathered by index first and moved into the record once all lines are read, because gaps and
 * wrong counts show only then. Any bad input ends in std::invalid_argument, so no half-filled
 * record is returned.
 */
#include "game/save/SaveDataFacts.h"

#include "engine/core/StdCompat.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace qh {

namespace {

// Bytes from 0x80 up pass through unchanged, so UTF-8 text stays readable. The back-slash itself
// must be doubled, or a back-slash followed by an n in the data would come back from Unescape as a
// line break.
std::string Escape(std::string_view s) {
    std::string out;
    for (char ch : s) {
        // Where plain char is signed, a UTF-8 byte such as 0xE3 would be negative, pass the test
        // for being below 0x20 and be escaped as a control character.
        auto c = static_cast<unsigned char>(ch);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else
            out += ch;
    }
    return out;
}

// The decimal part is the shortest text that reads back as the same float; the bits also keep what
// decimal cannot, such as a NaN's payload. 0.7 gives "0.7 [3F333333]".
std::string Float(float f) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    char bits[16];
    std::snprintf(bits, sizeof bits, "%08X", std::bit_cast<std::uint32_t>(f));
    // to_chars writes no terminating zero, so the end of the number has to come from res.ptr.
    return std::string(buf, res.ptr) + " [" + bits + "]";
}

const char* Bool(bool b) {
    return b ? "true" : "false";
}

// Built once for each non-empty line and handed to the readers, so they can report the line number
// and its text without knowing where they are. Calling it never returns, which is why the readers
// need no return value after a failure.
class LineError {
public:
    LineError(int line, std::string_view text)
        : _prefix("line " + std::to_string(line) + " \"" + std::string(text) + "\": ") {}
    [[noreturn]] void operator()(const std::string& why) const { throw std::invalid_argument(_prefix + why); }

private:
    std::string _prefix;
};

// Reverses Escape, and is strict: an escape that is unknown or cut short fails instead of being
// kept as text.
std::string Unescape(std::string_view s, const LineError& fail) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size())
            fail("dangling back-slash");
        switch (s[i]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'x': {
            unsigned v = 0;
            if (i + 2 >= s.size())
                fail("short \\x escape");
            // Both digits must be consumed. In "\x1F" i stands on the x at 1, the digits are read
            // from 2 and 3, and i moves to 3 so the loop's own step goes past them. With "\x1G"
            // reading stops after one digit and fails.
            auto r = std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16);
            if (r.ptr != s.data() + i + 3)
                fail("bad \\x escape");
            out += static_cast<char>(v);
            i += 2;
            break;
        }
        default:
            fail("unknown escape");
        }
    }
    return out;
}

// The whole text must be the number: "12a", " 12", "+12" and an empty value all fail, as does a
// value too large for Int or a minus sign for an unsigned one.
template <class Int> Int ParseInt(std::string_view s, const LineError& fail) {
    Int v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        fail("not an integer in range");
    return v;
}

bool ParseBool(std::string_view s, const LineError& fail) {
    if (s == "true")
        return true;
    if (s == "false")
        return false;
    fail("expected true or false");
}

// "0.7 [3F333333]", "0.7" or "[3F333333]"; when both are there they must agree.
float ParseFloat(std::string_view s, const LineError& fail) {
    std::optional<float> fromBits, fromText;
    if (auto open = s.find('['); open != std::string_view::npos) {
        if (s.back() != ']')
            fail("expected [XXXXXXXX] at the end");
        // For "0.7 [3F333333]" open is 4 and the size 14, so 8 characters are taken, leaving out
        // both brackets.
        std::string_view hex = s.substr(open + 1, s.size() - open - 2);
        std::uint32_t bits = 0;
        auto r = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
        if (hex.size() != 8 || r.ptr != hex.data() + hex.size())
            fail("expected eight hex digits of float bits");
        fromBits = std::bit_cast<float>(bits);
        s = s.substr(0, open);
        while (!s.empty() && s.back() == ' ')
            s.remove_suffix(1);
    }
    if (!s.empty()) {
        float f = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), f);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size())
            fail("not a number");
        fromText = f;
    }
    if (!fromBits && !fromText)
        fail("no value");
    // NaN never equals itself, so two NaNs are accepted as agreeing by a separate test.
    if (fromBits && fromText && !(*fromBits == *fromText || (std::isnan(*fromBits) && std::isnan(*fromText))))
        fail("the number and its bits disagree");
    // The bits win when both are given: they tell apart values that compare equal, such as 0 and
    // -0.
    return fromBits ? *fromBits : *fromText;
}

// "Prefix[12]" -> 12 for the given prefix.
std::optional<std::size_t> Index(std::string_view name, std::string_view prefix, const LineError& fail) {
    // A name of another shape, empty brackets included, gives nullopt so the caller can try the
    // next prefix. Once the brackets match, a bad number inside them is an error instead.
    if (name.size() <= prefix.size() + 2 || name.substr(0, prefix.size()) != prefix ||
        name[prefix.size()] != '[' || name.back() != ']')
        return std::nullopt;
    auto digits = name.substr(prefix.size() + 1, name.size() - prefix.size() - 2);
    return ParseInt<std::size_t>(digits, fail);
}

// Entries given by index; they must be 0..n-1 each once and agree with a Count fact if any.
template <class T> class Indexed {
public:
    void Set(std::size_t i, T v, const LineError& fail) {
        // Catches what the check on repeated names cannot: [0] and [00] are different names but
        // the same index.
        if (!_items.emplace(i, std::move(v)).second)
            fail("index given twice");
    }
    void SetCount(std::size_t n) { _count = n; }
    // The map runs in ascending order, so each index must equal the number of entries already
    // taken. With 0 and 2 given, 2 meets a size of 1 and index 1 is reported missing. The values
    // are moved out, so call this once, after the last Set.
    std::vector<T> Take(const char* what) {
        std::vector<T> out;
        for (auto& [i, v] : _items) {
            if (i != out.size())
                throw std::invalid_argument(std::string(what) + ": index " + std::to_string(out.size()) +
                                            " missing");
            out.push_back(std::move(v));
        }
        // An entry missing at the end leaves no gap, so only the count can reveal it.
        if (_count && *_count != out.size())
            throw std::invalid_argument(std::string(what) + ".Count is " + std::to_string(*_count) + " but " +
                                        std::to_string(out.size()) + " entries are given");
        return out;
    }

private:
    std::map<std::size_t, T> _items;
    std::optional<std::size_t> _count;
};

} // namespace

// Quests are read from GameData.QuestData and not from _questDataJson, which gets no line of its
// own, so the flags must already be decoded.
std::string SaveDataFacts::Describe(const SaveData& data) {
    const ConfigData& c = data.ConfigData;
    const GameData& g = data.GameData;
    std::string out;
    auto line = [&out](const std::string& name, const std::string& value) {
        out += name + "=" + value + "\n";
    };
    line("ConfigData.FrameRate", std::to_string(c.FrameRate));
    line("ConfigData.BgmVolume", Float(c.BgmVolume));
    line("ConfigData.SeVolume", Float(c.SeVolume));
    line("ConfigData.IsMutedBgm", Bool(c.IsMutedBgm));
    line("ConfigData.IsMutedSe", Bool(c.IsMutedSe));
    line("ConfigData.ControllerType", Escape(c.ControllerType));
    line("GameData.ItemData.Count", std::to_string(g.ItemData.size()));
    for (std::size_t i = 0; i < g.ItemData.size(); ++i)
        line("GameData.ItemData[" + std::to_string(i) + "]", Escape(g.ItemData[i]));
    line("GameData.HaveGold", std::to_string(g.HaveGold));
    line("GameData.QuestData.Count", std::to_string(g.QuestData.Count()));
    std::size_t i = 0;
    // The index is the position in iteration order; Parse adds the quests back in index order.
    for (const auto& [key, value] : g.QuestData)
        line("GameData.QuestData[" + std::to_string(i++) + "]", Escape(key) + "=" + Bool(value));
    return out;
}

SaveData SaveDataFacts::Parse(std::string_view facts) {
    SaveData data;
    ConfigData& c = data.ConfigData;
    GameData& g = data.GameData;
    Indexed<std::string> items;
    Indexed<std::pair<std::string, bool>> quests;
    std::map<std::string, int> seen;

    int lineNo = 0;
    while (!facts.empty()) {
        auto nl = facts.find('\n');
        std::string_view text = facts.substr(0, nl);
        // The last line may lack its line break: nl is then npos, and the rest of the text is
        // taken and removed.
        facts.remove_prefix(nl == std::string_view::npos ? facts.size() : nl + 1);
        ++lineNo;
        // Accepts CRLF text. No data is lost, as Escape writes a carriage return inside a string
        // as \r.
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        if (text.empty())
            continue;
        LineError fail(lineNo, text);
        // The first "=" ends the name; later ones belong to the value, as in a quest line or an
        // item containing "=".
        auto eq = text.find('=');
        if (eq == std::string_view::npos)
            fail("expected name=value");
        std::string name(text.substr(0, eq));
        std::string_view value = text.substr(eq + 1);
        if (!seen.emplace(name, lineNo).second)
            fail("given twice");

        if (name == "ConfigData.FrameRate")
            c.FrameRate = ParseInt<int>(value, fail);
        else if (name == "ConfigData.BgmVolume")
            c.BgmVolume = ParseFloat(value, fail);
        else if (name == "ConfigData.SeVolume")
            c.SeVolume = ParseFloat(value, fail);
        else if (name == "ConfigData.IsMutedBgm")
            c.IsMutedBgm = ParseBool(value, fail);
        else if (name == "ConfigData.IsMutedSe")
            c.IsMutedSe = ParseBool(value, fail);
        else if (name == "ConfigData.ControllerType")
            c.ControllerType = Unescape(value, fail);
        else if (name == "GameData.HaveGold")
            g.HaveGold = ParseInt<std::int32_t>(value, fail);
        else if (name == "GameData.ItemData.Count")
            items.SetCount(ParseInt<std::size_t>(value, fail));
        else if (name == "GameData.QuestData.Count")
            quests.SetCount(ParseInt<std::size_t>(value, fail));
        else if (auto i = Index(name, "GameData.ItemData", fail))
            items.Set(*i, Unescape(value, fail), fail);
        else if (auto q = Index(name, "GameData.QuestData", fail)) {
            // Keys hold no "=", so the flag is what follows the last one.
            auto last = value.rfind('=');
            if (last == std::string_view::npos)
                fail("expected key=true or key=false");
            quests.Set(*q, {Unescape(value.substr(0, last), fail), ParseBool(value.substr(last + 1), fail)},
                       fail);
        } else
            fail("unknown fact");
    }
    g.ItemData = items.Take("GameData.ItemData");
    // Two different indices can still carry the same key, which only shows when the quests are
    // added.
    for (auto& [key, value] : quests.Take("GameData.QuestData"))
        if (!g.QuestData.TryAdd(key, value))
            throw std::invalid_argument("quest key \"" + key + "\" given twice");
    return data;
}

} // namespace qh
