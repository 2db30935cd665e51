#pragma once
#include <functional>
#include <string>

#include "tools/genart/Palette.h"
#include "tools/genart/SpriteSheet.h"

namespace genart {

enum class Facing { Down, Up, Right };

// Where one frame of a walk or idle cycle has the body.
struct Pose {
    int bob = 0;       // upper body offset in y (negative: up)
    int liftLeft = 0;  // how far the left (or far) foot is off the ground
    int liftRight = 0; // same for the right (or near) foot
    int swing = 0;     // arm swing, -1..1
    bool stride = false;
};

// Draws one frame of a character at the given facing and pose; "Left" is made by mirroring Right.
using FrameDrawer = std::function<Image(Facing, const Pose&)>;

// Every character sheet has the same eight states in the same places, so a loader can rely on
// the names alone: walk cycles of 4 frames, idle cycles of 2.
SpriteSheet BuildCharacterSheet(int frameWidth, int frameHeight, const FrameDrawer& draw);

Pose WalkPose(int frame);
Pose IdlePose(int frame);

} // namespace genart
