#pragma once
#include "engine/ui/Graphic.h"

#include <SDL.h>

#include <string>

namespace qh {

// A coloured rectangle, or a picture tinted by the colour, filling its RectTransform; optionally
// with a border drawn inside its edge (the panels' light frame).
class Image : public Graphic {
public:
    SDL_Texture* texture = nullptr; // not owned; from the texture cache
    bool preserveAspect = false;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0; // canvas units; at least one pixel when set

    // Sets the picture by resource path; an empty path leaves the plain rectangle.
    void SetSprite(const std::string& resourcePath);
    const std::string& sprite() const { return _sprite; }

protected:
    void PopulateMesh(UIMesh& mesh, const SDL_Rect& rect, Color color, float scale) override;

private:
    void AddPicture(UIMesh& mesh, SDL_FRect dst, Color color);
    std::string _sprite;
};

} // namespace qh
