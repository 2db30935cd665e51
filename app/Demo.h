#pragma once
#include <optional>
#include <string>
#include <vector>

namespace qh {

// The shipped demos: scripted input files content/demos/<name>.jsonl, played with --demo NAME.
class Demo {
public:
    static constexpr const char* FOLDER = "demos";
    static constexpr const char* EXTENSION = ".jsonl";

    // The file of a demo; nothing when there is none or the name is not a plain file name.
    static std::optional<std::string> PathOf(const std::string& name);
    static std::vector<std::string> Names();
    // A demo that does not begin at the title names its first scene in a comment line
    // `# start-scene: NAME` before its first action; empty when it has none.
    static std::string StartSceneOf(const std::string& path);
    // A demo that plays through the developer's tools (the title's test panel) says so with the
    // comment line `# dev` in its header; it then runs as a development run.
    static bool AsksForDevelopmentRun(const std::string& path);
};

} // namespace qh
