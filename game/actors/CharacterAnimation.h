/*
 * State names for asking an Animator for a pose: the direction choosers in Character return the
 * walking ones, and Walk passes the chosen name to SetSpeed and Play.
 */
#pragma once

namespace qh {

// Names of the animation states every character's animator has.
struct CharacterAnimation {
    static constexpr const char* DEFAULT = "Default";
    static constexpr const char* WALK_UP = "WalkUp";
    static constexpr const char* WALK_RIGHT = "WalkRight";
    static constexpr const char* WALK_DOWN = "WalkDown";
    static constexpr const char* WALK_LEFT = "WalkLeft";
    static constexpr const char* IDLE_UP = "IdleUp";
    static constexpr const char* IDLE_RIGHT = "IdleRight";
    static constexpr const char* IDLE_DOWN = "IdleDown";
    static constexpr const char* IDLE_LEFT = "IdleLeft";
};

} // namespace qh
