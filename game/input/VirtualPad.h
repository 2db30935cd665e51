#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Joystick.h"

#include <vector>

namespace qh {

class Image;

// The eight-way pad: a joystick whose segment under the finger lights up. The hero still moves by
// the stick's continuous axes; the segments are only what the thumb sees.
class VirtualPad : public Joystick {
public:
    // Row by row, top row first, like the segment images.
    enum class Position {
        UP_LEFT = 0,
        UP = 1,
        UP_RIGHT = 2,
        LEFT = 3,
        CENTER = 4,
        RIGHT = 5,
        DOWN_LEFT = 6,
        DOWN = 7,
        DOWN_RIGHT = 8
    };

    static constexpr const char* BASE = "Background/Base";
    static constexpr const char* SEGMENT_NAME = "Child";
    static constexpr int SEGMENT_COUNT = 9;

    std::vector<Handle<Image>> _imageList;
    Color _initialColor{255 / 255.f, 255 / 255.f, 255 / 255.f, 100 / 255.f};
    Color _changedColor{68 / 255.f, 138 / 255.f, 202 / 255.f, 230 / 255.f};
    Position _currentPosition = Position::CENTER;

    // The segment for an input angle in whole degrees, [0, 360).
    static Position SegmentForAngle(int degrees);
    // The angle of a direction as the pad reads it: degrees rounded down, brought into [0, 360).
    static int AngleOf(Vec2 direction);

    Position CurrentPosition() const { return _currentPosition; }

    void Start() override;
    void OnPointerUp(PointerEventData& e) override;
    void InitializeHandlePosition() override;

protected:
    void HandleInput(float magnitude, Vec2 normalised) override;

private:
    void CollectSegments();
    void Light(Position p);
    void Paint(Position p, Color c);
    void Unlight();
};

} // namespace qh
