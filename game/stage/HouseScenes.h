#pragma once

namespace qh {

class MapSceneContext;
class SceneManager;

// Makes the hero's house and the other houses loadable: "PlayerHouse", "FighterHouse",
// "OldPairHouse", "FamilyHouse", "WitchHouse", "CarpenterHouse", "ChiefHouse_1F", "ChiefHouse_2F"
// and "BrokenHouse".
void RegisterHouseScenes(SceneManager& scenes);

namespace HouseScenes {

// Dresses the houses' map objects while the scene is built:
//   character = <sheet>  a villager built on the object itself (so hiding the villager hides
//                        its talk zone too), facing "DOWN"/"UP"/"RIGHT"/"LEFT" (property facing),
//                        with a solid body bodyWidth x bodyHeight (12 x 16) reaching
//                        bodyBelowFeet (8) below its feet;
//   sprite = <sheet>     a picture from Sprites/Objects standing on the bottom edge of the
//                        object's rectangle, drawn in the order `order` (0) of its layer;
//   effect = <sheet>     an effect from Sprites/Effects playing at the object's point;
//   parent = <name>      the object rides on that one (a search zone on its picture), so it is
//                        hidden with it.
void BuildCast(MapSceneContext& ctx);

} // namespace HouseScenes
} // namespace qh
