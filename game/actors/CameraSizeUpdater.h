#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace qh {

class Camera;

// Sets the orthographic size of the camera on its object from the screen's aspect, so that a
// design area of _baseWidth x _baseHeight pixels (at _pixelPerUnit pixels per world unit) stays
// in view on every phone: its full height always, its full width too when the screen is taller
// than the design (or always, with BaseType::Width).
class CameraSizeUpdater : public Component {
public:
    enum class BaseType : int { Both = 0, Width = 1, Height = 2 };

    // Scene values.
    void SetBaseType(BaseType t) { _baseType = t; }
    void SetBaseSize(float width, float height) {
        _baseWidth = width;
        _baseHeight = height;
    }
    void SetPixelPerUnit(float ppu) { _pixelPerUnit = ppu; }
    void SetAlwaysUpdate(bool always) { _isAlwaysUpdate = always; }
    BaseType GetBaseType() const { return _baseType; }
    float CurrentAspect() const { return _currentAspect; }

    // For the current screen; does nothing when its aspect has not changed since last time.
    void UpdateOrthographicSize();
    void UpdateOrthographicSize(int screenWidth, int screenHeight);
    // After a value was changed by hand: forgets the aspect and recomputes.
    void OnValidate();

    void Awake() override;
    void Update() override;

private:
    Camera* FindCamera();

    Handle<Camera> _camera;
    BaseType _baseType = BaseType::Both;
    float _baseWidth = 1280;
    float _baseHeight = 1920;
    float _pixelPerUnit = 100;
    bool _isAlwaysUpdate = false;
    float _currentAspect = 0;
};

} // namespace qh
