#include "VillageFixture.h"

#include "engine/services/AdsSdk.h"
#include "engine/services/LocalAdsSdk.h"
#include "game/ads/AdMobManager.h"
#include "game/save/ItemName.h"
#include "game/save/QuestName.h"
#include "game/save/SaveData.h"
#include "support/SavedFile.h"


namespace qh::village_testing {
namespace {

using Q = QuestName;
using I = ItemName;

// After a death the village comes back with the hero in front of the church, facing it, and
// whatever the player had done before still done.
class VillageRevival : public VillageFixture {
protected:
    const std::vector<std::string> kQuests = {Q::オノを手に入れた, Q::木を切った, Q::ミミズを手に入れた};
    const std::vector<std::string> kItems = {I::オノ, I::ミミズ};

    void SetUpProgress() {
        for (auto& item : kItems)
            Progress().AddItem(item);
        Enter(kQuests, {300, 300, 0}, CharacterDirection::DOWN);
    }
    bool VillageStartedAgain(const Village* before) const {
        return V() && V() != before && Hero() && Hero()->IsBehavior() &&
               !TransitionManager::Instance()->IsFade();
    }
    void ExpectRevivedAndNothingLost() {
        Vec3 at = Hero()->Position();
        EXPECT_NEAR(at.x, CharacterPosition::VILLAGE_REVIVAL.x, 0.5f);
        EXPECT_NEAR(at.y, CharacterPosition::VILLAGE_REVIVAL.y, 0.5f);
        EXPECT_EQ(Hero()->Direction(), CharacterDirection::UP);
        EXPECT_FALSE(EventManager::Instance()->IsDuringEvent());
        SaveData saved = qh::testing::ReadSaveFileIn(dataDir);
        for (auto& q : kQuests) {
            EXPECT_TRUE(Progress().HasCompletedQuest(q)) << q;
            EXPECT_TRUE(saved.GameData.HasCompletedQuest(q)) << q;
        }
        for (auto& item : kItems) {
            EXPECT_TRUE(Progress().HasItem(item)) << item;
            EXPECT_TRUE(saved.GameData.HasItem(item)) << item;
        }
    }
};

TEST_F(VillageRevival, WithoutAnAdvertTheVillageComesBackAtTheChurchDoor) {
    SetUpProgress();
    AdMobManager::Instance()->DestroyInterstitial();
    ASSERT_FALSE(AdMobManager::Instance()->IsLoadedInterstitial());
    Handle<Village> before(V());
    V()->DeathProcess();
    EXPECT_TRUE(TransitionManager::Instance()->IsFade()) << "the slow cover starts at once";
    // Three seconds of cover, half a second black, then the village's own start-up.
    ASSERT_TRUE(RunUntil([&] { return VillageStartedAgain(before.Get()); }, 8));
    ExpectRevivedAndNothingLost();
    // The church's door and the priest are straight ahead.
    WalkInto({0, 1}, "Priest", 3);
}

TEST_F(VillageRevival, WithAnAdvertLoadedTheRevivalWaitsForItsClose) {
    SetUpProgress();
    ASSERT_TRUE(RunUntil([] { return AdMobManager::Instance()->IsLoadedInterstitial(); }, 5));
    auto& sdk = static_cast<LocalAdsSdk&>(AdsSdk::Current());
    Handle<Village> before(V());
    V()->DeathProcess();
    Frames(2);
    ASSERT_NE(sdk.FullScreenAd(), nullptr) << "the advert is on screen";
    EXPECT_FALSE(TransitionManager::Instance()->IsFade()) << "nothing moves behind the advert";
    // The headless advert closes itself after a second; the revival follows its close.
    ASSERT_TRUE(RunUntil([&] { return sdk.FullScreenAd() == nullptr; }, 5));
    ASSERT_TRUE(RunUntil([&] { return VillageStartedAgain(before.Get()); }, 8));
    ExpectRevivedAndNothingLost();
}

} // namespace
} // namespace qh::village_testing
