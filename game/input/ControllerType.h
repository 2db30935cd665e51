#pragma once

namespace qh {

// The controller names as the settings record stores them.
class ControllerType {
public:
    static constexpr const char* FIXED_JOYSTICK = "FixedJoystick";
    static constexpr const char* FLOATING_JOYSTICK = "FloatingJoystick";
    static constexpr const char* VIRTUAL_PAD = "VirtualPad";
};

} // namespace qh
