#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <vector>

namespace qh {

class GameObject;

// The one-shot balloons over a character: its children, one per type in order. Show pops one
// up and hides it again as soon as its animation has played once.
class OnceEmotions : public Component {
public:
    enum class Type : int {
        Bikkuri = 0,
        Question = 1,
        Find = 2,
        Onpu = 3,
        Heart = 4,
        Hirameki = 5,
        Sleep = 6,
        Human = 7,
        Ase = 8,
        Curse = 9,
        Anger = 10,
        Dots = 11,
    };
    static constexpr int TYPE_COUNT = 12;
    static const char* TypeName(Type type);

    // Takes the children as the balloon list (called by the character at creation).
    void Initialize();
    // Starts the balloon's routine here and returns at once; an unknown type shows nothing.
    void Show(Type type);
    GameObject* Balloon(Type type) const;
    size_t Count() const { return _emotions.size(); }

private:
    Routine ShowRoutine(int index);
    std::vector<Handle<GameObject>> _emotions;
};

} // namespace qh
