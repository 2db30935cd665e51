#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qh::dialogue {

// One line for the say dialog, with its {expressions} already filled in.
struct DialogueLine {
    std::string speaker; // empty: narration, no name box
    std::string text;
    std::vector<std::string> tags;
    std::string block; // the block that says it
    int sourceLine = 0;
};

// The say dialog, as the dialogue sees it. The dialogue waits until `next` is called, which may
// happen inside Say or in any later frame; calling it again, or after the block was stopped, does
// nothing.
class SayHandler {
public:
    virtual ~SayHandler() = default;
    virtual void Say(const DialogueLine& line, std::function<void()> next) = 0;
};

} // namespace qh::dialogue
