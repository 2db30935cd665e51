#pragma once
#include <optional>
#include <string>
#include <vector>

namespace qh {

struct Screenshot {
    double at = 0;
    std::string file;
};

// What the player (or a test) asked for on the command line.
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool dev = false; // a development run: the test panel on the title
    bool perf = false; // print the frame statistics at exit
    int crowd = 0;     // villagers placed in view once the hero is in control (measuring the drawing)
    bool renderCaches = true; // tile chunks and pre-scaled overlays kept between frames
    // How a window draws: "auto" (accelerated on graphics hardware, else software), "software",
    // "accelerated" (the system's first render driver, whatever it runs on) or an SDL render
    // driver's name ("opengl", "opengles2"). Headless runs always draw in software.
    std::string renderer = "auto";
    std::string dataDir;
    std::optional<double> quitAfter;
    std::string traceFile;
    std::vector<Screenshot> screenshots;
    std::string scene; // start in a development scene instead of the title
    std::string inputFile;
    std::string demo;
    std::optional<unsigned long long> seed;
    int width = 540, height = 960;

    // Returns an error message, or nothing when the arguments are good.
    std::optional<std::string> Parse(const std::vector<std::string>& args);
    static std::string Usage();
    // main's arguments: true when the game is to run; otherwise the error or the usage has been
    // printed and `exitCode` says how the program ends.
    bool ParseMain(int argc, char** argv, int& exitCode);
    static std::string DefaultDataDir();
};

} // namespace qh
