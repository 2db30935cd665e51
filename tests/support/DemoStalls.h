#pragma once
// Where a replayed demo stopped following: "NAME.jsonl:LINE: input_timeout {the line}" for every
// wait that ran out and every tap that found nothing to tap, one per line; empty when it all ran.
#include "support/GameFixture.h"

#include <string>

namespace qh::testing {

inline std::string DemoStalls(const TraceLog& t, const std::string& demo) {
    std::string out;
    for (const char* event : {"input_timeout", "input_missed"})
        for (const auto& e : t.Named(event))
            out += "\n  " + demo + ".jsonl:" + std::to_string(e.value("line", 0)) + ": " + event + " " +
                   e["action"].dump();
    return out;
}

} // namespace qh::testing
