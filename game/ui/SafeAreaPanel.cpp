/*
 * Turns the safe area from screen pixels into anchors, so the rectangle follows it whatever units
 * the canvas uses.
 */
#include "game/ui/SafeAreaPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"

namespace qh {

void SafeAreaPanel::Reset() {
    m_rectTransform.Reset(gameObject()->GetComponent<RectTransform>());
    ApplySafeArea();
}

void SafeAreaPanel::ApplySafeArea() {
    RectTransform* rt = m_rectTransform.Get();
    if (!rt)
        return;
    Rect area = Screen::SafeArea();
    if (area.x == m_currentArea.x && area.y == m_currentArea.y && area.w == m_currentArea.w &&
        area.h == m_currentArea.h)
        return;
    float sw = (float)Screen::width(), sh = (float)Screen::height();
    // Returning before m_currentArea is stored lets a later call try again once the screen has a
    // size.
    if (sw <= 0 || sh <= 0)
        return;
    // With zero offset and size the rectangle is exactly what the anchors span. On a 1000 x 2000
    // screen with an area of y 100 and height 1800, they run from 0.05 to 0.95 vertically.
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 0};
    rt->anchorMin = {area.x / sw, area.y / sh};
    rt->anchorMax = {(area.x + area.w) / sw, (area.y + area.h) / sh};
    m_currentArea = area;
}

} // namespace qh
