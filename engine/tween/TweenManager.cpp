/*
 * Steps the registered tweens once per Update and drops those that have ended. Callbacks may add
 * or kill tweens during that pass, so additions wait in _incoming until it is over, and the kill
 * methods walk copies of both lists.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace qh {
namespace {
TweenManager* g_current = nullptr;
}

TweenManager::TweenManager() {
    g_current = this;
}
TweenManager::~TweenManager() {
    // A newer manager may have taken over as current; it must stay so.
    if (g_current == this)
        g_current = nullptr;
}
TweenManager* TweenManager::Current() {
    return g_current;
}

TweenPtr TweenManager::Add(TweenPtr t) {
    if (!t)
        return t;
    t->SetDefaultEase(_defaultEase);
    (_updating ? _incoming : _tweens).push_back(t);
    return t;
}

void TweenManager::Update(float dt, float unscaledDt) {
    _updating = true;
    for (size_t i = 0; i < _tweens.size(); ++i) {
        // The copy keeps the tween alive while it steps, even if a callback empties the list
        // through KillEverything.
        TweenPtr t = _tweens[i];
        if (t->OwnedBySequence())
            continue;
        t->Step(dt, unscaledDt);
    }
    _updating = false;
    // Erasing waits until after the loop so that the indexes stay valid.
    std::erase_if(_tweens, [](const TweenPtr& t) { return !t->IsActive(); });
    for (auto& t : _incoming)
        _tweens.push_back(t);
    _incoming.clear();
}

int TweenManager::KillAll(const std::weak_ptr<char>& target, bool complete) {
    int n = 0;
    auto all = _tweens;
    all.insert(all.end(), _incoming.begin(), _incoming.end());
    for (auto& t : all)
        if (t->IsActive() && t->SharesTarget(target)) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

// Tweens that were never given an id have 0, so an id of 0 matches them all.
int TweenManager::KillById(int id, bool complete) {
    int n = 0;
    auto all = _tweens;
    all.insert(all.end(), _incoming.begin(), _incoming.end());
    for (auto& t : all)
        if (t->IsActive() && t->Id() == id) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

void TweenManager::KillEverything() {
    auto all = _tweens;
    all.insert(all.end(), _incoming.begin(), _incoming.end());
    for (auto& t : all)
        t->Kill(false);
    _tweens.clear();
    _incoming.clear();
}

} // namespace qh
