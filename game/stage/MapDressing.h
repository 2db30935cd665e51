#pragma once

namespace qh {

class MapSceneContext;

// Dresses the map objects of an outdoor place (the village, the forest, the maze) by their
// "kind" property while the scene is built: villagers with their talk zones (Npc), pictures with
// an optional footprint and search zone (Sprite), the fog (Fog); objects with a "parent" ride on
// the named one. A bad property fails the scene load naming the object.
class MapDressing {
public:
    static void Dress(MapSceneContext& ctx);
};

} // namespace qh
