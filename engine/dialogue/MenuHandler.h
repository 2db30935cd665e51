#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace qh::dialogue {

struct MenuOption {
    std::string speaker;
    std::string text;
    bool available = true; // false: its <<if>> failed; shown greyed out or hidden, not choosable
    std::vector<std::string> tags;
    int sourceLine = 0;
};

// The menu dialog, as the dialogue sees it. The block waits on the menu until `choose(index)` picks
// one of `options`; choose returns false and changes nothing for an unavailable or unknown index,
// a second choice, or a block that was stopped meanwhile. It may be called inside ShowMenu or later.
class MenuHandler {
public:
    virtual ~MenuHandler() = default;
    virtual void ShowMenu(const std::vector<MenuOption>& options, std::function<bool(size_t)> choose) = 0;
};

} // namespace qh::dialogue
