// Draws the game's placeholder art into an asset folder: character sheets, balloons, effects,
// objects, tilesets, item and interface pictures, each sheet with its animation metadata.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/genart/AssetOutput.h"
#include "tools/genart/Cast.h"
#include "tools/genart/ContactSheet.h"
#include "tools/genart/Generators.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: genart <asset-dir> [--contact <png>]\n");
        return 2;
    }
    std::string root = argv[1];
    std::string contact;
    // Stops one short so that --contact has a value after it; as the last word it is ignored, and
    // if it is repeated the last value wins.
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--contact") == 0)
            contact = argv[i + 1];

    genart::AssetOutput out(root);
    genart::WriteCharacters(out);
    genart::WriteBalloons(out);
    genart::WriteEffects(out);
    genart::WriteObjects(out);
    genart::WriteTilesets(out);
    genart::WriteItems(out);
    genart::WriteUi(out);

    nlohmann::ordered_json manifest;
    manifest["generator"] = "genart";
    // Copied before the manifest itself is written, so the manifest does not list itself.
    manifest["files"] = out.Written();
    out.Json("Sprites/genart-manifest.json", manifest);

    for (auto& f : out.Failed())
        std::fprintf(stderr, "genart: could not write %s/%s\n", root.c_str(), f.c_str());
    // The contact sheet comes last because it is given the finished list of files, and it is
    // skipped without a path.
    if (!contact.empty() && !genart::WriteContactSheet(root, out.Written(), 3, contact)) {
        std::fprintf(stderr, "genart: could not write %s\n", contact.c_str());
        return 1;
    }
    // Exit code 1 means a file could not be written; 2 is kept for wrong usage.
    return out.Failed().empty() ? 0 : 1;
}
