#include "engine/audio/AlsaMessages.h"

#include "engine/core/Log.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace qh {
namespace {

// The library's error hook: where in its sources, the error number and a printf format.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void ToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Log::Debug(std::string("alsa: ") + (function ? function : "?") + ": " + text);
}

} // namespace

void AlsaMessages::RouteToLog() {
    static bool routed = false;
    if (routed)
        return;
    routed = true;
    // The same library SDL opens when it probes for ALSA: the hook set here is the one it uses.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa)
        return;
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&ToLog);
}

} // namespace qh
