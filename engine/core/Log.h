#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qh {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The game's log: every line goes to the log file in the data folder once one is set, and to
// stderr from the chosen level up (warnings and errors unless changed: the console is a player's
// too). The file is kept small: past its size limit it is renamed to "<name>.1" (replacing the one
// before) and begun anew, and a line that comes again and again is written once and then counted.
// Tests can listen in with a sink; sinks get every line.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view msg) { Write(LogLevel::Debug, msg); }
    static void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
    static void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    static void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
    static void Write(LogLevel level, std::string_view msg);

    static void SetStderrLevel(LogLevel level);
    static constexpr size_t kDefaultMaxFileBytes = 2u << 20;

    static bool OpenFile(const std::string& path, size_t maxFileBytes = kDefaultMaxFileBytes);
    static void CloseFile();
    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // How many sinks listen now (to see that a listener went away with its owner).
    static size_t SinkCount();
};

} // namespace qh
