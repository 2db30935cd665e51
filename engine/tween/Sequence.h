#pragma once
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace qh {

// Tweens laid out on one time line and played as a single tween: appended ones follow each other,
// joined or inserted ones overlap. The sequence drives its members; they are not stepped on their
// own any more. Start and complete callbacks of the members run in time-line order.
class Sequence : public Tween {
public:
    Sequence();

    Sequence& Append(TweenPtr t);
    // Starts together with the tween appended last.
    Sequence& Join(TweenPtr t);
    Sequence& Insert(float at, TweenPtr t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> f);
    Sequence& InsertCallback(float at, std::function<void()> f);

    size_t Size() const { return _entries.size(); }

protected:
    void Ended() override;

private:
    struct Entry {
        float at;
        TweenPtr tween;
    };
    void Add(float at, TweenPtr t);
    void Drive(float time);

    std::vector<Entry> _entries; // kept sorted by start time (stable)
    float _end = 0;
    float _lastStart = 0;
    int _cycleSeen = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

namespace Tweens {
// An empty sequence registered with the running TweenManager; fill it in the same frame.
SequencePtr Sequence();
} // namespace Tweens

} // namespace qh
