#pragma once
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

#include <array>
#include <string>

namespace qh {

class CaveFloorSwitch;

// The secret base's puzzle: five floor switches that open the inner cave once all of them show
// their target colours at the same time. It sits on the cave script's object and tells the
// script when the puzzle is solved. There is no failure and no reset: a wrong combination just
// stays on the floor until the player steps it right.
class CaveFloorSwitchController : public Component {
public:
    // The five switches, in the order the answer is checked.
    CaveFloorSwitch* _upperLeft = nullptr;
    CaveFloorSwitch* _upperRight = nullptr;
    CaveFloorSwitch* _center = nullptr;
    CaveFloorSwitch* _lowerLeft = nullptr;
    CaveFloorSwitch* _lowerRight = nullptr;
    // The pictures of a switch not stepped on and stepped on, shared by all five.
    Sprite _notPressedImage;
    Sprite _pressedImage;

    // The switches react only while this holds; solving the puzzle ends it.
    bool IsBehavior() const { return _isBehavior; }
    void SetIsBehavior(bool behavior) { _isBehavior = behavior; }

    bool CheckTheAnswer() const;
    // Freezes the switches at their targets.
    void CompleteTrick();
    // The puzzle is solved: the cave script takes over.
    void InactiveBlock();
    const Sprite& GetPressedImage() const { return _pressedImage; }
    const Sprite& GetNotPressedImage() const { return _notPressedImage; }

    // A switch picture from its sheet, centred on the switch (the sheets stand on their bottom
    // edge; a switch lies flat around its zone). An invalid sprite when the sheet is missing.
    static Sprite LoadImage(const std::string& sheetPath);

    void Awake() override;

private:
    std::array<CaveFloorSwitch*, 5> Switches() const;

    bool _isBehavior = true;
};

} // namespace qh
