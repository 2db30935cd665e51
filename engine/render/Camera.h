#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/PixelSnap.h"

namespace qh {

// Orthographic camera. orthographicSize is half the visible height in world units; the visible
// width follows from the screen's aspect. World y grows upwards, screen y downwards.
class Camera : public Component {
public:
    float orthographicSize = 120.f;
    bool isMain = true;
    Color background = Color::Black();

    static Camera* main();
    void Awake() override;
    void OnDestroy() override;

    // World units per screen pixel.
    float UnitsPerPixel(int screenHeight) const { return 2.f * orthographicSize / (float)screenHeight; }
    // Half the visible width and height in world units.
    Vec2 HalfExtents(int screenW, int screenH) const {
        return {orthographicSize * (float)screenW / (float)screenH, orthographicSize};
    }
    Vec2 WorldToScreen(Vec3 world, int screenW, int screenH) const;
    // The snapping WorldToScreen does, for drawing many points of one frame.
    PixelSnap Snap(int screenW, int screenH) const;
    Vec3 ScreenToWorld(Vec2 screen, int screenW, int screenH) const;
};

} // namespace qh
