/*
 * Writes each new line to stderr and to a size-limited file while holding one mutex, then passes
 * it to the sinks after letting the mutex go. A line equal to the previous one is only counted;
 * the count is written before the next different line, or when the file is opened or closed.
 * Ordinary lines and count notes both go through Emit, which rotates the file when needed. The
 * helpers that take a LogState do not lock, so their caller must hold the mutex.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace qh {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel stderrLevel = LogLevel::Warning;
    std::FILE* file = nullptr;
    std::string path;
    size_t fileBytes = 0;
    size_t maxFileBytes = Log::kDefaultMaxFileBytes;
    // The last line written and how often it came again since: a line repeated every frame is
    // written once, then counted.
    LogLevel lastLevel = LogLevel::Debug;
    std::string lastLine;
    long repeats = 0;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
};

LogState& State() {
    // Built on first use, so logging also works from the initialisers of other static objects.
    static LogState s;
    return s;
}

const char* LevelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

// The previous file keeps the name with ".1"; older ones are gone.
void Rotate(LogState& s) {
    if (s.file)
        std::fclose(s.file);
    std::error_code ec;
    // An error here is ignored: the file is then truncated by the "w" below, so the size limit
    // still holds.
    std::filesystem::rename(s.path, s.path + ".1", ec);
    s.file = std::fopen(s.path.c_str(), "w");
    s.fileBytes = 0;
}

void Emit(LogState& s, LogLevel level, std::string_view msg) {
    if (level >= s.stderrLevel)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), (int)msg.size(), msg.data());
    if (!s.file)
        return;
    // The 16 extra bytes cover the prefix and the newline, which take 11 bytes for "[warning] ".
    if (s.fileBytes + msg.size() + 16 > s.maxFileBytes)
        Rotate(s);
    // Rotate may have failed to open the new file; the line has then gone to stderr at most.
    if (!s.file)
        return;
    int n = std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), (int)msg.size(), msg.data());
    std::fflush(s.file);
    if (n > 0)
        s.fileBytes += (size_t)n;
}

void FlushRepeats(LogState& s) {
    if (s.repeats == 0)
        return;
    std::string note = "(the line above came " + std::to_string(s.repeats) + " more time" +
                       (s.repeats == 1 ? "" : "s") + ")";
    s.repeats = 0;
    // Uses the level of the repeated line, so the note passes the same stderr threshold as the
    // line it refers to.
    Emit(s, s.lastLevel, note);
}

} // namespace

void Log::Write(LogLevel level, std::string_view msg) {
    auto& s = State();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // Five equal lines in a row give one written line and repeats = 4. The test for empty
        // keeps a first, empty Debug line from matching the initial state.
        if (level == s.lastLevel && msg == s.lastLine && !s.lastLine.empty()) {
            ++s.repeats;
        } else {
            FlushRepeats(s);
            Emit(s, level, msg);
            s.lastLevel = level;
            s.lastLine.assign(msg);
        }
        // Copied so that the sinks run without the lock: a sink may log or remove itself without a
        // deadlock. Repeated lines reach the sinks too.
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, msg);
}

size_t Log::SinkCount() {
    std::lock_guard lock(State().mutex);
    return State().sinks.size();
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = level;
}

bool Log::OpenFile(const std::string& path, size_t maxFileBytes) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The pending count belongs to the old file, so it is written before that file is closed.
    FlushRepeats(s);
    if (s.file) std::fclose(s.file);
    s.path = path;
    s.maxFileBytes = maxFileBytes;
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    s.fileBytes = ec ? 0 : (size_t)size;
    if (s.fileBytes >= maxFileBytes) {
        // The old file is already closed; null keeps Rotate from closing it a second time.
        s.file = nullptr;
        Rotate(s);
    } else {
        s.file = std::fopen(path.c_str(), "a");
    }
    return s.file != nullptr;
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    FlushRepeats(s);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // Ids only grow, so the map calls the sinks in the order they were added.
    int id = State().nextSink++;
    State().sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

} // namespace qh
