#pragma once
#include "engine/core/Component.h"

#include <vector>

namespace qh {

class Forest;
class GameObject;

// The guard on the four magic mushrooms of the forest: each pick hides its mushroom and is
// remembered; the fourth pick decides. Only west, east, south, north wins the mushroom; any other
// order (or a fifth pick) springs the trap. A new visit starts the trick afresh.
class ForestKinokoTrick : public Component {
public:
    // Direction tokens of the picks.
    static constexpr int NORTH = 0;
    static constexpr int SOUTH = 1;
    static constexpr int EAST = 2;
    static constexpr int WEST = 3;
    static const std::vector<int> CORRECT_ORDER;
    static constexpr int MAX_COUNT = 4;

    Forest* _forest = nullptr;
    GameObject* _kinokoNorth = nullptr;
    GameObject* _kinokoSouth = nullptr;
    GameObject* _kinokoEast = nullptr;
    GameObject* _kinokoWest = nullptr;
    GameObject* _trap = nullptr;

    void GetKinokoNorth();
    void GetKinokoSouth();
    void GetKinokoEast();
    void GetKinokoWest();
    // Hides all four (the mushroom has been won already).
    void DestroyKinoko();
    // True only while the pick count is below zero, which the trick never makes.
    bool CheckTheBehavior() const { return _getCount < 0; }

    const std::vector<int>& OrderToken() const { return _orderToken; }
    int GetCount() const { return _getCount; }

private:
    void Pick(GameObject* kinoko, int token);
    void CheckAnswer();
    static void Show(GameObject* object, bool shown);

    std::vector<int> _orderToken;
    int _getCount = 0;
};

} // namespace qh
