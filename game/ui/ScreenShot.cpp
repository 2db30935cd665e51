/*
 * Saves the screen as a picture when the key goes down. Update does the checks and picks the name
 * at once, while the capture itself waits in a coroutine for the end of the frame. The folder must
 * be created before RefusalFor looks at it, because both the picture count and the free space are
 * read from that folder.
 */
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

std::string ScreenShot::FileName(float width, float height, int number) {
    return std::to_string((long)std::lround(width)) + "*" + std::to_string((long)std::lround(height)) + "(" +
           std::to_string(number) + ").png";
}

std::string ScreenShot::Folder() {
    std::string data = SaveDataManager::DataFolder();
    // The save folder comes first, then the services' data folder, and the working directory if
    // both are empty.
    if (data.empty())
        data = Services::DataDir();
    if (data.empty())
        data = ".";
    return (std::filesystem::path(data) / "screenshots").string();
}

std::string ScreenShot::RefusalFor(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    int pictures = 0;
    // The error_code overloads do not throw: an unreadable folder ends the loop and counts the
    // pictures seen so far. Only the exact extension ".png" counts, whatever the picture's size.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".png")
            ++pictures;
    if (pictures >= MAX_PICTURES)
        return "the folder " + folder + " holds " + std::to_string(pictures) + " pictures already";
    fs::space_info room = fs::space(folder, ec);
    // If the free space can't be read, the capture is allowed. The shift turns bytes into whole
    // megabytes, rounded down, for the message.
    if (!ec && room.available < MIN_FREE_BYTES)
        return "only " + std::to_string(room.available >> 20) + " MB free on the disk of " + folder;
    return "";
}

int ScreenShot::NextNumber(const std::string& folder, float width, float height) {
    int number = 1;
    std::error_code ec;
    // Takes the first gap, not the highest number plus one: with (1) and (3) present the answer is
    // 2. An error from exists reads as "not there" and ends the search.
    while (std::filesystem::exists(std::filesystem::path(folder) / FileName(width, height, number), ec))
        ++number;
    return number;
}

void ScreenShot::Update() {
    if (!Input::GetKeyDown(KEY))
        return;
    std::string folder = Folder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (std::string why = RefusalFor(folder); !why.empty()) {
        Log::Warning("no screenshot: " + why);
        return;
    }
    float width = (float)SystemInfo::ScreenWidth();
    float height = (float)SystemInfo::ScreenHeight();
    std::string path = (std::filesystem::path(folder) / FileName(width, height, NextNumber(folder, width, height))).string();
    // Counts captures as they are requested; the file is written later, and only if there is a
    // renderer.
    ++count;
    StartCoroutine(CaptureAtEndOfFrame(path));
    Log::Info("screenshot " + path);
}

// The path is taken by value because the coroutine goes on after Update's local string is gone.
Routine ScreenShot::CaptureAtEndOfFrame(std::string path) {
    // After this frame is drawn, so the picture shows what the player sees now.
    co_await EndOfFrame{};
    if (Renderer* r = Renderer::Current())
        r->SavePng(path);
}

} // namespace qh
