/*
 * Turns a function that draws single frames into a complete character sheet with walk and idle
 * cycles for four directions. WalkPose and IdlePose supply the body position for each frame
 * number, and BuildCharacterSheet feeds them to the drawer and stores the results as named states.
 */
#include "tools/genart/Character.h"

namespace genart {

// Frames 0 and 2 are the neutral stance between steps. Frame 1 lifts the left foot and frame 3 the
// right, with opposite arm swings.
Pose WalkPose(int frame) {
    Pose p;
    p.stride = frame % 2 == 1;
    p.bob = p.stride ? -1 : 0;
    p.liftLeft = frame == 1 ? 1 : 0;
    p.liftRight = frame == 3 ? 1 : 0;
    p.swing = frame == 1 ? 1 : frame == 3 ? -1 : 0;
    return p;
}

Pose IdlePose(int frame) {
    Pose p;
    p.bob = frame == 1 ? 1 : 0;
    return p;
}

SpriteSheet BuildCharacterSheet(int frameWidth, int frameHeight, const FrameDrawer& draw) {
    SpriteSheet sheet(frameWidth, frameHeight, 4);
    // The pivot is the bottom middle: (16, 31) for a 32x32 frame.
    sheet.SetPivot(frameWidth / 2, frameHeight - 1);
    auto frames = [&](Facing f, bool mirror, bool walk) {
        std::vector<Image> out;
        for (int i = 0; i < (walk ? 4 : 2); ++i) {
            Image img = draw(f, walk ? WalkPose(i) : IdlePose(i));
            out.push_back(mirror ? img.FlippedX() : img);
        }
        return out;
    };
    constexpr float kWalkFps = 8, kIdleFps = 2;
    sheet.AddState("WalkDown", frames(Facing::Down, false, true), kWalkFps, true);
    sheet.AddState("WalkUp", frames(Facing::Up, false, true), kWalkFps, true);
    sheet.AddState("WalkRight", frames(Facing::Right, false, true), kWalkFps, true);
    sheet.AddState("WalkLeft", frames(Facing::Right, true, true), kWalkFps, true);
    auto idleDown = sheet.AddState("IdleDown", frames(Facing::Down, false, false), kIdleFps, true);
    sheet.AddState("IdleUp", frames(Facing::Up, false, false), kIdleFps, true);
    sheet.AddState("IdleRight", frames(Facing::Right, false, false), kIdleFps, true);
    sheet.AddState("IdleLeft", frames(Facing::Right, true, false), kIdleFps, true);
    // Declared by every animation player, never played by code; it shows the idle pose.
    sheet.AddStateFrames("Default", idleDown, kIdleFps, true);
    sheet.SetDefaultState("IdleDown");
    return sheet;
}

} // namespace genart
