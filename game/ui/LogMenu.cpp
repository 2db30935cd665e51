/*
 * Copies log messages to a label while the component lives. Awake registers a sink, which passes
 * each message with its mapped type to HandleLog, and OnDestroy removes it.
 */
#include "game/ui/LogMenu.h"

#include "engine/ui/Text.h"

namespace qh {

LogMenu::LogType LogMenu::TypeOf(LogLevel level) {
    switch (level) {
    case LogLevel::Error:
        return LogType::Error;
    case LogLevel::Warning:
        return LogType::Warning;
    case LogLevel::Info:
    case LogLevel::Debug:
        break;
    }
    return LogType::Log;
}

void LogMenu::Awake() {
    // The sink holds a handle, so a message arriving after the component is gone is ignored.
    Handle<LogMenu> self(this);
    _sink = Log::AddSink([self](LogLevel level, std::string_view message) {
        // The game's log carries no stack traces.
        if (auto* m = self.Get())
            m->HandleLog(std::string(message), {}, TypeOf(level));
    });
}

void LogMenu::OnDestroy() {
    if (_sink)
        Log::RemoveSink(_sink);
    // Zero means no sink, so a second call removes nothing.
    _sink = 0;
}

void LogMenu::HandleLog(const std::string& text, const std::string& stackTrace, LogType type) {
    if (text.empty())
        return;
    std::string line = text;
    bool severe = type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
    // Only severe types show a stack trace; for others it is dropped.
    if (severe && !stackTrace.empty())
        line += "\n" + stackTrace;
    if (severe)
        line = "<color=red>" + line + "</color>";
    else if (type == LogType::Warning)
        line = "<color=yellow>" + line + "</color>";
    if (Text* label = m_textUI.Get())
        label->text += line + "\n";
}

} // namespace qh
