#include "game/input/VirtualPad.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace qh {

VirtualPad::Position VirtualPad::SegmentForAngle(int deg) {
    // Whole degrees against half-degree borders: 22 is still right, 23 already up-right.
    if (deg >= 22.5 && deg < 67.5)
        return Position::UP_RIGHT;
    if (deg >= 67.5 && deg < 112.5)
        return Position::UP;
    if (deg >= 112.5 && deg < 157.5)
        return Position::UP_LEFT;
    if (deg >= 157.5 && deg < 202.5)
        return Position::LEFT;
    if (deg >= 202.5 && deg < 247.5)
        return Position::DOWN_LEFT;
    if (deg >= 247.5 && deg < 292.5)
        return Position::DOWN;
    if (deg >= 292.5 && deg < 337.5)
        return Position::DOWN_RIGHT;
    return Position::RIGHT;
}

int VirtualPad::AngleOf(Vec2 d) {
    // A direction built from a whole angle comes back from float maths a hair below it (23° as
    // 22.99999°); a ten-thousandth of a degree keeps whole angles whole.
    int deg = (int)std::floor(std::atan2((double)d.y, (double)d.x) * 180.0 / M_PI + 1e-4);
    deg %= 360;
    if (deg < 0)
        deg += 360;
    return deg;
}

void VirtualPad::Start() {
    Joystick::Start();
    CollectSegments();
    for (int i = 0; i < (int)_imageList.size(); ++i)
        Paint((Position)i, _initialColor);
}

void VirtualPad::CollectSegments() {
    _imageList.clear();
    GameObject* base = gameObject()->FindChild(BASE);
    if (!base)
        return;
    for (Transform* child : base->transform().children()) {
        GameObject* go = child->gameObject();
        if (go->name() != SEGMENT_NAME)
            break;
        _imageList.emplace_back(go->GetComponent<Image>());
    }
}

void VirtualPad::HandleInput(float magnitude, Vec2 normalised) {
    Joystick::HandleInput(magnitude, normalised);
    if (IsDeadZone())
        return;
    Light(SegmentForAngle(AngleOf(normalised)));
}

void VirtualPad::Light(Position p) {
    if (p == _currentPosition)
        return;
    Paint(_currentPosition, _initialColor);
    _currentPosition = p;
    Paint(p, _changedColor);
}

void VirtualPad::Paint(Position p, Color c) {
    size_t i = (size_t)p;
    if (i >= _imageList.size())
        return;
    if (Image* img = _imageList[i].Get())
        img->color = c;
}

void VirtualPad::Unlight() {
    Paint(_currentPosition, _initialColor);
    _currentPosition = Position::CENTER;
    Paint(Position::CENTER, _initialColor);
}

void VirtualPad::OnPointerUp(PointerEventData& e) {
    // Another finger that lands on the pad does not steer it, so its release changes nothing.
    bool own = e.pointerId == PointerId();
    Joystick::OnPointerUp(e);
    if (own)
        Unlight();
}

void VirtualPad::InitializeHandlePosition() {
    Joystick::InitializeHandlePosition();
    Unlight();
}

} // namespace qh
