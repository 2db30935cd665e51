/*
 * Walks a hero by stick against two kinds of trigger zone: one he must face before it can be
 * searched, and one that reacts as soon as he reaches it. Each fixture builds its zone in SetUp
 * and hooks a listener that records the reactions, while the tests make the hero themselves so
 * that his start, his facing and the zone's state can vary. After stepping physics, they read the
 * claimed zone from EventManager and the balloon from the hero. The hero must therefore exist
 * before BalloonShown or a reaching reaction is used.
 */
#include "PlayFixture.h"

#include "engine/core/Trace.h"
#include "engine/render/Animator.h"
#include "game/actors/CharacterBuilder.h"
#include "game/actors/Npc.h"
#include "game/actors/RoopEmotions.h"
#include "game/events/ReachingEvent.h"
#include "game/events/SearchEvent.h"

#include <vector>

namespace qh::play_testing {
namespace {

using Dir = CharacterDirection;

// A villager standing in its talk zone above the hero's start, and the hero below it.
class SearchZoneTest : public PlayFixture {
protected:
    SearchEvent* zone = nullptr;
    Npc* villager = nullptr;
    // Runs of the villager zone's event; it stays 0 when a search starts with no zone claimed or
    // with another one.
    int reactions = 0;

    void SetUp() override {
        GameObject* z = MakeZone("Villager", {0, 40}, {28, 28});
        zone = z->AddComponent<SearchEvent>();
        zone->EmotionType = RoopEmotions::Type::Talk;
        zone->Event().AddListener([this] { ++reactions; });
        villager = CharacterBuilder::Create<Npc>(*scene, "Figure", "Daughter", {0, 32, 0}, z);
        auto* body = villager->gameObject()->AddComponent<BoxCollider2D>();
        body->size = {12, 8};
        // Half the height as offset puts the body's lower edge level with the villager's own
        // position, so a hero coming from below is stopped there.
        body->offset = {0, 4};
    }
    EventManager& events() { return *EventManager::Instance(); }
    bool BalloonShown() { return hero->IsShowingEmotion(); }
    // Walks up until the villager's body stops the hero.
    void WalkUpToTheVillager() {
        Stick(0, 1);
        Steps(20);
        // The stick is released before the caller looks, so the checks see a standing hero who
        // keeps the facing of his last push.
        Stick(0, 0);
        Steps(2);
    }
};

TEST_F(SearchZoneTest, FacingTheVillagerOffersTheTalkAndTheSearchRunsIt) {
    MakeHero({0, 0, 0});
    WalkUpToTheVillager();
    EXPECT_LT(hero->Position().y, 25.f) << "the villager's body stops the hero";
    EXPECT_EQ(events().NearSearchEvent(), zone);
    EXPECT_TRUE(BalloonShown());
    EXPECT_EQ(hero->RoopEmotions()->CurrentShowObject(),
              hero->RoopEmotions()->Balloon(RoopEmotions::Type::Talk));
    // The position offered is the zone's centre, y 40, and not the villager's, who stands at y 32.
    Vec3 centre = events().NearSearchEventPosition();
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 40, 1e-3);
    events().SearchEventBegin();
    EXPECT_EQ(reactions, 1);
}

TEST_F(SearchZoneTest, FacingAwayOffersNothingUntilTheHeroTurns) {
    // Backed up to the villager: right below its body, looking down.
    MakeHero({0, 22, 0}, Dir::DOWN);
    // A single step of stick sets the facing with hardly any movement, so the hero stays close
    // under the body.
    Stick(0, -1);
    Steps(1);
    Stick(0, 0);
    Steps(3);
    EXPECT_EQ(hero->Direction(), Dir::DOWN);
    EXPECT_EQ(events().NearSearchEvent(), nullptr);
    EXPECT_FALSE(BalloonShown());
    events().SearchEventBegin();
    EXPECT_EQ(reactions, 0);

    // Only the facing changes from the first half: the hero is at nearly the same spot, so the
    // claim that follows comes from the turn and not from walking in.
    Stick(0, 1);
    Steps(1);
    Stick(0, 0);
    Steps(3);
    EXPECT_EQ(hero->Direction(), Dir::UP);
    EXPECT_EQ(events().NearSearchEvent(), zone);
    EXPECT_TRUE(BalloonShown());
}

TEST_F(SearchZoneTest, TurningAwayClearsTheNearbyZoneAndHidesTheBalloon) {
    MakeHero({0, 0, 0});
    WalkUpToTheVillager();
    ASSERT_EQ(events().NearSearchEvent(), zone);
    // One step down turns the hero without walking him far off, so this is about losing the zone
    // by facing away; leaving it is covered by the event test below.
    Stick(0, -1);
    Steps(1);
    Stick(0, 0);
    Steps(10);
    EXPECT_EQ(hero->Direction(), Dir::DOWN);
    EXPECT_EQ(events().NearSearchEvent(), nullptr);
    // With no zone claimed the position reads as a default Vec3, so callers have to check
    // NearSearchEvent to tell that from a zone at the origin.
    EXPECT_EQ(events().NearSearchEventPosition(), Vec3{});
    EXPECT_FALSE(BalloonShown());
}

TEST_F(SearchZoneTest, AnInactiveZoneIgnoresTheHero) {
    // Switched off before the hero exists, so that his whole way in happens while the zone is
    // inactive.
    zone->Inactive();
    MakeHero({0, 0, 0});
    WalkUpToTheVillager();
    EXPECT_EQ(events().NearSearchEvent(), nullptr);
    EXPECT_FALSE(BalloonShown());
    // The hero does not move from here on, so no new entry can occur; a zone that claimed him on
    // entry alone would stay unclaimed.
    zone->Active();
    Steps(2);
    EXPECT_EQ(events().NearSearchEvent(), zone) << "the stay step claims it once active again";
    EXPECT_TRUE(BalloonShown());
}

TEST_F(SearchZoneTest, DuringAnEventTheBalloonStaysAwayButLeavingStillClears) {
    MakeHero({0, 0, 0});
    WalkUpToTheVillager();
    ASSERT_EQ(events().NearSearchEvent(), zone);
    // The flag goes up before the balloon is hidden, and the hero keeps facing the villager, so
    // the ten frames give the zone every chance to show it again.
    events().SetIsDuringEvent(true);
    hero->RoopEmotions()->Hide();
    Frames(10);
    EXPECT_FALSE(BalloonShown()) << "no balloon while the event runs";
    // A script walks the hero away while the dialogue runs.
    hero->ChangePosition({0, -40, 0});
    // Leaving has to clear the zone even while the event flag is set, or the hero would still hold
    // a claim on a villager he is no longer near.
    Steps(2);
    EXPECT_EQ(events().NearSearchEvent(), nullptr);
}

TEST_F(SearchZoneTest, VillagerTurnsToTheHeroOnlyWhenTheZoneCarriesOne) {
    MakeHero({0, 0, 0});
    WalkUpToTheVillager();
    // The hero stands below, so turning towards him means the downward animation.
    events().ChangeNPCDirectionToPlayer();
    EXPECT_TRUE(villager->SimpleAnimation()->IsPlaying("WalkDown"));

    GameObject* sign = MakeZone("Sign", {60, 0}, {10, 10});
    auto* plain = sign->AddComponent<SearchEvent>();
    // Claimed by hand, as the hero is nowhere near the sign. This zone has no Npc under it, unlike
    // the villager's.
    events().SetSearchEvent(plain);
    events().ChangeNPCDirectionToPlayer(); // nothing to turn
    // From here no zone is claimed, and each of the three calls that follow must cope with that. A
    // search that still reached the villager's zone would show up in reactions.
    events().ClearSearchEvent();
    events().ChangeNPCDirectionToPlayer();
    events().InactiveNearEvent();
    events().SearchEventBegin();
    EXPECT_EQ(reactions, 0);
}

TEST_F(SearchZoneTest, SearchZoneEntriesAndExitsAreTraced) {
    std::vector<std::string> changes;
    // The listener holds a reference to the local list, so it has to be removed before the test
    // returns.
    int id = Trace::AddListener([&changes](const Trace::Fields& f) {
        if (f["event"] == "search_zone")
            changes.push_back(f["change"].get<std::string>() + ":" + f["name"].get<std::string>());
    });
    MakeHero({0, 0, 0});
    WalkUpToTheVillager();
    Stick(0, -1);
    Steps(8);
    Trace::RemoveListener(id);
    // The exact list also shows that the many steps spent inside add no further entries: one
    // change in, one change out.
    EXPECT_EQ(changes, (std::vector<std::string>{"entered:Villager", "left:Villager"}));
}

class ReachingZoneTest : public PlayFixture {
protected:
    ReachingEvent* zone = nullptr;
    // One entry for each reaction, holding whether the hero was active at that moment, so the size
    // counts the reactions as well.
    std::vector<bool> heroActiveWhenReached;

    void SetUp() override {
        GameObject* z = MakeZone("Flowers", {60, 0}, {20, 20});
        zone = z->AddComponent<ReachingEvent>();
        zone->events().AddListener([this] { heroActiveWhenReached.push_back(hero->IsBehavior()); });
    }
};

TEST_F(ReachingZoneTest, TheHeroFiresItInactiveEveryTimeAnNpcNever) {
    MakeHero({0, 0, 0}, Dir::RIGHT, false);
    Npc* npc = CharacterBuilder::Create<Npc>(*scene, "Walker", "Daughter", {60, -40, 0});
    auto* rb = npc->gameObject()->AddComponent<Rigidbody2D>();
    npc->gameObject()->AddComponent<BoxCollider2D>()->size = {10, 8};
    rb->SetVelocity({0, 100});
    Steps(40);
    // The zone is 20 high around y 0. Going from y -40 to above 30 takes the villager right across
    // it, so the empty list is not due to his stopping short.
    EXPECT_GT(npc->Position().y, 30.f) << "the villager walked through";
    EXPECT_TRUE(heroActiveWhenReached.empty());

    hero->Active();
    Stick(1, 0);
    Steps(30);
    ASSERT_EQ(heroActiveWhenReached.size(), 1u);
    EXPECT_FALSE(heroActiveWhenReached[0]) << "made inactive before the reaction";
    // The reaction leaves the hero inactive, and nothing in these steps wakes him; that is why the
    // test calls Active before each new walk.
    EXPECT_FALSE(hero->IsBehavior());

    // Out and in again: it reacts again.
    hero->ChangePosition({0, 0, 0});
    // Two steps outside let the zone notice that he left before he comes in again.
    Steps(2);
    // The stick has been held right since the first walk, so making him active is enough to set
    // him walking again.
    hero->Active();
    Steps(30);
    EXPECT_EQ(heroActiveWhenReached.size(), 2u);

    // The third walk is the same as the second except for the inactive zone, so the count has to
    // stay at 2.
    zone->Inactive();
    hero->ChangePosition({0, 0, 0});
    Steps(2);
    hero->Active();
    Steps(30);
    EXPECT_EQ(heroActiveWhenReached.size(), 2u);
}

} // namespace
} // namespace qh::play_testing
