/*
 * Shows a stick under the pointer while a drag lasts and turns the pointer's place into an offset
 * over the radius. Start makes sure the stick has an image, hides it and subscribes to the touch
 * handler. From then on a drag's begin moves the joystick's rectangle to the pointer, its steps
 * move the stick inside that rectangle, and its end centres and hides the stick. The listener
 * numbers kept by Start let OnDestroy unsubscribe.
 */
#include "game/input/OriginalJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/input/TouchEventHandler.h"

namespace qh {

RectTransform* OriginalJoystick::Rect() const {
    return gameObject()->GetComponent<RectTransform>();
}

void OriginalJoystick::Init() {
    GameObject* stick = gameObject()->FindChild(STICK_NAME);
    if (!stick) {
        stick = gameObject()->scene()->CreateObject(STICK_NAME, gameObject());
        stick->transform().SetLocalPosition({});
        auto* rt = stick->AddComponent<RectTransform>();
        rt->sizeDelta = {_radius, _radius};
    }
    Image* image = stick->GetComponent<Image>();
    if (!image)
        image = stick->AddComponent<Image>();
    _stick.Reset(image);
}

void OriginalJoystick::Start() {
    InitIfNeeded();
    // The stick lies under the pointer, so as a raycast target it could take the events the touch
    // handler needs.
    if (Image* s = _stick.Get())
        s->raycastTarget = false;
    SetShown(false);
    if (auto* touch = TouchEventHandler::Instance()) {
        _beginDrag = touch->onBeginDrag.AddListener([this] { OnBeginDrag(); });
        _drag = touch->onDrag.AddListener([this](Vec2 d) { OnDrag(d); });
        _endDrag = touch->onEndDrag.AddListener([this] { OnEndDrag(); });
    }
    _inDrag = false;
    // Desktop builds read the mouse; there are no phone builds yet.
    _isPlayPlatform = false;
}

void OriginalJoystick::OnDestroy() {
    if (auto* touch = TouchEventHandler::InstanceOrNull()) {
        touch->onBeginDrag.RemoveListener(_beginDrag);
        touch->onDrag.RemoveListener(_drag);
        touch->onEndDrag.RemoveListener(_endDrag);
    }
}

void OriginalJoystick::SetShown(bool shown) {
    // Scale 0 hides it; the interface draws by rectangles, so its pictures are switched too.
    _shown = shown;
    float s = shown ? 1.f : 0.f;
    gameObject()->transform().SetLocalScale({s, s, s});
    for (Image* img : gameObject()->GetComponentsInChildren<Image>())
        img->SetEnabled(shown);
}

// Pixels counted from the top become canvas units counted from the bottom, measured from the
// rectangle's pivot. On a screen 1080 high at scale 2, a pointer at (400, 880) is canvas point
// (200, 100); with the pivot at (150, 60) the result is (50, 40).
Vec2 OriginalJoystick::TouchPoint() const {
    const auto& pointers = Input::Pointers();
    if (pointers.empty())
        return {};
    // The mouse is pointer 0; on a phone the first finger.
    auto it = _isPlayPlatform ? pointers.begin() : pointers.find(0);
    if (it == pointers.end())
        it = pointers.begin();
    RectTransform* rt = Rect();
    if (!rt)
        return {};
    int sw = Screen::width(), sh = Screen::height();
    Canvas* c = Canvas::Of(gameObject());
    float scale = c ? c->ScaleFactor(sw, sh) : 1.f;
    Vec2 canvasPoint{it->second.x / scale, (sh - it->second.y) / scale};
    qh::Rect r = rt->CanvasRect(sw, sh);
    return canvasPoint - Vec2{r.x + r.w * rt->pivot.x, r.y + r.h * rt->pivot.y};
}

void OriginalJoystick::SetStickPosition(Vec2 local) {
    if (Image* s = _stick.Get())
        if (auto* rt = s->gameObject()->GetComponent<RectTransform>())
            rt->anchoredPosition = local;
    _position = {local.x / _radius, local.y / _radius};
}

void OriginalJoystick::OnBeginDrag() {
    SetShown(true);
    if (RectTransform* rt = Rect()) {
        // TouchPoint measures from where the rectangle is now, so the last drag's offset must go
        // first. Left 30 units to the right, a touch 100 units right of the rest position would
        // read as 70.
        rt->anchoredPosition = {};
        rt->anchoredPosition = TouchPoint();
    }
    SetStickPosition({});
}

void OriginalJoystick::OnBeginPress() {
    if (_inDrag)
        return;
    _inDrag = true;
    OnBeginDrag();
}

void OriginalJoystick::OnDrag(Vec2) {
    Vec2 p = TouchPoint();
    float len = p.Length();
    // Past the circle only the length is cut, not the direction: with radius 100, (300, 400) has
    // length 500 and becomes (60, 80), a Position of (0.6, 0.8).
    if (len > _radius)
        p = p * (_radius / len);
    SetStickPosition(p);
}

void OriginalJoystick::OnEndDrag() {
    SetStickPosition({});
    SetShown(false);
}

void OriginalJoystick::OnEndPress() {
    if (_inDrag)
        OnEndDrag();
}

} // namespace qh
