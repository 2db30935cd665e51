/*
 * Reads sprite sheet descriptions from JSON, checks them and hands out single frames as sprites.
 * Load finds the text, lets FromJson build the sheet and keeps the result by path; FromJson
 * reports a bad description by throwing, which Load turns into a logged error and a null sheet.
 * The checks made while reading are what let ShowFrame compute a frame's rectangle with plain
 * arithmetic.
 */
#include "engine/render/SpriteSheet.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <stdexcept>

namespace qh {
namespace {
std::map<std::string, std::shared_ptr<const SpriteSheet>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SpriteSheet>> cache;
    return cache;
}
} // namespace

std::shared_ptr<const SpriteSheet> SpriteSheet::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end())
        return it->second;
    std::shared_ptr<const SpriteSheet> sheet;
    // The resolved file name is needed as well as the text, because the picture's path is built
    // from its directory.
    auto file = Resources::Resolve(path, {".json"});
    auto text = file ? Resources::LoadText(path, {".json"}) : std::nullopt;
    if (!text) {
        Log::Warning("sprite sheet not found: " + path);
    } else {
        try {
            auto j = nlohmann::json::parse(*text);
            std::string image = j.value("image", "");
            // The picture sits beside its description.
            auto dir = std::filesystem::path(*file).parent_path();
            sheet = FromJson(j, (dir / image).string());
        } catch (const std::exception& e) {
            Log::Error("sprite sheet " + path + " unreadable: " + e.what());
        }
    }
    // A failure is kept as null too, so the next Load of this path neither reads nor logs again
    // until ClearCache.
    cache[path] = sheet;
    return sheet;
}

std::shared_ptr<SpriteSheet> SpriteSheet::FromJson(const nlohmann::json& j, const std::string& imagePath) {
    auto s = std::make_shared<SpriteSheet>();
    s->imagePath = imagePath;
    s->frameWidth = j.at("frameWidth").get<int>();
    s->frameHeight = j.at("frameHeight").get<int>();
    // At least one column, since ShowFrame divides by it.
    s->columns = std::max(1, j.value("columns", 1));
    // Without a frameCount the grid is taken as full: 4 columns and 2 rows give 8 frames.
    s->frameCount = j.value("frameCount", s->columns * j.value("rows", 1));
    if (s->frameWidth <= 0 || s->frameHeight <= 0)
        throw std::runtime_error("frame size must be positive");
    // A given pivot that lacks an axis gets 0 for it; with no pivot at all it is the bottom centre
    // of a frame.
    if (j.contains("pivot"))
        s->pivot = {j["pivot"].value("x", 0.f), j["pivot"].value("y", 0.f)};
    else
        s->pivot = {s->frameWidth / 2.f, (float)s->frameHeight};
    s->pixelsPerUnit = j.value("pixelsPerUnit", 1.f);
    if (s->pixelsPerUnit <= 0)
        throw std::runtime_error("pixelsPerUnit must be positive");
    if (j.contains("states")) {
        for (auto& [name, st] : j["states"].items()) {
            AnimationClip c;
            c.name = name;
            c.frames = st.at("frames").get<std::vector<int>>();
            // Frame numbers are checked here because ShowFrame would answer a wrong one with an
            // empty sprite.
            for (int f : c.frames)
                if (f < 0 || f >= s->frameCount)
                    throw std::runtime_error("state " + name + " names frame " + std::to_string(f));
            c.fps = st.value("fps", 8.f);
            c.loop = st.value("loop", true);
            if (st.contains("events"))
                for (auto& e : st["events"])
                    c.events.push_back({e.at("frame").get<int>(), e.at("function")});
            s->states.push_back(std::move(c));
        }
    }
    // The JSON library keeps object keys sorted, so the fallback is the first state by name, not
    // the first one written in the file.
    s->defaultState = j.value("defaultState", s->states.empty() ? std::string() : s->states.front().name);
    return s;
}

// Sheets still held elsewhere live on through their shared pointers; the next Load reads the file
// anew.
void SpriteSheet::ClearCache() {
    Cache().clear();
}

// The result points into this sheet's states, so the sheet must outlive its use.
const AnimationClip* SpriteSheet::Find(const std::string& state) const {
    for (auto& c : states)
        if (c.name == state)
            return &c;
    return nullptr;
}

Sprite SpriteSheet::Frame(int index) const {
    Sprite sp;
    ShowFrame(index, sp);
    return sp;
}

void SpriteSheet::ShowFrame(int index, Sprite& sp) const {
    if (index < 0 || index >= frameCount) {
        sp = Sprite{};
        return;
    }
    sp.texture = imagePath;
    // Frames count along the rows from the top left: with 4 columns of 32 x 48 frames, index 5 is
    // column 1, row 1, at (32, 48).
    sp.rect = {(index % columns) * frameWidth, (index / columns) * frameHeight, frameWidth, frameHeight};
    sp.pivot = pivot;
    sp.pixelsPerUnit = pixelsPerUnit;
}

} // namespace qh
