#include "game/ui/ScreenShot.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/services/Services.h"
#include "engine/services/SystemInfo.h"
#include "game/save/SaveDataManager.h"

#include <cmath>
#include <filesystem>

namespace qh {

std::string ScreenShot::FileName(float width, float height, int count) {
    return std::to_string((long)std::lround(width)) + "*" + std::to_string((long)std::lround(height)) + "(" +
           std::to_string(count) + ").png";
}

std::string ScreenShot::Folder() {
    std::string data = SaveDataManager::DataFolder();
    if (data.empty())
        data = Services::DataDir();
    if (data.empty())
        data = ".";
    return (std::filesystem::path(data) / "screenshots").string();
}

void ScreenShot::Update() {
    if (!Input::GetKey("S"))
        return;
    ++count;
    _width = (float)SystemInfo::ScreenWidth();
    _height = (float)SystemInfo::ScreenHeight();
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    StartCoroutine(
        CaptureAtEndOfFrame((std::filesystem::path(Folder()) / FileName(_width, _height, count)).string()));
    Log::Info("Capture!");
}

Routine ScreenShot::CaptureAtEndOfFrame(std::string path) {
    // After this frame is drawn, so the picture shows what the player sees now.
    co_await EndOfFrame{};
    if (Renderer* r = Renderer::Current())
        r->SavePng(path);
}

} // namespace qh
