/*
 * Builds a sprite sheet for each effect and writes it out under Sprites/Effects. Specs is the
 * table of effects: WriteEffects passes each row to Build, which calls the row's draw function
 * once per frame on a new Image and adds the frames to the sheet as a single state. The draw
 * functions keep nothing that changes between calls, so a frame depends only on t and i. Spark
 * columns that look random come from Hash and stay the same from frame to frame.
 */
#include <cmath>
#include <functional>
#include <string>

#include "tools/genart/Draw.h"
#include "tools/genart/Generators.h"
#include "tools/genart/SpriteSheet.h"

namespace genart {
namespace {

constexpr float kPi = 3.14159265f;

// Draws frame i of n; t runs from 0 on the first frame to 1 on the last.
using EffectFrame = std::function<void(Image&, float t, int i)>;

// Specs fills these fields by position, so their order here and the order of the values in the
// table must change together.
struct EffectSpec {
    std::string name;
    int w, h;
    int pivotX, pivotY;
    int frames;
    float fps;
    bool loop;
    EffectFrame draw;
};

SpriteSheet Build(const EffectSpec& e) {
    SpriteSheet sheet(e.w, e.h, std::min(e.frames, 8));
    sheet.SetPivot(e.pivotX, e.pivotY);
    std::vector<Image> frames;
    for (int i = 0; i < e.frames; ++i) {
        Image f(e.w, e.h);
        // A single frame gets t = 0 instead of a division by zero. With 8 frames, t rises in steps
        // of 1/7, from 0 at i = 0 to 1 at i = 7.
        e.draw(f, e.frames > 1 ? static_cast<float>(i) / (e.frames - 1) : 0.0f, i);
        frames.push_back(std::move(f));
    }
    sheet.AddState(e.loop ? "Loop" : "Play", frames, e.fps, e.loop);
    return sheet;
}

// Alpha stays at 255 until t reaches from, then drops in a straight line to 0 at t = 1: Fade(0.75,
// 0.5) is 127. from must be below 1, as 1 - from is the divisor.
uint8_t Fade(float t, float from) {
    return static_cast<uint8_t>(255 * std::clamp((1 - t) / (1 - from), 0.f, 1.f));
}

// Stamps discs about half a pixel apart, so a length of 10 takes 21 of them and the ends come out
// round. The minimum of one step keeps s / steps valid when both ends meet.
void ThickLine(Image& f, float x0, float y0, float x1, float y1, float width, Rgba c) {
    float len = std::hypot(x1 - x0, y1 - y0);
    int steps = std::max(1, static_cast<int>(len * 2));
    for (int s = 0; s <= steps; ++s) {
        float u = static_cast<float>(s) / steps;
        FillEllipse(f, x0 + (x1 - x0) * u, y0 + (y1 - y0) * u, width / 2, width / 2, c);
    }
}

void Sparkle(Image& f, int x, int y, Rgba c) {
    f.Blend(x, y, c);
    f.Blend(x - 1, y, c.WithAlpha(c.a / 2));
    f.Blend(x + 1, y, c.WithAlpha(c.a / 2));
    f.Blend(x, y - 1, c.WithAlpha(c.a / 2));
    f.Blend(x, y + 1, c.WithAlpha(c.a / 2));
}

// The stroke reaches its far end at t = 0.4 and starts to fade at 0.5, so it is seen whole for a
// moment. edge goes first because core is a thin line on top of it.
void Slash(Image& f, float t, float x0, float y0, float x1, float y1, Rgba edge, Rgba core) {
    float grow = std::min(1.f, t * 2.5f);
    uint8_t a = Fade(t, 0.5f);
    float ex = x0 + (x1 - x0) * grow, ey = y0 + (y1 - y0) * grow;
    ThickLine(f, x0, y0, ex, ey, 3, edge.WithAlpha(a));
    Line(f, (int)x0, (int)y0, (int)ex, (int)ey, core.WithAlpha(a));
}

void Assassination(Image& f, float t, int) {
    Slash(f, t, 5, 5, 27, 27, pal::Purple.base, pal::White);
    // The second stroke starts a quarter of the way in and has its time stretched to 0..1, so both
    // end together: t = 0.625 gives it 0.5.
    if (t > 0.25f)
        Slash(f, (t - 0.25f) / 0.75f, 27, 5, 5, 27, pal::Purple.base, pal::White);
    if (t > 0.5f)
        for (int k = 0; k < 4; ++k)
            Sparkle(f, 16 + (int)(std::cos(k * kPi / 2 + t * 3) * 12 * t),
                    16 + (int)(std::sin(k * kPi / 2) * 12 * t), pal::Magic.hi.WithAlpha(Fade(t, 0.5f)));
}

void Punch(Image& f, float t, int) {
    // The square root opens the burst fast and then slows it: r is 4 at first, 9 at t = 0.25 and
    // 14 at the end.
    float r = 4 + 10 * std::sqrt(t);
    uint8_t a = Fade(t, 0.4f);
    std::vector<std::pair<float, float>> star;
    for (int k = 0; k < 16; ++k) {
        float ang = k * kPi / 8, rr = (k % 2 == 0) ? r : r * 0.5f;
        star.push_back({16 + std::cos(ang) * rr, 16 + std::sin(ang) * rr});
    }
    FillPolygon(f, star, pal::Orange.base.WithAlpha(a));
    std::vector<std::pair<float, float>> inner;
    for (auto [x, y] : star)
        inner.push_back({16 + (x - 16) * 0.6f, 16 + (y - 16) * 0.6f});
    FillPolygon(f, inner, pal::Yellow.hi.WithAlpha(a));
    FillEllipse(f, 16, 16, r * 0.25f, r * 0.25f, pal::White.WithAlpha(a));
}

void SlashArc(Image& f, float t, int) {
    float sweep = std::min(1.f, t * 2.f);
    uint8_t a = Fade(t, 0.5f);
    // The full arc is about 31 pixels long, so steps of 0.02 put the discs well under a pixel
    // apart. y grows downwards, so the sweep runs from the left over the top to the right.
    for (float u = 0; u <= sweep; u += 0.02f) {
        float ang = -kPi * 0.85f + u * kPi * 0.9f;
        float w = 1 + 2.5f * std::sin(u * kPi);
        float x = 16 + std::cos(ang) * 11, y = 18 + std::sin(ang) * 11;
        FillEllipse(f, x, y, w / 2 + 0.5f, w / 2 + 0.5f, pal::Water.hi.WithAlpha(a));
        f.Blend((int)x, (int)y, pal::White.WithAlpha(a));
    }
}

void Thunder(Image& f, float t, int i) {
    uint8_t a = Fade(t, 0.6f);
    if (i == 0) {
        FillRect(f, 0, 0, 32, 32, pal::Yellow.hi.WithAlpha(70));
        return;
    }
    std::vector<std::pair<int, int>> pts{{18, 0}, {13, 8}, {19, 12}, {12, 20}, {17, 23}, {15, 28}};
    // Two more segments show per frame, up to the five that six points make: 2, 4, then 5 from i =
    // 3 on.
    int n = std::min<int>(pts.size() - 1, i * 2);
    for (int k = 0; k < n; ++k) {
        ThickLine(f, pts[k].first, pts[k].second, pts[k + 1].first, pts[k + 1].second, 3,
                  pal::Yellow.base.WithAlpha(a));
        Line(f, pts[k].first, pts[k].second, pts[k + 1].first, pts[k + 1].second, pal::White.WithAlpha(a));
    }
    // The ring opens at the last point, (15, 28), so it waits for the whole bolt. The 5 must
    // follow the number of points in pts.
    if (n >= 5) {
        float r = 3 + 8 * t;
        StrokeEllipse(f, 15, 28, r, r * 0.4f, pal::Yellow.hi.WithAlpha(a));
    }
}

void Rock(Image& f, float cx, float cy, float r, uint8_t a) {
    FillEllipse(f, cx, cy, r, r * 0.85f, pal::Outline.WithAlpha(a));
    // One pixel smaller than the dark ellipse, which leaves a rim. FillEllipse rejects radii that
    // are not above 0, so with r at 1.17 or less no body would be drawn.
    FillEllipse(f, cx, cy, r - 1, r * 0.85f - 1, pal::Brown.base.WithAlpha(a));
    f.Blend((int)(cx - r / 3), (int)(cy - r / 3), pal::Brown.hi.WithAlpha(a));
}

void MagicRock(Image& f, float t, int) {
    // Three rocks fall during the first half, starting above the picture at different heights and
    // speeds; the second half shows the pieces.
    if (t < 0.5f) {
        float u = t / 0.5f;
        Rock(f, 10, -4 + u * 26, 4, 255);
        Rock(f, 22, -10 + u * 30, 3.5f, 255);
        Rock(f, 16, -16 + u * 34, 3, 255);
        return;
    }
    float u = (t - 0.5f) / 0.5f;
    uint8_t a = Fade(u, 0.3f);
    for (int k = 0; k < 8; ++k) {
        // Dividing by 7 puts the first and last of the 8 pieces at the two ends of the half
        // circle. pi to 2 pi is its upper half, as y grows downwards.
        float ang = kPi + k * kPi / 7;
        Rock(f, 16 + std::cos(ang) * 12 * u, 24 + std::sin(ang) * 10 * u, 1.8f, a);
    }
    FillEllipse(f, 16, 26, 6 + 6 * u, 2 + 1.5f * u, pal::Dirt.base.WithAlpha(a / 2));
}

void Claws(Image& f, float t, int count, Rgba c) {
    for (int k = 0; k < count; ++k) {
        float start = k * 0.12f;
        if (t < start)
            continue;
        // Marks are spread evenly from column 8 to 24: 8, 16, 24 for three of them. The max keeps
        // a count of 1 from dividing by zero.
        float x = 8 + k * (16.f / std::max(1, count - 1));
        Slash(f, (t - start) / (1 - start), x + 5, 4, x - 5, 28, c, pal::White);
    }
}

void Special(Image& f, float t, int) {
    uint8_t a = Fade(t, 0.6f);
    float r = 2 + 14 * std::min(1.f, t * 1.6f);
    StrokeEllipse(f, 16, 16, r, r, pal::Gold.hi.WithAlpha(a));
    StrokeEllipse(f, 16, 16, r * 0.7f, r * 0.7f, pal::Gold.base.WithAlpha(a));
    Slash(f, t, 3, 16, 29, 16, pal::Gold.base, pal::White);
    Slash(f, t, 16, 3, 16, 29, pal::Gold.base, pal::White);
    FillEllipse(f, 16, 16, 3 * (1 - t) + 1, 3 * (1 - t) + 1, pal::White.WithAlpha(a));
}

void Fire(Image& f, float, int i) {
    static const std::vector<std::vector<std::string_view>> flames{
        {"......r.", ".....rr.", "..r.rrr.", "..rrryr.", ".rryyyrr", ".ryywyyr", ".ryywwyr", "..ryyyr."},
        {".r......", ".rr.....", ".rrr.r..", ".ryrrr..", "rryyyrr.", "ryyyywr.", "rywwyyr.", ".ryyyr.."},
        {"....r...", "...rr...", "..rrrr..", ".rryyrr.", ".ryyyyr.", "rryywyrr", "ryywwyyr", ".ryyyyr."},
        {"...r....", "..rr..r.", "..rrr.r.", ".rryrrr.", ".ryyyyrr", "rryywyyr", "ryywwyyr", ".ryyyr.."}};
    Pattern(f, 4, 6, flames[i % 4], {{'r', pal::Fire.lo}, {'y', pal::Fire.base}, {'w', pal::Fire.hi}});
    FillRect(f, 3, 14, 10, 2, pal::DarkWood.base);
    // Comes last so that flame and wood share one outline.
    AddOutline(f);
}

void Puff(Image& f, float cx, float cy, float r, uint8_t a, const Ramp& c) {
    FillEllipse(f, cx, cy, r, r, c.lo.WithAlpha(a));
    FillEllipse(f, cx - r * 0.2f, cy - r * 0.2f, r * 0.75f, r * 0.75f, c.base.WithAlpha(a));
    FillEllipse(f, cx - r * 0.35f, cy - r * 0.35f, r * 0.35f, r * 0.35f, c.hi.WithAlpha(a));
}

void Smoke(Image& f, float t, int) {
    uint8_t a = Fade(t, 0.5f);
    for (int k = 0; k < 5; ++k) {
        float ang = k * 2 * kPi / 5 + 0.3f;
        float d = 2 + 7 * t;
        Puff(f, 12 + std::cos(ang) * d, 14 + std::sin(ang) * d * 0.7f - 4 * t, 3 + 2.5f * t, a, pal::Cloth);
    }
}

void Aura(Image& f, float t, int i) {
    FillEllipse(f, 12, 26, 10, 4, pal::Magic.base.WithAlpha(70));
    FillEllipse(f, 12, 26, 7, 2.5f, pal::Magic.hi.WithAlpha(90));
    for (int k = 0; k < 5; ++k) {
        // The sparks are a fifth of a cycle apart. fmod sends one that has finished its climb back
        // to the bottom, and Fade dims it on the way up, which softens the jump.
        float phase = std::fmod(t + k * 0.2f, 1.0f);
        int x = 3 + (int)(Hash(k, 0, 7) % 18);
        int y = 26 - (int)(phase * 24);
        Sparkle(f, x, y, pal::Magic.hi.WithAlpha(Fade(phase, 0.3f)));
    }
    (void)i;
}

void Splash(Image& f, float t, int) {
    uint8_t a = Fade(t, 0.5f);
    StrokeEllipse(f, 12, 20, 3 + 8 * t, 1.5f + 2.5f * t, pal::Water.hi.WithAlpha(a));
    for (int k = 0; k < 6; ++k) {
        float vx = (k - 2.5f) * 1.4f;
        // sin(t * kPi) throws the drops up and brings them back to row 20 at the end; k % 3 gives
        // peaks of 9.6, 12.8 or 16 pixels.
        float x = 12 + vx * t * 3, y = 20 - 16 * std::sin(t * kPi) * (0.6f + 0.2f * (k % 3));
        FillEllipse(f, x, y, 1.3f, 1.3f, pal::Water.base.WithAlpha(a));
        f.Blend((int)x, (int)y, pal::White.WithAlpha(a));
    }
}

void Warp(Image& f, float t, int) {
    uint8_t a = Fade(t, 0.5f);
    // The beam is widest near t = 0.36 and closed from about 0.71 on, where the min holds the
    // angle at pi. The max calls below then leave a beam one pixel wide to fade out.
    float w = 10 * std::sin(std::min(1.f, t * 1.4f) * kPi);
    FillRect(f, (int)(16 - w / 2), 0, std::max(1, (int)w), 30, pal::Magic.hi.WithAlpha(a / 2));
    FillRect(f, (int)(16 - w / 4), 0, std::max(1, (int)(w / 2)), 30, pal::White.WithAlpha(a));
    StrokeEllipse(f, 16, 28, 4 + 11 * t, 1.5f + 3 * t, pal::Magic.base.WithAlpha(a));
    for (int k = 0; k < 6; ++k)
        Sparkle(f, 4 + (int)(Hash(k, 1, 3) % 24), 28 - (int)(t * 26 * (0.5f + (k % 3) * 0.25f)),
                pal::Magic.hi.WithAlpha(a));
}

void CurseFx(Image& f, float t, int) {
    uint8_t a = Fade(t, 0.6f);
    for (int k = 0; k < 6; ++k) {
        // The puffs are a sixth of a cycle apart. Each winds upwards by 22 pixels while its circle
        // shrinks from 9 to 4.5.
        float u = std::fmod(t * 1.2f + k / 6.f, 1.0f);
        float ang = u * 3 * kPi + k;
        float x = 16 + std::cos(ang) * 9 * (1 - u * 0.5f), y = 28 - u * 22;
        Puff(f, x, y, 2.5f + 1.5f * (1 - u), static_cast<uint8_t>(a * (1 - u * 0.6f)), pal::Curse);
    }
    if (t > 0.3f) {
        int y = 12 - (int)(t * 6);
        Pattern(f, 13, y, {".####.", "######", "#kk#kk", "######", ".#..#."},
                {{'#', pal::Curse.hi.WithAlpha(a)}, {'k', pal::Outline.WithAlpha(a)}});
    }
}

void UncursePillar(Image& f, float t, int) {
    FillRect(f, 9, 0, 14, 30, pal::Yellow.hi.WithAlpha(50));
    FillRect(f, 12, 0, 8, 30, pal::White.WithAlpha(70));
    FillEllipse(f, 16, 28, 10, 3, pal::Yellow.hi.WithAlpha(110));
    for (int k = 0; k < 6; ++k) {
        float phase = std::fmod(t + k / 6.f, 1.0f);
        Sparkle(f, 8 + (int)(Hash(k, 2, 5) % 16), 28 - (int)(phase * 28),
                pal::White.WithAlpha(Fade(phase, 0.4f)));
    }
}

void UncurseBurst(Image& f, float t, int) {
    uint8_t a = Fade(t, 0.4f);
    float r = 3 + 13 * std::sqrt(t);
    FillEllipse(f, 16, 18, r, r, pal::Yellow.hi.WithAlpha(a / 3));
    StrokeEllipse(f, 16, 18, r, r, pal::White.WithAlpha(a));
    for (int k = 0; k < 8; ++k) {
        float ang = k * kPi / 4;
        Line(f, 16 + (int)(std::cos(ang) * r * 0.5f), 18 + (int)(std::sin(ang) * r * 0.5f),
             16 + (int)(std::cos(ang) * r), 18 + (int)(std::sin(ang) * r), pal::Yellow.base.WithAlpha(a));
    }
}

void Stench(Image& f, float t, int i) {
    for (int k = 0; k < 3; ++k) {
        int x0 = 5 + k * 7;
        for (int y = 4; y < 22; ++y) {
            float phase = (y + i * 3 + k * 5) * 0.45f;
            int x = x0 + (int)std::round(std::sin(phase) * 1.6f);
            // Alpha is 0 at row 4 and 207 at row 21, so the wisps thin out towards the top.
            uint8_t a = static_cast<uint8_t>(220 * (y - 4) / 18.f);
            f.Blend(x, y, pal::Stench.base.WithAlpha(a));
            f.Blend(x + 1, y, pal::Stench.lo.WithAlpha(a));
        }
    }
    Puff(f, 12, 20, 5, 110, pal::Stench);
    (void)t;
}

void TrapCircle(Image& f, float t, int i) {
    uint8_t pulse = static_cast<uint8_t>(150 + 80 * std::sin(t * 2 * kPi));
    StrokeEllipse(f, 16, 8, 14, 6, pal::Curse.hi.WithAlpha(pulse));
    StrokeEllipse(f, 16, 8, 10, 4, pal::Curse.base.WithAlpha(pulse));
    FillEllipse(f, 16, 8, 9, 3.5f, pal::Curse.lo.WithAlpha(60));
    for (int k = 0; k < 6; ++k) {
        // The marks are 60 degrees apart and turn by 15 each frame. The 8 frames set in Specs make
        // 120 degrees, two whole gaps, so the loop closes; another frame count should keep the
        // turn a multiple of 60.
        float ang = k * kPi / 3 + i * kPi / 12;
        f.Blend(16 + (int)(std::cos(ang) * 12), 8 + (int)(std::sin(ang) * 5), pal::Magic.hi.WithAlpha(pulse));
    }
}

// Scrolled over the scene by the fog overlay: it must tile seamlessly.
void Fog(Image& f, float, int) {
    for (int y = 0; y < f.Height(); ++y)
        for (int x = 0; x < f.Width(); ++x) {
            float v = 0;
            for (int k = 0; k < 3; ++k) {
                // Each wave fits a whole number of times, 1 to 3, across the width and the height,
                // so the right edge leads back into the left one. A fraction here would show as a
                // seam.
                float fx = 2 * kPi * x / f.Width() * (k + 1), fy = 2 * kPi * y / f.Height() * (k + 1);
                v += std::sin(fx + k * 1.7f) * std::cos(fy + k * 0.9f) / (k + 1);
            }
            float a = std::clamp(0.35f + 0.3f * v, 0.f, 1.f);
            f.Set(x, y, pal::Cloth.hi.WithAlpha(static_cast<uint8_t>(a * 150)));
        }
}

void SunLight(Image& f, float, int) {
    for (int y = 0; y < f.Height(); ++y)
        for (int x = 0; x < f.Width(); ++x) {
            float ang = std::atan2((float)y + 8, (float)x + 8);
            float ray = 0.5f + 0.5f * std::sin(ang * 18);
            float d = std::hypot((float)x, (float)y) / (f.Width() * 1.4f);
            // d passes 1 in the far corner, about 1.002 at (127, 127), and without the clamp a
            // negative alpha would reach the cast.
            float a = std::clamp((1 - d) * (0.25f + 0.35f * ray), 0.f, 1.f);
            f.Set(x, y, pal::Yellow.hi.WithAlpha(static_cast<uint8_t>(a * 200)));
        }
}

// Values are name, width, height, pivot x and y, frame count, frames per second, loop and draw
// function. Fog and SunLight read the image size; the other functions draw at fixed coordinates,
// so a new size here moves the frame edge but does not scale the picture.
std::vector<EffectSpec> Specs() {
    return {
        {"AssassinationEffect", 32, 32, 16, 26, 8, 14, false, Assassination},
        {"PunchEffect", 32, 32, 16, 26, 7, 14, false, Punch},
        {"SlashEffect", 32, 32, 16, 26, 7, 14, false, SlashArc},
        {"MagicThunderEffect", 32, 32, 16, 30, 8, 12, false, Thunder},
        {"MagicRockEffect", 32, 32, 16, 28, 9, 12, false, MagicRock},
        {"NailEffect", 32, 32, 16, 26, 8, 14, false,
         [](Image& f, float t, int) { Claws(f, t, 3, pal::Red.base); }},
        {"BigNailEffect", 32, 32, 16, 26, 9, 12, false,
         [](Image& f, float t, int) { Claws(f, t, 5, pal::Curse.base); }},
        {"SpecialAttackEffect", 32, 32, 16, 26, 10, 12, false, Special},
        {"Fire", 16, 16, 8, 15, 4, 8, true, Fire},
        {"Smoke", 24, 24, 12, 20, 8, 10, false, Smoke},
        {"Aura", 24, 32, 12, 28, 6, 8, true, Aura},
        {"Splash", 24, 24, 12, 20, 7, 12, false, Splash},
        {"Warp", 32, 32, 16, 30, 9, 12, false, Warp},
        {"Curse", 32, 32, 16, 28, 10, 8, false, CurseFx},
        {"Uncurse0", 32, 32, 16, 30, 6, 8, true, UncursePillar},
        {"Uncurse1", 32, 32, 16, 30, 8, 10, false, UncurseBurst},
        {"Stench", 24, 24, 12, 22, 4, 6, true, Stench},
        {"Trap", 32, 16, 16, 8, 8, 8, true, TrapCircle},
        {"Fog", 64, 64, 32, 32, 1, 1, true, Fog},
        {"SunLight", 128, 128, 64, 64, 1, 1, true, SunLight},
    };
}

} // namespace

void WriteEffects(AssetOutput& out) {
    for (auto& e : Specs())
        Build(e).Write(out, "Sprites/Effects/" + e.name);
}

} // namespace genart
