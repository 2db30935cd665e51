/*
 * Defines the looks of the game's characters and builds the full list of them, each with a file
 * name, a story role and a finished sprite sheet. The small functions fill in a HumanLook, which
 * Human turns into a sheet, while animals, the girl in bed and the shadow come from builders of
 * their own. BuildCast gathers everything in memory, and WriteCharacters saves the sheets under
 * their names.
 */
#include "tools/genart/Cast.h"

#include "tools/genart/Animals.h"
#include "tools/genart/Draw.h"
#include "tools/genart/Human.h"

namespace genart {
namespace {

// Like the looks below, this starts from a default HumanLook and sets only what differs, so a
// change to those defaults reaches every look that leaves the field alone.
HumanLook Hero() {
    HumanLook l;
    l.hair = pal::HairBrown;
    l.hairStyle = Hair::Spiky;
    l.top = pal::Blue;
    l.bottom = pal::Tan;
    l.scarf = true;
    l.accent = pal::Red;
    return l;
}

// Apart from Child, a look here sets either robe or a bottom colour, not both. A beard is likewise
// always given together with its beardColor, and a hat with its hatColor.
HumanLook Chief() {
    HumanLook l;
    l.hairStyle = Hair::Bald;
    l.hair = pal::HairWhite;
    l.beard = Beard::Long;
    l.beardColor = pal::HairWhite;
    l.top = pal::Green;
    l.robe = true;
    l.held = Held::Staff;
    l.sleepyEyes = true;
    return l;
}

HumanLook Priest() {
    HumanLook l;
    l.hair = pal::HairBlack;
    l.hat = Hat::Mitre;
    l.hatColor = pal::Cloth;
    l.accent = pal::Gold;
    l.top = pal::Navy;
    l.robe = true;
    l.collar = true;
    return l;
}

// Veil and robe share one ramp, so they read as a single habit. Hair and its style keep their
// defaults.
HumanLook Sister() {
    HumanLook l;
    l.hat = Hat::Veil;
    l.hatColor = pal::Dark;
    l.top = pal::Dark;
    l.robe = true;
    l.collar = true;
    l.blush = true;
    return l;
}

// There is one accent per look, so here it goes to Metal and the red of the headband comes from
// hatColor instead.
HumanLook Fighter() {
    HumanLook l;
    l.hair = pal::HairBlack;
    l.hairStyle = Hair::Spiky;
    l.hat = Hat::Headband;
    l.hatColor = pal::Red;
    l.armor = true;
    l.accent = pal::Metal;
    l.top = pal::Navy;
    l.bottom = pal::Navy;
    l.cape = false;
    l.held = Held::Sword;
    return l;
}

HumanLook Carpenter() {
    HumanLook l;
    l.skin = pal::SkinTan;
    l.hair = pal::HairBlack;
    l.hat = Hat::Headband;
    l.hatColor = pal::Cloth;
    l.top = pal::Orange;
    l.bottom = pal::Navy;
    l.beard = Beard::Mustache;
    l.beardColor = pal::HairBlack;
    l.held = Held::Hammer;
    return l;
}

HumanLook FishingMaster() {
    HumanLook l;
    l.skin = pal::SkinTan;
    l.hair = pal::HairGrey;
    l.hat = Hat::StrawHat;
    l.hatColor = pal::Yellow;
    l.accent = pal::Red;
    l.top = pal::Teal;
    l.bottom = pal::Brown;
    l.beard = Beard::Full;
    l.beardColor = pal::HairGrey;
    l.held = Held::Rod;
    return l;
}

HumanLook Danna() {
    HumanLook l;
    l.hair = pal::HairBrown;
    l.top = pal::Green;
    l.bottom = pal::Brown;
    l.beard = Beard::Mustache;
    l.beardColor = pal::HairBrown;
    return l;
}

HumanLook Okusan() {
    HumanLook l;
    l.hair = pal::HairBrown;
    l.hairStyle = Hair::Ponytail;
    l.accent = pal::Yellow;
    l.top = pal::Pink;
    l.robe = true;
    l.apron = true;
    l.blush = true;
    return l;
}

HumanLook LadyA() {
    HumanLook l;
    l.hair = pal::HairBlonde;
    l.hairStyle = Hair::Long;
    l.top = pal::Purple;
    l.robe = true;
    l.blush = true;
    return l;
}

// Shared base for the children. The girl flag switches on robe and blush together, while bottom is
// set in both cases. The look is returned by value, so a caller can still adjust its copy before
// the sheet is drawn.
HumanLook Child(Ramp hair, Hair style, Ramp top, Ramp bottom, bool girl) {
    HumanLook l;
    l.child = true;
    l.hair = hair;
    l.hairStyle = style;
    l.top = top;
    l.bottom = bottom;
    l.robe = girl;
    l.blush = girl;
    l.accent = pal::Red;
    return l;
}

HumanLook Yamishounin() {
    HumanLook l;
    l.skin = pal::SkinPale;
    l.hair = pal::HairBlack;
    l.hat = Hat::TopHat;
    l.hatColor = pal::Dark;
    l.accent = pal::Purple;
    l.top = pal::Purple;
    l.bottom = pal::Dark;
    l.beard = Beard::Mustache;
    l.beardColor = pal::HairBlack;
    l.held = Held::Sack;
    return l;
}

HumanLook Touzoku() {
    HumanLook l;
    l.skin = pal::SkinTan;
    l.hair = pal::HairRed;
    l.hat = Hat::Bandana;
    l.hatColor = pal::Green;
    l.mask = true;
    l.top = pal::Dark;
    l.bottom = pal::Grey;
    l.scarf = true;
    l.accent = pal::Olive;
    return l;
}

// Hood and robe use the same ramp, which leaves one dark figure; only the shoes are set apart.
HumanLook Kanshinin() {
    HumanLook l;
    l.hat = Hat::Hood;
    l.hatColor = pal::Night;
    l.top = pal::Night;
    l.robe = true;
    l.shoes = pal::Dark;
    return l;
}

// Both gate guards share this look and differ only in colour: the left one passes a blue tunic
// with a red plume, the right one a red tunic with a yellow plume. The plume ramp is stored as
// hatColor.
HumanLook Soldier(Ramp tunic, Ramp plume) {
    HumanLook l;
    l.hair = pal::HairBrown;
    l.hat = Hat::Helmet;
    l.hatColor = plume;
    l.collar = true;
    l.accent = pal::Metal;
    l.top = tunic;
    l.bottom = pal::Navy;
    l.shoes = pal::Dark;
    l.held = Held::Spear;
    return l;
}

HumanLook OldMan() {
    HumanLook l;
    l.hairStyle = Hair::Bald;
    l.hair = pal::HairGrey;
    l.beard = Beard::Mustache;
    l.beardColor = pal::HairWhite;
    l.glasses = true;
    l.top = pal::Brown;
    l.bottom = pal::Grey;
    l.held = Held::Cane;
    return l;
}

HumanLook OldWoman() {
    HumanLook l;
    l.hair = pal::HairWhite;
    l.hairStyle = Hair::Bun;
    l.top = pal::Red;
    l.robe = true;
    l.sleepyEyes = true;
    l.apron = true;
    return l;
}

HumanLook Witch() {
    HumanLook l;
    l.hair = pal::HairPink;
    l.hairStyle = Hair::Long;
    l.hat = Hat::WitchHat;
    l.hatColor = pal::Purple;
    l.accent = pal::Gold;
    l.top = pal::Purple;
    l.robe = true;
    l.blush = true;
    return l;
}

SpriteSheet Human(const HumanLook& l) {
    return BuildHumanSheet(l);
}

// The drop shadow every character stands on.
SpriteSheet BuildShadow() {
    SpriteSheet s(16, 6, 1);
    Image img(16, 6);
    // Alpha 90 of 255 is about 35 percent, so the ground shows through. No outline is added, since
    // a solid rim would spoil the soft shape.
    FillEllipse(img, 8, 3, 6, 2.5f, pal::Outline.WithAlpha(90));
    // The pivot is the centre of the ellipse, whereas character sheets have theirs on the bottom
    // row of the frame. That puts the middle of the shadow at the feet when both share a position.
    s.SetPivot(8, 3);
    s.AddState("Default", {img}, 1, true);
    return s;
}

} // namespace

// Every sheet is drawn during this call, so each call repeats the whole work. Names must stay
// unique, because WriteCharacters derives the output path from the name alone and a duplicate
// would go to the same path.
std::vector<CastMember> BuildCast() {
    std::vector<CastMember> cast;
    // Takes its arguments by value and moves them on, so the sheet's pictures need not be copied
    // on the way into the list.
    auto add = [&](std::string name, std::string role, SpriteSheet sheet) {
        cast.push_back({std::move(name), std::move(role), std::move(sheet)});
    };
    add("Hero", "the hero (player template, cut-scene Hero)", Human(Hero()));
    add("Chief", "village chief (村長)", Human(Chief()));
    add("Priest", "priest (神父)", Human(Priest()));
    add("Sister", "nun (シスター)", Human(Sister()));
    add("Fighter", "swordsman (剣士)", Human(Fighter()));
    add("Carpenter", "carpenter (大工)", Human(Carpenter()));
    add("FishingMaster", "fishing master (つり名人)", Human(FishingMaster()));
    add("Danna", "the husband, family father (旦那さん)", Human(Danna()));
    add("Okusan", "the wife, family mother (奥さん)", Human(Okusan()));
    add("LadyA", "woman A (女性_A)", Human(LadyA()));
    add("KakurenboSon", "the son who seeks, family boy (かくれんぼ中の息子)",
        Human(Child(pal::HairBlack, Hair::Short, pal::Yellow, pal::Blue, false)));
    add("KakurenboGirl1", "hiding girl 1 (かくれんぼ中の女の子1)",
        Human(Child(pal::HairRed, Hair::TwinTails, pal::Pink, pal::Pink, true)));
    add("KakurenboGirl2", "hiding girl 2 (かくれんぼ中の女の子2)",
        Human(Child(pal::HairBlonde, Hair::Bob, pal::Teal, pal::Teal, true)));
    {
        // The cap is not a parameter of Child, so it is put on afterwards, before Human draws the
        // sheet.
        HumanLook boy = Child(pal::HairBrown, Hair::Spiky, pal::Green, pal::Brown, false);
        boy.hat = Hat::Cap;
        boy.hatColor = pal::Orange;
        add("KakurenboBoy1", "hiding boy 1 (かくれんぼ中の男の子1)", Human(boy));
    }
    {
        HumanLook girl = Child(pal::HairBrown, Hair::Long, pal::Yellow, pal::Yellow, true);
        add("Daughter", "the family's girl up and well (女の子)", Human(girl));
    }
    add("SleepGirl", "the family's girl asleep in bed (寝てる女の子)", BuildSleepGirlSheet());
    add("Yamishounin", "black marketeer (闇商人)", Human(Yamishounin()));
    add("Touzoku", "thief (盗賊)", Human(Touzoku()));
    add("Kanshinin", "the watcher (監視人)", Human(Kanshinin()));
    add("SoldierLeft", "gate guard left, opening soldiers (門番_左)", Human(Soldier(pal::Blue, pal::Red)));
    add("SoldierRight", "gate guard right (門番_右)", Human(Soldier(pal::Red, pal::Yellow)));
    add("OldMan", "grandfather (おじいさん)", Human(OldMan()));
    add("OldWoman", "grandmother (おばあさん)", Human(OldWoman()));
    add("Witch", "witch (魔法使い)", Human(Witch()));
    add("Chicken", "chicken, the witch under her spell (ニワトリ)", BuildChickenSheet());
    add("WhiteCat", "white cat, the chief's house cat (白ネコ, 家ネコ)",
        BuildCatSheet({pal::Cloth, pal::Blue.base, pal::Blue.base, false}));
    add("BlackCat", "black cat (黒ネコ)", BuildCatSheet({pal::Dark, pal::Yellow.hi, pal::Red.base, false}));
    // The empty braces leave the collar transparent, and DrawCat then paints the neck in the fur
    // colour. This is also the only cat with stripes.
    add("BrownCat", "brown tabby cat (茶ネコ)", BuildCatSheet({pal::Orange, pal::Green.hi, {}, true}));
    add("Wolf", "the forest monster (森の魔物)", BuildWolfSheet());
    add("Shadow", "drop shadow under every character (child \"Shadow\")", BuildShadow());
    return cast;
}

void WriteCharacters(AssetOutput& out) {
    // The list returned by BuildCast is a temporary that lives until the loop ends, so the
    // references into it stay valid.
    for (auto& m : BuildCast())
        m.sheet.Write(out, "Sprites/Characters/" + m.name);
}

} // namespace genart
