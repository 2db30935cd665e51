/*
 * Collects equally sized frames and named states that refer to them by index, then writes a packed
 * PNG and a JSON description. AddState stores images through AddFrame and hands the indices to
 * AddStateFrames, which can also reuse frames already added. Compose and Meta work from the same
 * column count and frame order, so an index leads a reader to the right cell.
 */
#include "tools/genart/SpriteSheet.h"

#include <algorithm>

namespace genart {

// The pivot starts at bottom centre: a 16x24 frame gets (8, 23). columns must be above zero
// because the layout divides by it.
SpriteSheet::SpriteSheet(int frameWidth, int frameHeight, int columns)
    : _fw(frameWidth), _fh(frameHeight), _columns(columns), _pivotX(frameWidth / 2),
      _pivotY(frameHeight - 1) {}

void SpriteSheet::SetPivot(int x, int y) {
    _pivotX = x;
    _pivotY = y;
}

int SpriteSheet::AddFrame(const Image& frame) {
    Image f(_fw, _fh);
    f.Blit(frame, 0, 0);
    _frames.push_back(std::move(f));
    return static_cast<int>(_frames.size()) - 1;
}

std::vector<int> SpriteSheet::AddState(const std::string& name, const std::vector<Image>& frames, float fps,
                                       bool loop) {
    std::vector<int> idx;
    for (auto& f : frames)
        idx.push_back(AddFrame(f));
    AddStateFrames(name, idx, fps, loop);
    return idx;
}

void SpriteSheet::AddStateFrames(const std::string& name, std::vector<int> frames, float fps, bool loop) {
    _states.push_back({name, std::move(frames), fps, loop});
    // The first state added becomes the default unless SetDefaultState has already named one.
    if (_defaultState.empty())
        _defaultState = name;
}

Image SpriteSheet::Compose() const {
    int n = std::max(1, FrameCount());
    int cols = std::min(_columns, n);
    // Rounds up: 5 frames in 4 columns need (5 + 3) / 4 = 2 rows.
    int rows = (n + _columns - 1) / _columns;
    Image sheet(cols * _fw, rows * _fh);
    for (int i = 0; i < FrameCount(); ++i)
        sheet.Blit(_frames[i], (i % _columns) * _fw, (i / _columns) * _fh);
    return sheet;
}

nlohmann::ordered_json SpriteSheet::Meta(const std::string& imageName) const {
    int n = FrameCount();
    nlohmann::ordered_json j;
    j["image"] = imageName;
    j["frameWidth"] = _fw;
    j["frameHeight"] = _fh;
    j["columns"] = std::min(_columns, std::max(1, n));
    j["rows"] = (n + _columns - 1) / _columns;
    j["frameCount"] = n;
    j["pivot"] = {{"x", _pivotX}, {"y", _pivotY}};
    j["pixelsPerUnit"] = _ppu;
    j["defaultState"] = _defaultState;
    nlohmann::ordered_json states = nlohmann::ordered_json::object();
    for (auto& s : _states)
        states[s.name] = {{"frames", s.frames}, {"fps", s.fps}, {"loop", s.loop}};
    j["states"] = states;
    return j;
}

void SpriteSheet::Write(AssetOutput& out, const std::string& path) const {
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    out.Png(path + ".png", Compose());
    out.Json(path + ".json", Meta(name + ".png"));
}

} // namespace genart
