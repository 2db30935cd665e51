#pragma once
// The real game booted headless to the title, then taken into the cave the way the village's cave
// mouth takes the hero in. The hero is steered with the stick onto the real map's switches; every
// step and every exit goes through the physics of the real scene.
#include "../houses/HouseFixture.h"

#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/events/CharacterPosition.h"
#include "game/stage/Cave.h"
#include "game/stage/CaveFloorSwitch.h"
#include "game/stage/CaveFloorSwitchController.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qh::cave_testing {

using house_testing::HouseFixture;
using Color_ = CaveFloorSwitch::SwitchColor;

// The five switches of the map, in the order the answer is checked, with their targets.
struct SwitchCase {
    const char* name;
    Color_ target;
};
inline const std::vector<SwitchCase>& MapSwitches() {
    static const std::vector<SwitchCase> all = {{"UpperLeftSwitch", Color_::RED},
                                                {"UpperRightSwitch", Color_::GREEN},
                                                {"CenterSwitch", Color_::YELLOW},
                                                {"LowerLeftSwitch", Color_::NONE},
                                                {"LowerRightSwitch", Color_::RED}};
    return all;
}
// Steps from white to `c`.
inline int StepsTo(Color_ c) {
    return (int)c;
}

class CaveFixture : public HouseFixture {
protected:
    // A column of the hall that touches no switch, from the mouth to the inner passage.
    static constexpr float LANE_X = -34;
    // A row of the hall that touches no switch, below the upper two.
    static constexpr float FREE_ROW_Y = -8;
    // Standing this far below a switch's centre, the hero's feet are off it.
    static constexpr float OFF_BELOW = 24;

    void SetUp() override {
        HouseFixture::SetUp();
        if (!engine().scenes().HasBuilder(SceneName::CAVE))
            RegisterCaveScene(engine().scenes());
    }

    // Into the cave from the village's mouth, with these quests complete.
    void EnterCave(std::initializer_list<const char*> quests = {}) {
        Complete(quests);
        ASSERT_TRUE(Enter(SceneName::CAVE, CharacterPosition::CAVE_EXIT, CharacterDirection::UP));
        ASSERT_TRUE(WaitControllable());
    }

    Cave* C() const { return StageAs<Cave>(); }
    CaveFloorSwitchController* Puzzle() const { return C() ? C()->Puzzle() : nullptr; }
    CaveFloorSwitch* Switch(const std::string& name) const {
        GameObject* go = Object(name);
        return go ? go->GetComponent<CaveFloorSwitch>() : nullptr;
    }
    Vec3 Where(const std::string& name) const { return Object(name)->transform().position(); }
    Color Tint(const std::string& name) const { return Object(name)->GetComponent<SpriteRenderer>()->color; }
    bool ShowsPressed(const std::string& name) const {
        const Sprite& shown = Object(name)->GetComponent<SpriteRenderer>()->sprite;
        const Sprite& pressed = Puzzle()->GetPressedImage();
        return shown.texture == pressed.texture && shown.rect.x == pressed.rect.x &&
               shown.rect.y == pressed.rect.y;
    }
    bool ShowsNotPressed(const std::string& name) const {
        const Sprite& shown = Object(name)->GetComponent<SpriteRenderer>()->sprite;
        return shown.texture == Puzzle()->GetNotPressedImage().texture;
    }
    size_t SwitchSounds() const {
        auto s = Sounds();
        return (size_t)std::count(s.begin(), s.end(), std::string("system_switch"));
    }
    bool BlockShown() const { return C()->_block && C()->_block->activeSelf(); }

    // --- walking the hall -------------------------------------------------------------------
    // To (x, y) by the free lane: across to it, along it, across to x. Only start from a place
    // off every switch's row (the mouth, or below a switch).
    void GoTo(float x, float y) {
        WalkAlong(true, LANE_X);
        WalkAlong(false, y);
        WalkAlong(true, x);
    }
    // The same by the row between the upper and the middle switches: up to places in the upper
    // part of the hall that no lane leads to.
    void GoAbove(float x, float y) {
        GoTo(x, FREE_ROW_Y);
        WalkAlong(false, y);
    }
    // Walks up onto the switch and back down off it, `times` times.
    void StepOn(const std::string& name, int times) {
        Vec3 at = Where(name);
        GoTo(at.x, at.y - OFF_BELOW);
        for (int i = 0; i < times; ++i) {
            WalkAlong(false, at.y);
            WalkAlong(false, at.y - OFF_BELOW);
        }
    }
    // From below the switch, up until its step has been heard, and no further: the hero's feet
    // have just come onto it (walking on, the zone he reaches ahead with would leave it again
    // and, like any body leaving, lift it).
    bool StepUpOnto(const std::string& name) {
        size_t before = SwitchSounds();
        Stick(0, 1);
        bool stepped = RunUntil([&] { return SwitchSounds() > before; }, 1);
        Stick(0, 0);
        Frames(2);
        return stepped;
    }
    // Every switch but `except` stepped to its target, in map order.
    void StepAllToTargetBut(const std::string& except = "") {
        for (auto& s : MapSwitches())
            if (except != s.name)
                StepOn(s.name, StepsTo(s.target));
    }
    // Taps through the lines until the hero is free again.
    void ReadThrough() { ASSERT_TRUE(ReadOn()); }

    // Out through the mouth into the village, and back in through the village's cave mouth.
    void LeaveAndComeBack() {
        GoTo(CharacterPosition::CAVE_EXIT.x, CharacterPosition::CAVE_EXIT.y);
        Stick(0, -1);
        ASSERT_TRUE(RunUntil([] { return SceneManager::Current()->IsLoaded(SceneName::VILLAGE); }, 5));
        Stick(0, 0);
        ASSERT_TRUE(WaitControllable());
        EXPECT_NEAR(Hero()->Position().x, CharacterPosition::CAVE_ENTRANCE.x, 0.5f);
        EXPECT_NEAR(Hero()->Position().y, CharacterPosition::CAVE_ENTRANCE.y, 0.5f);
        EXPECT_EQ(Hero()->Direction(), CharacterDirection::DOWN);
        Stick(0, 1);
        ASSERT_TRUE(RunUntil([] { return SceneManager::Current()->IsLoaded(SceneName::CAVE); }, 5));
        Stick(0, 0);
        ASSERT_TRUE(RunUntil([this] { return C() != nullptr; }, 5));
        ASSERT_TRUE(WaitControllable());
        EXPECT_NEAR(Hero()->Position().x, CharacterPosition::CAVE_EXIT.x, 0.5f);
        EXPECT_NEAR(Hero()->Position().y, CharacterPosition::CAVE_EXIT.y, 0.5f);
        EXPECT_EQ(Hero()->Direction(), CharacterDirection::UP);
    }
};

} // namespace qh::cave_testing
