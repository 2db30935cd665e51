#pragma once
#include "tools/genart/Palette.h"

namespace genart::tiles {

// Painters of one 16x16 tile each. Ground tiles fill the whole tile; things standing on the
// ground (trees, furniture) are drawn over a ground painter by the tileset that uses them.
void Ground(Image& t, const Ramp& r, int seed, float speckle = 0.18f);
void Grass(Image& t, int seed);
void ForestGrass(Image& t, int seed);
void Flowers(Image& t, int seed);
void TallGrass(Image& t, const Ramp& r);
void Path(Image& t, int seed);
void Sand(Image& t, int seed);
void Water(Image& t, int seed);
// Water meeting land on one side: 0 top, 1 bottom, 2 left, 3 right.
void Shore(Image& t, int side, void (*land)(Image&, int), int seed);
void Pavement(Image& t);
void FieldSoil(Image& t);
void FieldCrop(Image& t);
void StoneWallTop(Image& t);
void StoneWallFace(Image& t, const Ramp& r);
void HouseWall(Image& t);
void HouseWindow(Image& t);
void Doorway(Image& t);
void Roof(Image& t, const Ramp& r, int part); // 0 shingles, 1 ridge, 2 eave
void ChurchWindow(Image& t);
void Cross(Image& t);
void Fence(Image& t, bool horizontal);
void TreeCanopy(Image& t, const Ramp& leaf, int quarter); // -1 single tile, 0..3 quarters of 2x2
void TreeTrunk(Image& t);
void AppleTree(Image& t);
void Bush(Image& t, const Ramp& leaf);
void Rock(Image& t, const Ramp& r);
void Sign(Image& t, bool big);
void Well(Image& t);
void Post(Image& t, bool broken);
void Barrel(Image& t, bool broken);
void Crate(Image& t, bool broken);
void Pot(Image& t);
void Bridge(Image& t, bool horizontal);
void Lamp(Image& t);
void Log(Image& t);
void Stump(Image& t);
void MushroomDecor(Image& t, const Ramp& cap, int seed);
void Stalagmite(Image& t);
void Torch(Image& t);
void WoodFloor(Image& t, const Ramp& r);
void StoneFloor(Image& t, const Ramp& r, int seed);
void Carpet(Image& t, const Ramp& r);
void InteriorWallTop(Image& t);
void Wallpaper(Image& t, const Ramp& r, int feature); // 0 plain, 1 window, 2 picture, 3 memo
void Bed(Image& t, bool head);
void Table(Image& t);
void Chair(Image& t);
void Shelf(Image& t, bool top, int kind); // kind 0 books, 1 potions, 2 dishes
void Drawer(Image& t);
void Wardrobe(Image& t, bool top);
void Stairs(Image& t, bool up);
void Fireplace(Image& t);
void Counter(Image& t);
void Firewood(Image& t);
void Telescope(Image& t);
void BookOnDesk(Image& t);
void FoodPlate(Image& t);
void PlantPot(Image& t);
void FloorSwitchTile(Image& t, bool pressed);
void Void(Image& t);

} // namespace genart::tiles
