#pragma once
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qh {

// JSON from files and input lines with limits no real content comes near: nesting depth (our own
// readers walk documents recursively, so a hostile file must not reach them deeper than this),
// size, and numbers that must become integers or floats. Works for both json kinds (plain and
// ordered).
class BoundedJson {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxBytes = 64u << 20;

    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Parses `text`; throws Error ("nesting deeper than 64 levels (inside "x")", "not valid JSON: ...").
    template <typename J = nlohmann::json>
    static J Parse(std::string_view text, int maxDepth = kMaxDepth, size_t maxBytes = kMaxBytes) {
        if (text.size() > maxBytes)
            throw Error("larger than " + std::to_string(maxBytes) + " bytes");
        // The parser keeps its own stack; the callback stops it before a document deeper than the
        // limit is ever built, so nothing downstream recurses into one.
        std::string lastKey;
        auto limit = [&](int depth, typename J::parse_event_t event, J& parsed) {
            if (event == J::parse_event_t::key && parsed.is_string())
                lastKey = parsed.template get<std::string>();
            if ((event == J::parse_event_t::object_start || event == J::parse_event_t::array_start) &&
                depth >= maxDepth)
                throw Error("nesting deeper than " + std::to_string(maxDepth) + " levels" +
                            (lastKey.empty() ? std::string() : " (inside \"" + lastKey + "\")"));
            return true;
        };
        try {
            return J::parse(text.begin(), text.end(), limit);
        } catch (const nlohmann::json::parse_error& e) {
            throw Error(std::string("not valid JSON: ") + e.what());
        }
    }

    // A whole number in [lo, hi]: an integer, or a float with no fraction. Anything else: nullopt.
    template <typename J> static std::optional<int64_t> Integer(const J& value, int64_t lo, int64_t hi) {
        if (value.is_number_unsigned()) {
            uint64_t u = value.template get<uint64_t>();
            if (u > (uint64_t)INT64_MAX)
                return std::nullopt;
            return InRange((int64_t)u, lo, hi);
        }
        if (value.is_number_integer())
            return InRange(value.template get<int64_t>(), lo, hi);
        if (value.is_number_float()) {
            double d = value.template get<double>();
            if (!std::isfinite(d) || d != std::floor(d) || d < (double)lo || d > (double)hi)
                return std::nullopt;
            return (int64_t)d;
        }
        return std::nullopt;
    }

    // A finite number in [lo, hi].
    template <typename J> static std::optional<double> Number(const J& value, double lo, double hi) {
        if (!value.is_number())
            return std::nullopt;
        double d = value.template get<double>();
        if (!std::isfinite(d) || d < lo || d > hi)
            return std::nullopt;
        return d;
    }

private:
    static std::optional<int64_t> InRange(int64_t v, int64_t lo, int64_t hi) {
        return v >= lo && v <= hi ? std::optional<int64_t>(v) : std::nullopt;
    }
};

} // namespace qh
