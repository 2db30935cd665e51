#pragma once
#include <string>
#include <vector>

namespace qh {

class Scene;

// Builds the "Title" scene from its layout file (content/ui/title.json): the title picture, the
// logo and fog, the start and continue buttons, the confirmation panel and the test panel, with
// TitleSceneManager holding them and every button wired to its operation.
class TitleSceneBuilder {
public:
    static constexpr const char* LAYOUT = "ui/title";
    static constexpr const char* SCRIPT = "TitleSceneManager";

    static void Build(Scene& scene);
    // Layout mistakes and missing objects of the last build; empty when all is well.
    static const std::vector<std::string>& LastErrors() { return _errors; }

private:
    static inline std::vector<std::string> _errors;
};

} // namespace qh
