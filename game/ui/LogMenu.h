#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"

#include <string>

namespace qh {

class Text;

// Developer tool: an on-screen view of the application's log, errors in red, warnings in yellow.
class LogMenu : public Component {
public:
    enum class LogType { Error, Assert, Warning, Log, Exception };

    // The label the log accumulates in (scene value).
    Handle<Text> m_textUI;

    void Awake() override;
    void OnDestroy() override;

    void HandleLog(const std::string& text, const std::string& stackTrace, LogType type);
    static LogType TypeOf(LogLevel level);

private:
    int _sink = 0;
};

} // namespace qh
