#pragma once
// The real game booted headless to the title, then taken into a house the way the village takes
// the hero in: PlayerManager's hand-over position and facing, and a covered scene switch. The hero
// is then steered with the stick and the search key, as a player would.
#include "app/ScriptedInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/actors/Npc.h"
#include "game/actors/Player.h"
#include "game/core/PlayerManager.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"
#include "game/events/EventManager.h"
#include "game/events/MenuDialogExtension.h"
#include "game/events/SayDialogExtension.h"
#include "game/events/SearchEvent.h"
#include "game/events/TalkManager.h"
#include "game/input/ButtonPresser.h"
#include "game/save/ItemName.h"
#include "game/save/QuestName.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/Village.h"
#include "game/ui/UIManager.h"
#include "support/GameFixture.h"
#include "support/SavedFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace qh::house_testing {

class HouseFixture : public qh::testing::GameFixture {
protected:
    // Keys go down at the start of a frame, where the game reads them.
    std::unique_ptr<ScriptedInput> input;

    void SetUp() override {
        Input::Reset();
        GameFixture::SetUp();
        input = std::make_unique<ScriptedInput>();
        input->Attach(engine());
        // The houses open onto the village and back.
        if (!engine().scenes().HasBuilder(SceneName::VILLAGE))
            RegisterVillageScene(engine().scenes());
        ASSERT_TRUE(RunUntil(
            [] {
                auto* t = TransitionManager::InstanceOrNull();
                return SceneManager::Current()->IsLoaded(SceneName::TITLE) && t && !t->IsFade();
            },
            20))
            << "the title never showed";
    }
    void TearDown() override {
        input.reset();
        GameFixture::TearDown();
        Input::Reset();
    }

    // --- getting there ----------------------------------------------------------------------
    GameData& Progress() { return SaveDataManager::Instance()->GameData(); }
    void Complete(std::initializer_list<const char*> quests) {
        for (const char* q : quests)
            Progress().CompleteQuest(q);
    }

    // Switches to `scene` with the hero handed over at `pos` facing `dir`; true once the scene's
    // script has started.
    bool Enter(const std::string& scene, Vec3 pos, CharacterDirection dir) {
        auto* players = PlayerManager::Instance();
        players->SetInitialPosition(pos);
        players->SetInitialDirection(dir);
        TransitionManager::Instance()->FadeInTransition(scene);
        return RunUntil([&] { return SceneManager::Current()->IsLoaded(scene) && CurrentStage(); }, 10);
    }
    // The screen uncovered and the hero under the player's control.
    bool WaitControllable(double limit = 10) {
        return RunUntil(
            [this] { return Hero() && Hero()->IsBehavior() && !TransitionManager::Instance()->IsFade(); },
            limit);
    }

    Player* Hero() const {
        auto* p = PlayerManager::InstanceOrNull();
        return p ? p->Player() : nullptr;
    }
    Stage* CurrentStage() const { return SceneManager::Current()->FindObjectOfType<Stage>(); }
    template <class T> T* StageAs() const { return dynamic_cast<T*>(CurrentStage()); }
    GameObject* Object(const std::string& path) const {
        auto found = ButtonPresser::FindAll(path);
        return found.empty() ? nullptr : found.front();
    }

    // --- steering ---------------------------------------------------------------------------
    void Stick(float x, float y) {
        Input::SetAxis("PadX", x);
        Input::SetAxis("PadY", y);
    }
    // Walks along one axis towards `target` until there (within 2 units) or stopped by a wall.
    void WalkAlong(bool alongX, float target) {
        float stuckAt = NAN;
        int stuck = 0;
        for (int frame = 0; frame < 600 && Hero(); ++frame) {
            Vec3 p = Hero()->Position();
            float d = target - (alongX ? p.x : p.y);
            if (std::fabs(d) <= 2.f)
                break;
            float s = d > 0 ? 1.f : -1.f;
            alongX ? Stick(s, 0) : Stick(0, s);
            Frames(1);
            if (!Hero())
                break;
            float now = alongX ? Hero()->Position().x : Hero()->Position().y;
            stuck = now == stuckAt ? stuck + 1 : 0;
            stuckAt = now;
            if (stuck > 5)
                break;
        }
        Stick(0, 0);
        Frames(2);
    }
    // First up or down, then sideways.
    void WalkTo(float x, float y) {
        WalkAlong(false, y);
        WalkAlong(true, x);
    }
    // A touch of the stick: the hero turns that way (and takes at most a step).
    void Face(float x, float y) {
        Stick(x, y);
        Frames(1);
        Stick(0, 0);
        Frames(3);
    }

    // --- talking ------------------------------------------------------------------------------
    void PressKey(const std::string& key) {
        input->Add(R"({"after": 0, "key": ")" + key + R"("})");
        Frames(2);
    }
    // The search key (the HUD's search button); true when it started a dialogue.
    bool Search() {
        PressKey("Return");
        return RunUntil([this] { return CurrentStage()->GetState() == Stage::State::TALK; }, 1);
    }
    MenuDialogExtension& Menu() { return *TalkManager::Instance()->TalkMenuDialog(); }
    // Taps through the lines until a menu shows or the conversation is over and the hero free.
    bool ReadOn(double limit = 30) {
        double until = Time::time() + limit;
        while (Time::time() < until) {
            if (Menu().IsShow())
                return true;
            if (CurrentStage()->GetState() == Stage::State::IDLE && Hero() && Hero()->IsBehavior())
                return true;
            PressKey("Return");
            Seconds(0.2);
        }
        return false;
    }
    // Taps through the lines until `cond` holds.
    bool ReadUntil(const std::function<bool()>& cond, double limit = 30) {
        double until = Time::time() + limit;
        while (!cond()) {
            if (Time::time() > until)
                return false;
            PressKey("Return");
            Seconds(0.2);
        }
        return true;
    }
    // Picks option `index` (from 0) of the menu on screen by tapping its button.
    bool Choose(size_t index) {
        if (!Menu().IsShow() || index >= Menu().OptionButtons().size())
            return false;
        bool pressed = ButtonPresser::Press(Menu().OptionButtons()[index]->gameObject()->name()) ==
                       ButtonPresser::Result::Pressed;
        Frames(2);
        return pressed;
    }
    std::vector<std::string> Said() const { return trace->Strings("say", "text"); }
    bool SaidLine(const std::string& text) const {
        for (auto& s : Said())
            if (s == text)
                return true;
        return false;
    }
    std::vector<std::string> BlocksStarted() const { return trace->Strings("block_started", "name"); }
    // Sounds played, in order.
    std::vector<std::string> Sounds() const { return trace->Strings("se", "name"); }
    size_t BannerRequests() const {
        size_t n = 0;
        for (auto& e : trace->Named("ad"))
            if (e.value("format", std::string()) == "banner" && e.value("name", std::string()) == "load")
                ++n;
        return n;
    }
    static Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

    // --- what reached the disk ----------------------------------------------------------------
    // The progress as the save file holds it now (decrypted from the data folder).
    // Empty while nothing has been saved yet.
    GameData SavedProgress() const {
        std::string text = qh::testing::FileText(dataDir + "/SaveData");
        if (text.empty())
            return {};
        return SaveData::FromFileText(text, StringEncryptor()).GameData;
    }

    // --- timed sequences ----------------------------------------------------------------------
    // The game time at which each named observation first held, watched frame by frame.
    struct Timeline {
        std::vector<std::pair<std::string, std::function<bool()>>> marks;
        std::map<std::string, double> at;
        void Add(const std::string& name, std::function<bool()> holds) { marks.emplace_back(name, std::move(holds)); }
        void Sample() {
            for (auto& [name, holds] : marks)
                if (!at.count(name) && holds())
                    at[name] = Time::time();
        }
        // Seconds from `from` to `to`; NAN when either was never seen.
        double Between(const std::string& from, const std::string& to) const {
            auto a = at.find(from), b = at.find(to);
            return a == at.end() || b == at.end() ? NAN : b->second - a->second;
        }
    };
    // Steps frames, sampling `timeline`, until `done` holds; false after `limit` seconds.
    bool RunRecording(Timeline& timeline, const std::function<bool()>& done, double limit) {
        double until = Time::time() + limit;
        timeline.Sample();
        while (!done()) {
            if (Time::time() > until)
                return false;
            Frames(1);
            timeline.Sample();
        }
        return true;
    }
    // How many trace events `name` had `value` in their field `field`.
    size_t TracedCount(const std::string& name, const std::string& field, const std::string& value) const {
        size_t n = 0;
        for (auto& e : trace->Named(name))
            n += e.value(field, std::string()) == value;
        return n;
    }
    bool Traced(const std::string& name, const std::string& field, const std::string& value) const {
        return TracedCount(name, field, value) > 0;
    }
    // The game time of the first such event; NAN when there was none.
    double TracedAt(const std::string& name, const std::string& field, const std::string& value) const {
        for (auto& e : trace->Named(name))
            if (e.value(field, std::string()) == value)
                return e.value("t", NAN);
        return NAN;
    }
};

} // namespace qh::house_testing
