#pragma once
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace qh {

// Developer tool: each press of F12 (a key no control uses) saves one picture of the screen to
// the data folder's "screenshots" folder as "<width>*<height>(<number>).png", numbered on from the
// pictures already there. A full folder (MAX_PICTURES) or a disk short of room refuses the
// capture with a warning instead of filling the disk.
class ScreenShot : public Component {
public:
    static constexpr const char* KEY = "F12";
    static constexpr int MAX_PICTURES = 200;
    static constexpr std::uintmax_t MIN_FREE_BYTES = 64ull << 20;

    int count = 0; // pictures taken in this run

    void Update() override;

    // The file name for a capture, e.g. "1920*1080(3).png".
    static std::string FileName(float width, float height, int number);
    // Where the pictures go: <data folder>/screenshots.
    static std::string Folder();
    // Why a capture into `folder` must not be taken now; empty when it may.
    static std::string RefusalFor(const std::string& folder);

private:
    Routine CaptureAtEndOfFrame(std::string path);
    // The first free number for a picture of that size in the folder.
    static int NextNumber(const std::string& folder, float width, float height);
};

} // namespace qh
