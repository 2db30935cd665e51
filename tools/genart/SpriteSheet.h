#pragma once
#include <string>
#include <vector>

#include "tools/genart/AssetOutput.h"
#include "tools/genart/Image.h"

namespace genart {

struct AnimState {
    std::string name;
    std::vector<int> frames;
    float fps = 8;
    bool loop = true;
};

// Frames of one size laid out row by row in a grid of `columns`, plus the named animation
// states over them; written as <path>.png and <path>.json.
class SpriteSheet {
public:
    SpriteSheet(int frameWidth, int frameHeight, int columns);

    // The point of a frame (pixels from its top-left, y down) that sits on the object's position.
    void SetPivot(int x, int y);
    // Art pixels per world unit; 1 unless the object is drawn at a scale that cancels it.
    void SetPixelsPerUnit(float ppu) { _ppu = ppu; }

    int AddFrame(const Image& frame);
    // Adds frames and a state playing them in order; returns the state's frame indices.
    std::vector<int> AddState(const std::string& name, const std::vector<Image>& frames, float fps,
                              bool loop);
    void AddStateFrames(const std::string& name, std::vector<int> frames, float fps, bool loop);
    void SetDefaultState(const std::string& name) { _defaultState = name; }

    int FrameCount() const { return static_cast<int>(_frames.size()); }
    const Image& Frame(int i) const { return _frames[i]; }
    const std::vector<AnimState>& States() const { return _states; }
    Image Compose() const;
    nlohmann::ordered_json Meta(const std::string& imageName) const;
    // `path` without extension, relative to the output root ("Sprites/Characters/Hero").
    void Write(AssetOutput& out, const std::string& path) const;

private:
    int _fw, _fh, _columns;
    int _pivotX, _pivotY;
    float _ppu = 1;
    std::vector<Image> _frames;
    std::vector<AnimState> _states;
    std::string _defaultState;
};

} // namespace genart
