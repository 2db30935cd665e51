#include "game/actors/PixelObjectBase.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace qh {
namespace {

std::vector<Handle<PixelObjectBase>>& Live() {
    static std::vector<Handle<PixelObjectBase>> live;
    return live;
}

// After LateUpdate and the camera, and after the frame has been drawn.
constexpr int kSnapOrder = 1000;
constexpr int kRestoreOrder = 1000;

void InstallHooks() {
    // The hooks hold this token: once their engine is gone (a new one may sit at the same
    // address), it expires and the next engine gets hooks of its own.
    static std::weak_ptr<int> installed;
    Engine* e = Engine::Current();
    if (!e || !installed.expired())
        return;
    auto token = std::make_shared<int>(0);
    installed = token;
    e->AddHook(
        Engine::Phase::Late, [token](float) { PixelObjectBase::SnapAll(); }, kSnapOrder);
    e->AddHook(
        Engine::Phase::Draw, [token](float) { PixelObjectBase::RestoreAll(); }, kRestoreOrder);
}

float RoundHalfEven(float v) {
    return std::nearbyint(v);
}

} // namespace

void PixelObjectBase::OnEnable() {
    InstallHooks();
    Live().emplace_back(this);
}

void PixelObjectBase::OnDisable() {
    Restore();
    std::erase_if(Live(), [this](const Handle<PixelObjectBase>& h) { return !h || h.Get() == this; });
}

void PixelObjectBase::OnDestroy() {
    std::erase_if(Live(), [this](const Handle<PixelObjectBase>& h) { return !h || h.Get() == this; });
}

void PixelObjectBase::Snap() {
    if (_snapped)
        return;
    cashPosition = transform().localPosition();
    transform().SetLocalPosition(
        {RoundHalfEven(cashPosition.x), RoundHalfEven(cashPosition.y), RoundHalfEven(cashPosition.z)});
    _snapped = true;
}

void PixelObjectBase::Restore() {
    if (!_snapped)
        return;
    _snapped = false;
    transform().SetLocalPosition(cashPosition);
}

// Snapping and restoring only move objects, so the list holds still while it is walked.
void PixelObjectBase::SnapAll() {
    auto& live = Live();
    for (size_t i = 0; i < live.size(); ++i)
        if (PixelObjectBase* p = live[i].Get(); p && p->isActiveAndEnabled())
            p->Snap();
}

void PixelObjectBase::RestoreAll() {
    auto& live = Live();
    for (size_t i = 0; i < live.size(); ++i)
        if (PixelObjectBase* p = live[i].Get())
            p->Restore();
    std::erase_if(Live(), [](const Handle<PixelObjectBase>& h) { return !h; });
}

} // namespace qh
