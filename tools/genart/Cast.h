#pragma once
#include <string>
#include <vector>

#include "tools/genart/AssetOutput.h"
#include "tools/genart/SpriteSheet.h"

namespace genart {

struct CastMember {
    std::string name; // file name below Sprites/Characters
    std::string role; // who it is in the story, for the asset list
    SpriteSheet sheet;
};

// Everyone who walks on screen, each with a sheet of its own.
std::vector<CastMember> BuildCast();
void WriteCharacters(AssetOutput& out);

} // namespace genart
