#pragma once
#include <string>
#include <vector>

namespace qh {

class GameObject;

// Presses an interface button (or toggle, or anything that takes a click) found by its object
// name, the way a tap at its centre would: only when it is shown, interactable and not covered
// by something else that catches touches. Keyboard shortcuts and scripted input use it.
class ButtonPresser {
public:
    enum class Result { Pressed, NotFound, NotReachable, NotInteractable };

    // path: an object name ("SearchButton") or the end of its hierarchy path ("HintPanel/CloseButton").
    // With several matches the first one that can be pressed is pressed.
    static Result Press(const std::string& path);
    // Objects of the loaded scenes whose hierarchy path ends with `path`, in creation order.
    static std::vector<GameObject*> FindAll(const std::string& path);
    // Whether a tap at the object's centre would reach its click handler.
    static bool Reachable(GameObject* go);
    static const char* Describe(Result r);
};

} // namespace qh
