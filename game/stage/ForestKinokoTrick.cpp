#include "game/stage/ForestKinokoTrick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "game/stage/Forest.h"

namespace qh {

const std::vector<int> ForestKinokoTrick::CORRECT_ORDER = {WEST, EAST, SOUTH, NORTH};

void ForestKinokoTrick::GetKinokoNorth() {
    Pick(_kinokoNorth, NORTH);
    CheckAnswer();
}

void ForestKinokoTrick::GetKinokoSouth() {
    Pick(_kinokoSouth, SOUTH);
    CheckAnswer();
}

void ForestKinokoTrick::GetKinokoEast() {
    Pick(_kinokoEast, EAST);
    CheckAnswer();
}

// The west mushroom is the one that, picked last, puts the trap away before the answer is known:
// the wrong order then kills with no trap left on the ground.
void ForestKinokoTrick::GetKinokoWest() {
    Pick(_kinokoWest, WEST);
    if (_getCount == MAX_COUNT)
        Show(_trap, false);
    CheckAnswer();
}

void ForestKinokoTrick::DestroyKinoko() {
    for (GameObject* kinoko : {_kinokoNorth, _kinokoSouth, _kinokoEast, _kinokoWest})
        Show(kinoko, false);
}

void ForestKinokoTrick::Pick(GameObject* kinoko, int token) {
    Show(kinoko, false);
    Show(_trap, true);
    ++_getCount;
    _orderToken.push_back(token);
    Trace::Event("kinoko_picked", {{"token", token}, {"count", _getCount}});
}

void ForestKinokoTrick::CheckAnswer() {
    if (_getCount < MAX_COUNT || !_forest)
        return;
    if (_orderToken == CORRECT_ORDER) {
        Show(_trap, false);
        _forest->SuccessfulToTrick();
    } else {
        _forest->FailureToTrick();
    }
}

void ForestKinokoTrick::Show(GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

} // namespace qh
