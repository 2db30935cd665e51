#pragma once
#include "engine/ui/Graphic.h"

#include <SDL.h>

#include <string>

namespace qh {

// A coloured rectangle, or a picture tinted by the colour, filling its RectTransform; optionally
// with a border drawn inside its edge (the panels' light frame). A filled image shows only the
// part fillAmount (0 to 1) of itself, growing from one edge: a reveal.
class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical };
    SDL_Texture* texture = nullptr; // not owned; from the texture cache
    bool preserveAspect = false;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0; // canvas units; at least one pixel when set
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1; // Horizontal grows from the left edge, Vertical from the bottom

    // Sets the picture by resource path; an empty path leaves the plain rectangle.
    void SetSprite(const std::string& resourcePath);
    const std::string& sprite() const { return _sprite; }

protected:
    void PopulateMesh(UIMesh& mesh, const SDL_Rect& rect, Color color, float scale) override;
    void AddMeshInputs(MeshInputs& inputs) const override;

private:
    void AddPicture(UIMesh& mesh, SDL_FRect dst, Color color);
    // The filled part of the rectangle and of the picture's texture coordinates.
    void Clip(SDL_FRect& dst, SDL_FRect& uv) const;
    std::string _sprite;
};

} // namespace qh
