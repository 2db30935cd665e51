#pragma once
#include "tools/genart/AssetOutput.h"

namespace genart {

// One writer per family of pictures; each puts its files below the output root.
void WriteBalloons(AssetOutput& out);
void WriteEffects(AssetOutput& out);
void WriteObjects(AssetOutput& out);
void WriteTilesets(AssetOutput& out);
void WriteItems(AssetOutput& out);
void WriteUi(AssetOutput& out);

} // namespace genart
