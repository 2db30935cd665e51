/*
 * Turns any value that has a stream output operator into text for the engine's log, at info or
 * error level; with NDEBUG defined both bodies are empty.
 */
#pragma once
#include "engine/core/Log.h"

#include <sstream>

namespace qh {

// Development logging; compiled out of release builds.
struct DebugLogger {
    template <class T> static void Log([[maybe_unused]] const T& o) {
#ifndef NDEBUG
        std::ostringstream ss;
        ss << o;
        qh::Log::Info(ss.str());
#endif
    }
    template <class T> static void LogError([[maybe_unused]] const T& o) {
#ifndef NDEBUG
        std::ostringstream ss;
        ss << o;
        qh::Log::Error(ss.str());
#endif
    }
};

} // namespace qh
