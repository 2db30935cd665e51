#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace qh {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The game's log: every line goes to stderr (from the chosen level up) and, once a file is set,
// to the log file in the data folder. Tests can listen in with a sink.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view msg) { Write(LogLevel::Debug, msg); }
    static void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
    static void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    static void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
    static void Write(LogLevel level, std::string_view msg);

    static void SetStderrLevel(LogLevel level);
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

} // namespace qh
