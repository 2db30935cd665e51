#pragma once
#include "tools/genart/Character.h"

namespace genart {

enum class Hair { Short, Spiky, Long, Ponytail, TwinTails, Bob, Bald, Bun };
enum class Hat { None, Headband, Bandana, Cap, Helmet, WitchHat, Veil, Mitre, StrawHat, TopHat, Hood };
enum class Beard { None, Mustache, Full, Long };
enum class Held { None, Sword, Spear, Staff, Cane, Hammer, Rod, Sack };

// The look of one villager: colours and the pieces that make the silhouette.
struct HumanLook {
    Ramp skin = pal::Skin;
    Ramp hair = pal::HairBrown;
    Hair hairStyle = Hair::Short;
    Hat hat = Hat::None;
    Ramp hatColor = pal::Red;
    Ramp accent = pal::Gold; // band of a hat, collar, scarf, belt buckle
    Ramp top = pal::Blue;    // shirt, tunic or robe
    Ramp bottom = pal::Tan;  // trousers or skirt
    Ramp shoes = pal::Brown;
    bool robe = false;   // a long garment down to the feet
    bool apron = false;  // white apron over the front
    bool cape = false;   // cape in accent colour behind the back
    bool armor = false;  // metal chest plate over the top
    bool scarf = false;  // scarf in accent colour
    bool collar = false; // white collar (clergy)
    bool glasses = false;
    bool blush = false;
    bool sleepyEyes = false; // old folk: eyes as short lines
    bool glowEyes = false;   // face hidden in shadow with two lit eyes
    bool mask = false;       // cloth over the mouth
    bool child = false;      // shorter body
    Beard beard = Beard::None;
    Ramp beardColor = pal::HairWhite;
    Held held = Held::None;
};

constexpr int kHumanWidth = 16;
constexpr int kHumanHeight = 24;

Image DrawHuman(const HumanLook& look, Facing facing, const Pose& pose);
SpriteSheet BuildHumanSheet(const HumanLook& look);

} // namespace genart
