/*
 * Turns the program's arguments into the settings of a CommandLine and decides whether the game
 * runs at all. ParseMain is the way in from main: it hands the words to Parse, prints the error or
 * the usage if there is one to print, and sets an exit code when the program is to end there.
 * Parse walks the words once from left to right, writes into the object's fields as it goes and
 * stops at the first bad one, so the fields are fit for use only when it returned nothing.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace qh {
namespace {
// Nothing unless the whole text is a number and it is not negative. `used` is how far std::stod
// read: for "5s" it stops after 1 of 2 characters, so the text is refused.
std::optional<double> ParseSeconds(const std::string& s) {
    try {
        size_t used = 0;
        double v = std::stod(s, &used);
        if (used != s.size() || v < 0) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
} // namespace

std::string CommandLine::DefaultDataDir() {
    // A variable that is set but empty counts as unset. With neither variable the folder is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quillhaven";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quillhaven";
    return ".quillhaven";
}

std::string CommandLine::Usage() {
    return "usage: quillhaven [options]\n"
           "  --headless                 no window and no sound device; a virtual clock, no waiting\n"
           "  --data-dir DIR             where the save file and logs live\n"
           "                             (default $XDG_DATA_HOME/quillhaven or ~/.local/share/quillhaven)\n"
           "  --quit-after SECONDS       stop after this much game time\n"
           "  --trace FILE               write what happens as JSON lines\n"
           "  --screenshot-at S:FILE.png save the screen at S seconds of game time (repeatable)\n"
           "  --input FILE               play timed input actions from a JSON-lines file\n"
           "  --demo NAME                play a scripted demo through real input\n"
           "  --scene NAME               start in a development scene (e.g. Gallery)\n"
           "  --dev                      a development run: the title's test panel is open\n"
           "  --seed N                   seed of the random generator\n"
           "  --perf                     print the frame statistics (update, draw, present) at the end\n"
           "  --crowd N                  N villagers stand in view once the hero is in control (measuring)\n"
           "  --renderer NAME            how a window draws: auto (default: accelerated on graphics\n"
           "                             hardware, else software), software, accelerated, or an SDL\n"
           "                             render driver (opengl, opengles2); headless: software\n"
           "  --no-render-cache          draw every tile, overlay and sprite afresh each frame (comparisons)\n"
           "  --help                     this text\n";
}

std::optional<std::string> CommandLine::Parse(const std::vector<std::string>& args) {
    // Set first, so that a --data-dir among the arguments replaces it.
    dataDir = DefaultDataDir();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the option's value and moves `i` past it, so the loop does not
        // read it as an option. False at the end of the list, with `out` left as it was.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") headless = true;
        else if (a == "--help" || a == "-h") help = true;
        else if (a == "--dev") dev = true;
        else if (a == "--perf") perf = true;
        else if (a == "--no-render-cache") renderCaches = false;
        else if (a == "--data-dir") {
            if (!value(dataDir) || dataDir.empty()) return "--data-dir needs a folder";
        } else if (a == "--quit-after") {
            // The assignment yields the optional, not the number, so `--quit-after 0` is accepted.
            if (!value(v) || !(quitAfter = ParseSeconds(v))) return "--quit-after needs a number of seconds";
        } else if (a == "--trace") {
            if (!value(traceFile)) return "--trace needs a file";
        } else if (a == "--screenshot-at") {
            if (!value(v)) return "--screenshot-at needs SECONDS:FILE.png";
            auto colon = v.find(':');
            auto at = colon == std::string::npos ? std::nullopt : ParseSeconds(v.substr(0, colon));
            // Without a colon `at` is empty and the test ends there, before `colon + 1` is worked
            // out from npos. "2.5:a.png" gives 2.5 and "a.png"; "2.5:" has nothing after the colon
            // and is refused.
            if (!at || colon + 1 >= v.size()) return "--screenshot-at needs SECONDS:FILE.png, got '" + v + "'";
            screenshots.push_back({*at, v.substr(colon + 1)});
        } else if (a == "--input") {
            if (!value(inputFile)) return "--input needs a file";
        } else if (a == "--demo") {
            if (!value(demo)) return "--demo needs a name";
        } else if (a == "--renderer") {
            if (!value(renderer) || renderer.empty()) return "--renderer needs a name";
        } else if (a == "--scene") {
            if (!value(scene)) return "--scene needs a name";
        } else if (a == "--crowd") {
            // Stays -1, and so is refused below, when the value is missing, is no number or has
            // something after it, as in "12x".
            int n = -1;
            if (value(v)) {
                try {
                    size_t used = 0;
                    n = std::stoi(v, &used);
                    if (used != v.size()) n = -1;
                } catch (const std::exception&) {
                }
            }
            if (n < 0 || n > 1000) return "--crowd needs a number of villagers from 0 to 1000";
            crowd = n;
        } else if (a == "--seed") {
            if (!value(v)) return "--seed needs a number";
            try {
                seed = std::stoull(v);
            } catch (const std::exception&) {
                return "--seed needs a number";
            }
        } else {
            return "unknown option '" + a + "' (see --help)";
        }
    }
    return std::nullopt;
}

bool CommandLine::ParseMain(int argc, char** argv, int& exitCode) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto error = Parse(args)) {
        std::fprintf(stderr, "quillhaven: %s\n", error->c_str());
        exitCode = 2;
        return false;
    }
    // Looked at after Parse, so a bad option beside --help still ends with the error and code 2.
    if (help) {
        std::fputs(Usage().c_str(), stdout);
        exitCode = 0;
        return false;
    }
    return true;
}

} // namespace qh
