#pragma once
// The game booted headless straight into the village (a data folder of its own), run until the
// hero stands there in the player's hands: the start of every village bench.
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "game/actors/Crowd.h"
#include "game/stage/Village.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace qh {

struct HeadlessVillage {
    std::string dataDir;
    std::unique_ptr<GameHost> host;
    Village* village = nullptr; // null when the game did not boot or the village never started

    explicit HeadlessVillage(const std::string& name) {
        dataDir = (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(dataDir);
        CommandLine cl;
        cl.Parse({"--headless", "--data-dir", dataDir, "--scene", Village::SCENE});
        host = std::make_unique<GameHost>(cl);
        if (!host->Boot())
            return;
        auto started = [] { return Crowd::HeroInControl() && SceneManager::Current()->FindObjectOfType<Village>(); };
        for (int i = 0; i < 60 * 30 && !started(); ++i)
            Frame();
        if (started())
            village = SceneManager::Current()->FindObjectOfType<Village>();
    }
    ~HeadlessVillage() {
        host.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    void Frame() { host->engine().Frame(1.f / (float)Time::targetFrameRate()); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void Draw() { RenderSystem::DrawFrame(host->renderer(), host->engine().scenes()); }
};

} // namespace qh
