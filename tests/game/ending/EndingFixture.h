#pragma once
// The real game booted headless straight into one of the endings, from a save that has been
// through the whole story, played with the same scripted keys and taps as the title tests.
#include "../title/TitleFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/CameraController.h"
#include "game/actors/Npc.h"
#include "game/events/CharacterPosition.h"
#include "game/save/ItemName.h"
#include "game/save/StringEncryptor.h"

#include <fstream>
#include <sstream>

namespace qh::ending_testing {

class EndingFixture : public title_testing::TitleFixture {
protected:
    explicit EndingFixture(const char* scene, Vec3 handOver, CharacterDirection facing)
        : _scene(scene), _handOver(handOver), _facing(facing) {
        savedGame = [](SaveData& save) { save.SetGameData(StorySoFar()); };
    }

    // The true route's flags (and a few on the way) with what the hero carries at the end.
    static GameData StorySoFar() {
        GameData g;
        for (const char* quest : {QuestName::オープニングを見た, QuestName::チュートリアルを見た,
                                  QuestName::監視人と会った, QuestName::森の魔物の話を村長に話した,
                                  QuestName::剣士にはがねの剣を渡した})
            g.CompleteQuest(quest);
        g.AddItem(ItemName::宿のカギ);
        g.AddItem(ItemName::つりざお);
        g.IncrementGold(120);
        return g;
    }

    std::vector<std::string> BootArguments() const override { return {"--scene", _scene}; }
    bool BootsToTitle() const override { return false; }

    void SetUp() override {
        TitleFixture::SetUp();
        // The hand-over is read when the scene starts, frames from now, as after a scene switch.
        ASSERT_TRUE(RunUntil([] { return PlayerManager::InstanceOrNull() != nullptr; }, 5));
        PlayerManager::Instance()->SetInitialPosition(_handOver);
        PlayerManager::Instance()->SetInitialDirection(_facing);
        ASSERT_TRUE(RunUntil([this] { return Loaded(_scene) && CurrentStage(); }, 10)) << _scene;
    }

    template <class T> static T* StageAs() { return dynamic_cast<T*>(CurrentStage()); }
    static float Alpha(Npc* who) {
        auto* body = who->Body()->gameObject()->GetComponent<SpriteRenderer>();
        return body ? body->alpha() : -1.f;
    }
    static Vec3 CameraAt() { return CameraController::Instance()->Position(); }
    // Runs until `seconds` after the moment `from` of game time.
    void RunTo(double from, double seconds) {
        RunUntil([&] { return Time::time() >= from + seconds; }, seconds + 5);
    }
    bool Started(const std::string& block) const { return Count("block_started", "name", block) > 0; }
    // The progress as the save file on disk holds it.
    GameData SavedOnDisk() const {
        std::ifstream in(SaveData::GetSaveFilePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return SaveData::FromFileText(text.str(), StringEncryptor()).GameData;
    }

private:
    std::string _scene;
    Vec3 _handOver;
    CharacterDirection _facing;
};

} // namespace qh::ending_testing
