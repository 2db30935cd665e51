#pragma once
// Keeps the log lines (warnings and errors, by default) written while it lives.
#include "engine/core/Log.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qh::testing {

class LogCapture {
public:
    explicit LogCapture(LogLevel from = LogLevel::Warning) {
        _id = Log::AddSink([this, from](LogLevel level, std::string_view msg) {
            if (level >= from)
                lines.emplace_back(msg);
        });
    }
    ~LogCapture() { Log::RemoveSink(_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Some one line holds all the parts.
    bool Has(std::initializer_list<std::string_view> parts) const {
        for (const auto& l : lines) {
            bool all = true;
            for (auto p : parts)
                all = all && l.find(p) != std::string::npos;
            if (all)
                return true;
        }
        return false;
    }
    std::string All() const {
        std::string s;
        for (auto& l : lines)
            s += l + "\n";
        return s;
    }
    std::vector<std::string> lines;

private:
    int _id;
};

} // namespace qh::testing
