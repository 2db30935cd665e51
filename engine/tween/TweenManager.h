#pragma once
#include "engine/tween/Tween.h"

#include <vector>

namespace qh {

// Runs every live tween once per frame, in the order they were made.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    static TweenManager* Current();

    TweenPtr Add(TweenPtr t);
    void Update(float dt, float unscaledDt);
    // Kills every tween of a target (its object's life token), without completing.
    int KillAll(const std::weak_ptr<char>& target, bool complete = false);
    int KillById(int id, bool complete = false);
    void KillEverything();
    size_t Count() const { return _tweens.size(); }

    // The default ease of tweens that name none.
    void SetDefaultEase(Ease e) { _defaultEase = e; }
    Ease DefaultEase() const { return _defaultEase; }

private:
    std::vector<TweenPtr> _tweens;
    std::vector<TweenPtr> _incoming;
    bool _updating = false;
    Ease _defaultEase = Ease::Linear;
};

} // namespace qh
