/*
 * Plays through the witch's house and checks what each step leaves behind. A test sets quest flags
 * and items, enters the house, waits until the hero can be controlled, walks him to a spot,
 * searches and answers menus, then compares live progress, saved progress, shown objects and
 * traced events with what it expects. The setup has to come before entering, because the stage
 * rebuilds the cauldron, the stove, the chicken and its dialogue variables from the flags at
 * start-up. Timed sequences are sampled into a Timeline while the advance key is tapped, and are
 * checked as gaps between named moments.
 */
#include "HouseFixture.h"

#include "game/events/CharacterPosition.h"
#include "game/events/EventMaskController.h"
#include "game/stage/WitchHouse.h"

#include <algorithm>

namespace qh::house_testing {
namespace {

using Q = QuestName;
using I = ItemName;

// The cauldron menu's options, in the order the dialogue offers them.
enum Ingredient { WATER = 0, KINOKO = 1, WATERMELON = 2, FISH = 3 };
// Indexed by Ingredient, as are GOT and ITEMS below. The three arrays and the enum must keep the
// same order: FISH = 3 has to pick the pond fish in each of them.
const char* const IN_KAMA[] = {Q::キレイな水を釜に入れた, Q::フシギノコを釜に入れた, Q::スイカを釜に入れた,
                               Q::池のヌシを釜に入れた};
const char* const GOT[] = {Q::キレイな水を手に入れた, Q::フシギノコを手に入れた, Q::スイカを手に入れた,
                           Q::池のヌシを手に入れた};
const char* const ITEMS[] = {I::キレイな水, I::フシギノコ, I::スイカ, I::池のヌシ};

constexpr double FRAME = 0.05; // a frame or two of slack on every timing

// Shared steps for the suites below: entering the house, preparing the four ingredients, walking
// to fixed spots and reading dialogue. The parameterised suites derive from it to add their case
// type.
class WitchHouseTest : public HouseFixture {
protected:
    // The tests call this after EnterHouse has succeeded, when the current stage is the witch's
    // house.
    WitchHouse* House() const { return StageAs<WitchHouse>(); }
    bool EnterHouse() {
        return Enter(SceneName::WITCH_HOUSE, CharacterPosition::WITCH_HOUSE_EXIT, CharacterDirection::UP);
    }
    // Null counts as hidden, so a check that something is not shown also passes when the object is
    // absent.
    static bool Shown(GameObject* go) { return go && go->activeSelf(); }
    static bool Shown(Component* c) { return c && c->gameObject()->activeSelf(); }
    // Sets both the "got it" flag and the bag item for each ingredient, as if the hero had
    // collected them. The "in the cauldron" flags stay unset, and no empty bottle is given.
    void HoldAllFour() {
        for (int i = 0; i < 4; ++i) {
            Progress().CompleteQuest(GOT[i]);
            Progress().AddItem(ITEMS[i]);
        }
    }
    // The state after the last ingredient went in: every ingredient is collected and used, so only
    // the bottle the water came in is in the bag.
    void AllFourIn() {
        for (int i = 0; i < 4; ++i) {
            Progress().CompleteQuest(GOT[i]);
            Progress().CompleteQuest(IN_KAMA[i]);
        }
        // The flag for the complete set is included so that the start-up has nothing left to
        // complete when the house is entered.
        Complete({Q::キレイな水を釜に入れた, Q::全ての材料を釜に入れた, Q::空きビンを手に入れた});
        Progress().AddItem(I::空きビン);
    }
    // Up to the object on the room's top side at `x`, from the open middle of the room.
    void GoUpTo(float x) {
        // The first argument picks the axis: false walks along y, true along x. Going to y = -100
        // first keeps the sideways walk in the open middle. The final walk upward leaves the hero
        // facing the top side, ready to search.
        WalkAlong(false, -100);
        WalkAlong(true, x);
        WalkAlong(false, 100);
    }
    // Goes round through the middle, then up to the row of USE_KUSURI_POSITION, and approaches
    // from the right, so the hero ends up facing left towards the chicken. The witch is reached by
    // the same route once she has taken its place.
    void GoToTheChicken() {
        WalkAlong(false, -100);
        WalkAlong(true, -200);
        WalkAlong(false, WitchHouse::USE_KUSURI_POSITION.y);
        WalkAlong(true, -300);
    }
    // Searches what the hero faces and reads until a menu or the end; true if a dialogue ran.
    bool Talk() { return Search() && ReadOn(); }
    // Quest keys in the order they were completed. Flags that a test sets before entering are not
    // expected here: the WaterIn start case sets one flag and still expects an empty list.
    std::vector<std::string> QuestsCompleted() const { return trace->Strings("quest_completed", "key"); }
    // The mask counts as shown only when almost fully opaque, so one that is still fading in or
    // out, or that does not exist, counts as not shown.
    bool MaskShown() const {
        auto* mask = EventMaskController::Find();
        return mask && mask->_canvasGroup && mask->_canvasGroup->alpha > 0.99f;
    }
    // Taps the advance key every 0.2 s while sampling, until `done`.
    bool ReadRecording(Timeline& timeline, const std::function<bool()>& done, double limit) {
        // Starting at the current time makes the first tap due on the first sample.
        double nextTap = Time::time();
        return RunRecording(
            timeline,
            [&] {
                // Checked before tapping, so no further key press is queued once the awaited
                // moment has come.
                if (done())
                    return true;
                // No taps while a menu is open, since Return could pick an option there.
                if (Time::time() >= nextTap && !Menu().IsShow()) {
                    input->Add(R"({"after": 0, "key": "Return"})");
                    // Counted from the actual tap and not from the time it was due, so a slow
                    // frame does not cause a burst of taps.
                    nextTap = Time::time() + 0.2;
                }
                return false;
            },
            limit);
    }
};

// --- start-up -----------------------------------------------------------------------------------

struct StartCase {
    // Becomes part of the test's name through the lambda at the instantiation. GoogleTest needs
    // such names to be unique within the suite and made of letters, digits and underscores.
    const char* name;
    std::vector<const char*> quests;
    char kama; // 'E'mpty, 'W'ater, 'K'usuri
    // What must be visible after entering, except allIn, which is the expected state of the flag
    // for the complete set. burning also means that the normal stove is hidden, and witch that the
    // chicken is hidden.
    bool kinoko, watermelon, fish, burning, witch, allIn;
    bool marksAllIn; // the start-up itself completes "全ての材料を釜に入れた" (not again at a later visit)
};

// GoogleTest finds this overload by the argument's namespace and uses it to print the case by name
// in messages instead of dumping its bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class WitchHouseStart : public WitchHouseTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(WitchHouseStart, RebuildsTheCauldronAndTheChickenFromTheFlags) {
    const StartCase& c = GetParam();
    // Set directly in the progress and before entering, because the start-up reads these flags
    // once to build the room.
    for (const char* q : c.quests)
        Progress().CompleteQuest(q);
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    WitchHouse* h = House();
    // kama holds a single letter, so exactly one of the three cauldrons is expected. With 'W', the
    // water one must be shown and the empty and medicine ones hidden.
    EXPECT_EQ(Shown(h->_emptyKama), c.kama == 'E');
    EXPECT_EQ(Shown(h->_waterKama), c.kama == 'W');
    EXPECT_EQ(Shown(h->_kusuriKama), c.kama == 'K');
    EXPECT_EQ(Shown(h->_kinoko), c.kinoko);
    EXPECT_EQ(Shown(h->_watermelon), c.watermelon);
    EXPECT_EQ(Shown(h->_fish), c.fish);
    EXPECT_EQ(Shown(h->_burningKamado), c.burning);
    EXPECT_EQ(Shown(h->_normalKamado), !c.burning);
    EXPECT_EQ(Shown(h->_witch), c.witch);
    EXPECT_EQ(Shown(h->_chicken), !c.witch);
    // The staging's effects belong to the moment; a revisit does not show them.
    for (GameObject* effect : {h->_fire, h->_kamaAura, h->_chickenAura, h->_chickenSmoke})
        EXPECT_FALSE(Shown(effect)) << effect->name();

    EXPECT_EQ(Progress().HasCompletedQuest(Q::全ての材料を釜に入れた), c.allIn);
    // What the start-up completes itself is saved at once (the other flags were set in memory only).
    EXPECT_EQ(SavedProgress().HasCompletedQuest(Q::全ての材料を釜に入れた), c.marksAllIn) << "saved at once";
    // Compares the whole list, so an extra completion fails too. AllFourInButNotMarked expects one
    // entry, while AllFourInAgain, whose flag is already set, expects none.
    EXPECT_EQ(QuestsCompleted(), c.marksAllIn ? std::vector<std::string>{Q::全ての材料を釜に入れた}
                                              : std::vector<std::string>{});
    // The dialogue's flowchart holds a boolean under each quest's own name. Comparing with the
    // live progress after start-up also covers the flag that the start-up may just have completed.
    for (const char* q :
         {Q::キレイな水を手に入れた, Q::キレイな水を釜に入れた, Q::フシギノコを手に入れた, Q::フシギノコを釜に入れた,
          Q::スイカを手に入れた, Q::スイカを釜に入れた, Q::池のヌシを手に入れた, Q::池のヌシを釜に入れた,
          Q::全ての材料を釜に入れた, Q::マッチを手に入れた, Q::薪に火をつけた, Q::怪しいクスリを手に入れた,
          Q::メモ1を見た, Q::メモ2を見た, Q::メモ3を見た, Q::ニワトリに怪しいクスリを飲ませる,
          Q::ふしぎな水晶を手に入れた, Q::カゼぐすりクエストを受けた, Q::カゼぐすりの材料を聞いた,
          Q::カゼぐすりを手に入れた})
        EXPECT_EQ(h->StageFlowchart->GetBooleanVariable(q), Progress().HasCompletedQuest(q)) << q;
}

// The four ingredient flags plus the one for the complete set, so five entries. Leaving out the
// last one gives the different case AllFourInButNotMarked.
const std::vector<const char*> ALL_IN = {Q::キレイな水を釜に入れた, Q::フシギノコを釜に入れた, Q::スイカを釜に入れた,
                                         Q::池のヌシを釜に入れた, Q::全ての材料を釜に入れた};

// Takes the first list by value, so ALL_IN itself stays unchanged and can be extended again for
// another case.
std::vector<const char*> With(std::vector<const char*> a, std::initializer_list<const char*> more) {
    a.insert(a.end(), more);
    return a;
}

// After the letter the columns are kinoko, watermelon, fish, burning, witch, allIn and marksAllIn.
// In FireLit the ingredient flags are still set, yet the solids are expected hidden, because the
// brew has replaced them. In SolidsBeforeTheWater they show in the empty cauldron.
INSTANTIATE_TEST_SUITE_P(
    States, WitchHouseStart,
    ::testing::Values(
        StartCase{"NewGame", {}, 'E', false, false, false, false, false, false, false},
        StartCase{"WaterIn", {Q::キレイな水を釜に入れた}, 'W', false, false, false, false, false, false, false},
        StartCase{"SolidsBeforeTheWater",
                  {Q::フシギノコを釜に入れた, Q::池のヌシを釜に入れた},
                  'E', true, false, true, false, false, false, false},
        // The fourth went in but the game stopped before the last flag: the start-up completes it.
        StartCase{"AllFourInButNotMarked",
                  {Q::キレイな水を釜に入れた, Q::フシギノコを釜に入れた, Q::スイカを釜に入れた, Q::池のヌシを釜に入れた},
                  'W', true, true, true, false, false, true, true},
        StartCase{"FireLit", With(ALL_IN, {Q::薪に火をつけた}), 'K', false, false, false, true, false, true, false},
        StartCase{"AllFourInAgain", ALL_IN, 'W', true, true, true, false, false, true, false},
        StartCase{"ChickenChanged",
                  With(ALL_IN, {Q::薪に火をつけた, Q::怪しいクスリを手に入れた, Q::ニワトリに怪しいクスリを飲ませる}),
                  'K', false, false, false, true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// "カゼぐすりの材料を持っているか" comes from the flags of the herb and the apple, not from the bag.
struct MaterialCase {
    const char* name;
    std::vector<const char*> quests;
    // Given independently of the flags, so a case can hold one without the other. BothUsedUp has
    // the flags and an empty bag, and still expects true.
    std::vector<const char*> items;
    bool have;
};

void PrintTo(const MaterialCase& c, std::ostream* os) {
    *os << c.name;
}

class WitchHouseMaterial : public WitchHouseTest, public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(WitchHouseMaterial, IsReadFromTheQuestFlags) {
    const MaterialCase& c = GetParam();
    for (const char* q : c.quests)
        Progress().CompleteQuest(q);
    for (const char* i : c.items)
        Progress().AddItem(i);
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    // The stage's own answer and the variable that the dialogue reads must agree, so both are
    // checked.
    EXPECT_EQ(House()->HaveTheKusuriMaterial(), c.have);
    EXPECT_EQ(House()->StageFlowchart->GetBooleanVariable("カゼぐすりの材料を持っているか"), c.have);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, WitchHouseMaterial,
    ::testing::Values(
        MaterialCase{"Neither", {}, {}, false},
        MaterialCase{"HerbOnly", {Q::やくそうを手に入れた}, {I::やくそう}, false},
        MaterialCase{"AppleOnly", {Q::りんごを手に入れた}, {I::りんご}, false},
        MaterialCase{"Both", {Q::やくそうを手に入れた, Q::りんごを手に入れた}, {I::やくそう, I::りんご}, true},
        MaterialCase{"BothUsedUp", {Q::やくそうを手に入れた, Q::りんごを手に入れた, Q::カゼぐすりを手に入れた}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the cauldron -------------------------------------------------------------------------------

struct OrderCase {
    const char* name;
    // Must name each ingredient exactly once: the test expects the brew to be complete at index 3
    // and five quests in total.
    std::vector<Ingredient> order;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class WitchHouseIngredients : public WitchHouseTest, public ::testing::WithParamInterface<OrderCase> {};

// One conversation at the cauldron: the menu comes back after each ingredient until all four are
// in, and whichever goes in last completes "全ての材料を釜に入れた".
TEST_P(WitchHouseIngredients, GoInInAnyOrderAndTheFourthCompletesTheBrew) {
    const OrderCase& c = GetParam();
    HoldAllFour();
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    WitchHouse* h = House();
    // Indexed by Ingredient like the arrays at the top. Water has no object of its own; it shows
    // as the cauldron with water in it.
    GameObject* inside[] = {h->_waterKama, h->_kinoko, h->_watermelon, h->_fish};
    GoUpTo(-96);
    ASSERT_TRUE(Talk());
    for (size_t k = 0; k < c.order.size(); ++k) {
        Ingredient i = c.order[k];
        // ReadOn stops at a menu or at the end of the conversation, so from the second round on
        // this shows that the menu came back by itself.
        ASSERT_TRUE(Menu().IsShow()) << "before ingredient " << k;
        ASSERT_TRUE(Choose(i)) << ITEMS[i];
        ASSERT_TRUE(ReadOn());
        EXPECT_TRUE(Progress().HasCompletedQuest(IN_KAMA[i])) << ITEMS[i];
        EXPECT_FALSE(Progress().HasItem(ITEMS[i])) << ITEMS[i];
        EXPECT_TRUE(Shown(inside[i])) << ITEMS[i];
        // True in the last round only. For WaterLast the flag must still be unset after the
        // mushroom, the watermelon and the fish, and be set after the water.
        EXPECT_EQ(Progress().HasCompletedQuest(Q::全ての材料を釜に入れた), k == 3) << "after " << ITEMS[i];
        // The refused choice must leave the menu open, because the next round goes on from it.
        if (k == 0 && Menu().IsShow())
            EXPECT_FALSE(Choose(i)) << "what is in is not offered again";
    }
    EXPECT_FALSE(Menu().IsShow());
    EXPECT_TRUE(Hero()->IsBehavior());
    EXPECT_TRUE(Shown(h->_waterKama));
    EXPECT_FALSE(Shown(h->_emptyKama));
    // The water's bottle came back; nothing else is left of the ingredients.
    EXPECT_EQ(Progress().ItemData, std::vector<std::string>{I::空きビン});
    auto quests = QuestsCompleted();
    // Four ingredients and the complete set make five. Index 3 is therefore the ingredient that
    // went in last, and index 4 the flag that follows it.
    ASSERT_EQ(quests.size(), 5u);
    EXPECT_EQ(quests.back(), Q::全ての材料を釜に入れた);
    EXPECT_EQ(quests[3], IN_KAMA[c.order.back()]);

    GameData saved = SavedProgress();
    for (const char* q : ALL_IN)
        EXPECT_TRUE(saved.HasCompletedQuest(q)) << q;
    EXPECT_EQ(saved.ItemData, std::vector<std::string>{I::空きビン});
}

// Each ingredient goes in last in one case and first in another, so both the completion and the
// check against offering it again run for all four.
INSTANTIATE_TEST_SUITE_P(
    Orders, WitchHouseIngredients,
    ::testing::Values(OrderCase{"WaterLast", {KINOKO, WATERMELON, FISH, WATER}},
                      OrderCase{"MushroomLast", {WATER, FISH, WATERMELON, KINOKO}},
                      OrderCase{"WatermelonLast", {FISH, WATER, KINOKO, WATERMELON}},
                      OrderCase{"FishLast", {WATERMELON, KINOKO, WATER, FISH}}),
    [](const auto& info) { return std::string(info.param.name); });

// With only the watermelon in the bag, the other three options must be refused. Once it is in, the
// conversation ends without another menu, although the set is incomplete.
TEST_F(WitchHouseTest, TheCauldronTakesOnlyWhatTheHeroCarries) {
    Complete({Q::スイカを手に入れた, Q::メモ2を見た});
    Progress().AddItem(I::スイカ);
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    GoUpTo(-96);
    ASSERT_TRUE(Talk());
    ASSERT_TRUE(Menu().IsShow());
    // A refused choice neither closes the menu nor moves the dialogue on, so the three attempts
    // and the valid choice share one menu.
    for (Ingredient missing : {WATER, KINOKO, FISH})
        EXPECT_FALSE(Choose(missing)) << ITEMS[missing];
    ASSERT_TRUE(Choose(WATERMELON));
    ASSERT_TRUE(ReadOn());
    EXPECT_FALSE(Menu().IsShow()) << "nothing more to put in";
    EXPECT_TRUE(SaidLine("メモに書いてあった材料は、まだそろっていない。"));
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::スイカを釜に入れた));
    EXPECT_FALSE(Progress().HasCompletedQuest(Q::全ての材料を釜に入れた));
    // Empty, because the watermelon was used and no water went in that would have given a bottle
    // back.
    EXPECT_TRUE(Progress().ItemData.empty());
}

// The firewood wants all four ingredients in and the matches.
struct FirewoodCase {
    const char* name;
    bool allIn, matches;
    // The line that tells the player what is still missing; it differs between the two cases.
    const char* says;
};

void PrintTo(const FirewoodCase& c, std::ostream* os) {
    *os << c.name;
}

class WitchHouseFirewood : public WitchHouseTest, public ::testing::WithParamInterface<FirewoodCase> {};

TEST_P(WitchHouseFirewood, IsNotLitBeforeItsTime) {
    const FirewoodCase& c = GetParam();
    if (c.allIn)
        AllFourIn();
    if (c.matches) {
        Complete({Q::マッチを手に入れた});
        Progress().AddItem(I::マッチ);
    }
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    // The firewood is searched at x = -80 and the cauldron at x = -96, only 16 apart, so the
    // stopping point matters.
    GoUpTo(-80);
    ASSERT_TRUE(Talk());
    // The question whether to light the fire appears only when both conditions hold; otherwise
    // there is just the line.
    EXPECT_FALSE(Menu().IsShow());
    EXPECT_TRUE(SaidLine(c.says));
    EXPECT_FALSE(Progress().HasCompletedQuest(Q::薪に火をつけた));
    // The matches are used up by lighting the fire, so a refused attempt must leave them in the
    // bag.
    EXPECT_EQ(Progress().HasItem(I::マッチ), c.matches);
}

INSTANTIATE_TEST_SUITE_P(Cases, WitchHouseFirewood,
                         ::testing::Values(FirewoodCase{"MatchesButIngredientsMissing", false, true,
                                                        "材料をそろえてから、火をつけよう。"},
                                           FirewoodCase{"IngredientsButNoMatches", true, false,
                                                        "火をつける道具があれば、釜を煮こめそうだ。"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- from the fire to the witch -----------------------------------------------------------------

TEST_F(WitchHouseTest, TheFireBrewsTheMedicineAndTheChickenDrinksItAndTurnsIntoTheWitch) {
    // One long run, because each part needs the state the part before it left: the fire makes the
    // medicine, the bottle carries it and the chicken drinks it.
    AllFourIn();
    Complete({Q::マッチを手に入れた, Q::メモ3を見た});
    Progress().AddItem(I::マッチ);
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    WitchHouse* h = House();
    // (All four were marked in before: the start-up completes nothing.)
    const size_t questsAtStart = QuestsCompleted().size();

    // The firewood: the fire takes, the stove burns, the cauldron glows and turns to medicine;
    // the dialogue waits for the brew before its next line.
    GoUpTo(-80);
    ASSERT_TRUE(Talk());
    ASSERT_TRUE(Menu().IsShow());
    ASSERT_TRUE(Choose(0));
    const std::string brewed = "釜がぐつぐつと煮えたって……、あやしい色の薬ができあがった！";
    // Each entry pairs a name with a condition that is sampled during the recording; Between then
    // gives the seconds from one named moment to another.
    Timeline fire;
    fire.Add("fire", [&] { return Shown(h->_fire); });
    fire.Add("fireSound", [&] { return Traced("se", "name", "effect_fire"); });
    fire.Add("burning", [&] { return Shown(h->_burningKamado) && !Shown(h->_normalKamado); });
    fire.Add("aura", [&] { return Shown(h->_kamaAura); });
    fire.Add("scienceSound", [&] { return Traced("se", "name", "effect_science"); });
    // Requires the water and the mushroom to be gone as well, so the moment counts only once the
    // change of cauldron is complete.
    fire.Add("medicine", [&] { return Shown(h->_kusuriKama) && !Shown(h->_waterKama) && !Shown(h->_kinoko); });
    fire.Add("nextLine", [&] { return SaidLine(brewed); });
    ASSERT_TRUE(ReadRecording(fire, [&] { return SaidLine(brewed); }, 15));
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::薪に火をつけた));
    EXPECT_FALSE(Progress().HasItem(I::マッチ));
    EXPECT_NEAR(fire.Between("fire", "fireSound"), 0, FRAME);
    // Measured from the moment the fire is shown, with FRAME as tolerance: 0.45 to 0.55 seconds
    // passes.
    EXPECT_NEAR(fire.Between("fire", "burning"), 0.5, FRAME);
    EXPECT_NEAR(fire.Between("fire", "aura"), 2.0, FRAME);
    EXPECT_NEAR(fire.Between("fire", "scienceSound"), 2.0, FRAME);
    EXPECT_NEAR(fire.Between("fire", "medicine"), 3.5, FRAME);
    // Only a lower bound, since the line depends on the key taps. It may come any time after the
    // medicine, or at most 0.05 seconds before it.
    EXPECT_GE(fire.Between("medicine", "nextLine"), -FRAME) << "no line over the brewing";
    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(Hero()->IsBehavior());

    // The medicine goes into the bottle the water came in.
    WalkAlong(true, -96);
    // The short walk from x = -80 to -96 leaves the hero facing sideways, so he has to turn up
    // towards the cauldron before searching.
    Face(0, 1);
    ASSERT_TRUE(Talk());
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::怪しいクスリを手に入れた));
    EXPECT_TRUE(Progress().HasItem(I::怪しいクスリ));
    EXPECT_FALSE(Progress().HasItem(I::空きビン));

    // The chicken drinks it behind the cover, the hero put beside it facing it.
    GoToTheChicken();
    ASSERT_TRUE(Talk());
    ASSERT_TRUE(Menu().IsShow());
    ASSERT_TRUE(Choose(0));
    // The cover has to be seen first. Waiting at once for "no fade" would succeed before the fade
    // had begun.
    ASSERT_TRUE(RunUntil([] { return TransitionManager::Instance()->IsFade(); }, 1));
    // Counted while the cover is up and compared when it is gone, so a line spoken in between
    // would show.
    size_t linesBefore = Said().size();
    ASSERT_TRUE(RunUntil([] { return !TransitionManager::Instance()->IsFade(); }, 5));
    EXPECT_EQ(Said().size(), linesBefore) << "no line under the cover";
    EXPECT_NEAR(Hero()->Position().x, WitchHouse::USE_KUSURI_POSITION.x, 0.01f);
    EXPECT_NEAR(Hero()->Position().y, WitchHouse::USE_KUSURI_POSITION.y, 0.01f);
    EXPECT_EQ(Hero()->Direction(), CharacterDirection::LEFT);
    EXPECT_TRUE(MaskShown());
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::ニワトリに怪しいクスリを飲ませる));
    EXPECT_FALSE(Progress().HasItem(I::怪しいクスリ));

    // The change, step by step.
    const std::string thanks = "……あれ？ わたし、元にもどってる！";
    // The trace covers the whole test and the brew has already played this sound once, so the
    // chicken's change is recognised by the second one.
    auto sciences = [this] { return TracedCount("se", "name", "effect_science"); };
    Timeline change;
    change.Add("bikkuri", [&] { return Traced("balloon", "owner", "Chicken"); });
    change.Add("hops", [&] { return h->_chicken->JumpCount() > 0; });
    change.Add("cluck", [&] { return Traced("se", "name", "effect_chicken"); });
    change.Add("aura", [&] { return Shown(h->_chickenAura); });
    change.Add("science", [&] { return sciences() == 2; });
    change.Add("smoke", [&] { return Shown(h->_chickenSmoke); });
    change.Add("witch", [&] { return Shown(h->_witch) && !Shown(h->_chicken); });
    change.Add("witchBikkuri", [&] { return Traced("balloon", "owner", "Witch"); });
    change.Add("witchHops", [&] { return h->_witch->JumpCount() > 0; });
    // Both parts are needed: facing right alone could not be told from the witch standing still.
    change.Add("witchTurns", [&] {
        return h->_witch->Direction() == CharacterDirection::RIGHT &&
               h->_witch->GetStatus() == Character::Status::WALK;
    });
    change.Add("thanks", [&] { return SaidLine(thanks); });
    ASSERT_TRUE(ReadRecording(change, [&] { return SaidLine(thanks); }, 30));
    // The timeline records only that hopping began; the totals are read here, after the change is
    // over.
    EXPECT_EQ(h->_chicken->JumpCount(), 3) << "three hops";
    EXPECT_EQ(h->_witch->JumpCount(), 2) << "two hops";
    // All times count from the chicken's balloon, not from the step before. The witch's balloon at
    // 9.0 thus comes 3 seconds after she appears at 6.0.
    const std::pair<const char*, double> steps[] = {
        {"hops", 2.0},  {"cluck", 2.0},        {"aura", 4.5},       {"science", 4.5},     {"smoke", 5.0},
        {"witch", 6.0}, {"witchBikkuri", 9.0}, {"witchHops", 10.75}, {"witchTurns", 12.25},
    };
    for (auto& [step, at] : steps)
        EXPECT_NEAR(change.Between("bikkuri", step), at, FRAME) << step;
    EXPECT_GE(change.Between("witchTurns", "thanks"), -FRAME) << "the witch speaks once the change is over";
    EXPECT_TRUE(Shown(h->_chickenAura)) << "the routine leaves the glow";
    EXPECT_TRUE(Shown(h->_chickenSmoke));

    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(Hero()->IsBehavior());
    EXPECT_TRUE(Progress().HasItem(I::ふしぎな水晶));
    ASSERT_TRUE(RunUntil([this] { return !MaskShown(); }, 2)) << "the bars go once the witch has spoken";

    auto all = QuestsCompleted();
    // Drops whatever was completed before the fire, leaving the four quests of this run in their
    // required order.
    std::vector<std::string> quests(all.begin() + questsAtStart, all.end());
    EXPECT_EQ(quests, (std::vector<std::string>{Q::薪に火をつけた, Q::怪しいクスリを手に入れた,
                                                Q::ニワトリに怪しいクスリを飲ませる, Q::ふしぎな水晶を手に入れた}));
    GameData saved = SavedProgress();
    for (const auto& q : quests)
        EXPECT_TRUE(saved.HasCompletedQuest(q)) << q;
    // Matches, bottle and medicine have all been used by now, so the crystal alone must be in the
    // save.
    EXPECT_EQ(saved.ItemData, std::vector<std::string>{I::ふしぎな水晶});
}

// --- the cold medicine --------------------------------------------------------------------------

struct MedicineCase {
    const char* name;
    // Whether the hero also has the apple. The herb is given in both cases.
    bool material;
};

void PrintTo(const MedicineCase& c, std::ostream* os) {
    *os << c.name;
}

class WitchHouseMedicine : public WitchHouseTest, public ::testing::WithParamInterface<MedicineCase> {};

TEST_P(WitchHouseMedicine, IsBrewedOnlyWithTheHerbAndTheApple) {
    const MedicineCase& c = GetParam();
    // The first flag makes the start-up show the witch in place of the chicken, so the walk to the
    // chicken's spot leads to her.
    Complete(
        {Q::ニワトリに怪しいクスリを飲ませる, Q::ふしぎな水晶を手に入れた, Q::カゼぐすりクエストを受けた, Q::やくそうを手に入れた});
    Progress().AddItem(I::ふしぎな水晶);
    Progress().AddItem(I::やくそう);
    if (c.material) {
        Complete({Q::りんごを手に入れた});
        Progress().AddItem(I::りんご);
    }
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    GoToTheChicken();
    Timeline brew;
    brew.Add("covered", [] { return TransitionManager::Instance()->IsFade(); });
    // Tied to "covered", because there is no fade at the start either and the moment would
    // otherwise be recorded on the first sample.
    brew.Add("uncovered", [&] { return brew.at.count("covered") && !TransitionManager::Instance()->IsFade(); });
    // Search alone, not Talk: Talk would read through the conversation, and the cover could be
    // over before the recording started.
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadRecording(
        brew, [this] { return CurrentStage()->GetState() == Stage::State::IDLE && Hero()->IsBehavior(); }, 30));
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::カゼぐすりの材料を聞いた));
    EXPECT_TRUE(SaidLine("カゼぐすりなら作れるわ。材料は、やくそうとりんご。"));
    EXPECT_EQ(Progress().HasCompletedQuest(Q::カゼぐすりを手に入れた), c.material);
    EXPECT_EQ(Progress().HasItem(I::カゼぐすり), c.material);
    // The herb goes into the medicine when it is brewed and stays in the bag when the apple is
    // missing.
    EXPECT_EQ(Progress().HasItem(I::やくそう), !c.material);
    // Holds in both cases: the apple was either used for the medicine or never in the bag.
    EXPECT_FALSE(Progress().HasItem(I::りんご));
    // The cover must last 3.0 seconds in all, give or take 0.1. Without the apple it must not
    // appear at all.
    if (c.material)
        EXPECT_NEAR(brew.Between("covered", "uncovered"), 0.75 + 1.5 + 0.75, 0.1);
    else
        EXPECT_FALSE(brew.at.count("covered"));
    EXPECT_EQ(SavedProgress().HasCompletedQuest(Q::カゼぐすりを手に入れた), c.material);
}

INSTANTIATE_TEST_SUITE_P(Cases, WitchHouseMedicine,
                         ::testing::Values(MedicineCase{"HerbAndApple", true}, MedicineCase{"HerbOnly", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- memos and the rest of the room -------------------------------------------------------------

struct ReadCase {
    const char* name;
    // Where to stop along the top side; GoUpTo then faces the thing from below.
    float x;
    const char* completes; // or null
    const char* line;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class WitchHouseReading : public WitchHouseTest, public ::testing::WithParamInterface<ReadCase> {};

// Enters with no flags set, so the memos and the furniture must be readable from the very start of
// a game.
TEST_P(WitchHouseReading, IsFoundAtItsPlaceOnTheTopWall) {
    const ReadCase& c = GetParam();
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    GoUpTo(c.x);
    ASSERT_TRUE(Talk()) << c.name;
    EXPECT_TRUE(SaidLine(c.line)) << c.name;
    if (c.completes) {
        EXPECT_TRUE(Progress().HasCompletedQuest(c.completes));
        EXPECT_TRUE(SavedProgress().HasCompletedQuest(c.completes));
    }
    // Reading a memo completes just its own quest, and reading furniture completes none.
    EXPECT_EQ(QuestsCompleted().size(), c.completes ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Things, WitchHouseReading,
    ::testing::Values(
        ReadCase{"Memo1", -208, Q::メモ1を見た, "「変身の魔法、失敗。まさかこんな姿になるなんて……。」"},
        ReadCase{"Memo2", -128, Q::メモ2を見た,
                 "「元にもどる薬の材料は四つ。村の井戸のキレイな水、森のフシギノコ、畑のスイカ、森の池のヌシ。」"},
        ReadCase{"Memo3", -48, Q::メモ3を見た, "「できた薬を、わたしに飲ませて。」"},
        ReadCase{"Diary", 0, nullptr, "日記はそこで終わっている……。"},
        ReadCase{"Bookshelf", -270, nullptr, "本棚には、むずかしそうな魔法の本がならんでいる。"},
        ReadCase{"PotionShelf", -160, nullptr, "色とりどりのビンがならんでいる。どれも、あやしい色をしている……。"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qh::house_testing

namespace qh::house_testing {
namespace {

// The bottle the water came in goes back to the village empty: the well, which reads the
// village's flags, gives no second water for it.
TEST_F(WitchHouseTest, TheBottleBackFromTheCauldronDrawsNoSecondWaterAtTheWell) {
    // This flag and the collected water's flag are both set, as they would be for a hero who has
    // already filled the bottle at the well.
    Complete({Q::空きビンを手に入れた});
    HoldAllFour();
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    GoUpTo(-96);
    ASSERT_TRUE(Talk());
    ASSERT_TRUE(Choose(WATER));
    ASSERT_TRUE(ReadOn());
    // Option 4 follows the four ingredients, FISH being 3. It ends the conversation while the
    // other three are still in the bag.
    ASSERT_TRUE(Choose(4)) << "やめておく";
    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(Progress().HasItem(I::空きビン));
    EXPECT_FALSE(Progress().HasItem(I::キレイな水));

    // In the village, below the well in the market, facing it.
    ASSERT_TRUE(Enter(SceneName::VILLAGE, {552, 200, 0}, CharacterDirection::UP));
    ASSERT_TRUE(WaitControllable());
    WalkAlong(false, 260);
    ASSERT_TRUE(Talk());
    // Makes sure that the hero really searched the well, as the checks on the bag would also pass
    // if he had missed it.
    EXPECT_EQ(BlocksStarted().back(), "井戸");
    EXPECT_TRUE(SaidLine("深い井戸だ。冷たくてキレイな水がわいている。"));
    // Holding an empty bottle is not enough: no water is given, and the next check shows that the
    // bottle is not taken either.
    EXPECT_FALSE(Progress().HasItem(I::キレイな水));
    EXPECT_TRUE(Progress().HasItem(I::空きビン));
}

} // namespace
} // namespace qh::house_testing
