#pragma once

namespace qh {

// The map object types of the play layer, for the map loader:
//   SearchEvent      operation (names of the script's operations, ';'-separated), balloon
//                    (Bikkuri, Question, Find or Talk; Question when unset)
//   ReachingEvent    operation
//   TransitionEvent  targetScene, targetPosition, initialDirection (numbers or member names),
//                    seBefore, seAfter (clip names), fadeOutBgm; targetSceneName for a scene
//                    outside the exit table
// A bad value fails the scene load with a message naming the map and the object.
struct EventObjectTypes {
    static void Register();
};

} // namespace qh
