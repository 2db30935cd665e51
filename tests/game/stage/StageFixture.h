/*
 * Gives stage tests their common start: it tells SceneFixture which scene to boot, registers the
 * test places so that the name can be found, and puts the hero at the origin. The helpers look up
 * the stage and the dialogue windows afresh on each call, so they follow a scene change instead of
 * holding an old pointer.
 */
#pragma once
// The real game booted headless straight into a test place, with a fresh data folder.
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/ScriptedInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "game/actors/Player.h"
#include "game/core/PlayerManager.h"
#include "game/core/TransitionManager.h"
#include "game/events/EventManager.h"
#include "game/events/MenuDialogExtension.h"
#include "game/events/SayDialogExtension.h"
#include "game/events/SearchEvent.h"
#include "game/events/TalkManager.h"
#include "game/save/SaveDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/TestPlaceScenes.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace qh::stage_testing {

class StageFixture : public qh::testing::SceneFixture {
protected:
    std::string StartScene() const override { return "TestPlaceA"; }
    void RegisterScenes(SceneManager& scenes) override { RegisterTestPlaceScenes(scenes); }
    // Virtual, so a derived fixture can start the hero elsewhere without touching the boot.
    Vec3 StartPosition() const override { return {0, 0, 0}; }

    Stage* CurrentStage() const { return SceneManager::Current()->FindObjectOfType<Stage>(); }
    // Dereferenced without a check, as is the menu below: call them once the scene is up and its
    // TalkManager exists.
    SayDialogExtension& Say() { return *TalkManager::Instance()->TalkSayDialog(); }
    MenuDialogExtension& Menu() { return *TalkManager::Instance()->TalkMenuDialog(); }
};

} // namespace qh::stage_testing
