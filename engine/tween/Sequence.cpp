/*
 * Turns the progress of one tween into positions for many. The sequence is stepped like a plain
 * tween; its apply function calls Drive, which hands each live member its own local time through
 * Goto. While it is being built, _end marks where the next append lands and _lastStart where a
 * join does. When the sequence ends, its members are killed with it.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace qh {

// SetEase also marks the ease as chosen, so the manager's default ease cannot bend the time line.
Sequence::Sequence() : Tween(0, nullptr) {
    // The members carry their own eases; the time line itself runs straight.
    SetEase(Ease::Linear);
    SetApply([this](float eased, float) { Drive(eased * Duration()); });
}

void Sequence::Add(float at, TweenPtr t) {
    if (!t)
        return;
    t->MarkOwnedBySequence();
    // upper_bound places a tween after those with the same start time, so ties play in the order
    // they were added.
    auto pos = std::upper_bound(_entries.begin(), _entries.end(), at,
                                [](float a, const Entry& e) { return a < e.at; });
    _entries.insert(pos, {at, t});
    // The length is read once, here: set a member's delay and loops before adding it.
    _end = std::max(_end, at + t->FullDuration());
    SetDuration(_end);
}

Sequence& Sequence::Append(TweenPtr t) {
    // Must be taken before Add moves _end, or a following Join would start too late.
    _lastStart = _end;
    Add(_end, std::move(t));
    return *this;
}

Sequence& Sequence::Join(TweenPtr t) {
    Add(_lastStart, std::move(t));
    return *this;
}

Sequence& Sequence::Insert(float at, TweenPtr t) {
    Add(std::max(0.f, at), std::move(t));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    _end += std::max(0.f, seconds);
    SetDuration(_end);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> f) {
    return InsertCallback(_end, std::move(f));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> f) {
    auto t = std::make_shared<Tween>(0.f, nullptr);
    t->OnComplete(std::move(f));
    Add(std::max(0.f, at), t);
    return *this;
}

void Sequence::Drive(float time) {
    if (CompletedLoops() != _cycleSeen) {
        // A restart loop: back to the start values, latest member first.
        _cycleSeen = CompletedLoops();
        // Going backwards, the earliest of several members on one property writes last, so its
        // start value remains.
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
            it->tween->Rewind();
    }
    for (auto& e : _entries) {
        Tween& t = *e.tween;
        if (!t.IsActive() || t.TargetGone())
            continue;
        t.Goto(time - e.at, true);
    }
}

void Sequence::Ended() {
    // Members leave the manager's list with the sequence.
    for (auto& e : _entries)
        e.tween->Kill(false);
}

namespace Tweens {
SequencePtr Sequence() {
    auto s = std::make_shared<qh::Sequence>();
    if (auto* m = TweenManager::Current())
        m->Add(s);
    return s;
}
} // namespace Tweens

} // namespace qh
