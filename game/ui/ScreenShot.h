#pragma once
#include "engine/core/Component.h"

#include <string>

namespace qh {

// Developer tool: while the S key is held, one picture of the screen per frame goes to the data
// folder's "screenshots" folder as "<width>*<height>(<count>).png".
class ScreenShot : public Component {
public:
    int count = 0;

    void Update() override;

    // The file name for a capture, e.g. "1920*1080(3).png".
    static std::string FileName(float width, float height, int count);
    // Where the pictures go: <data folder>/screenshots.
    static std::string Folder();

private:
    Routine CaptureAtEndOfFrame(std::string path);

    float _width = 0;
    float _height = 0;
};

} // namespace qh
