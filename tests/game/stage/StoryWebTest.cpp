// The story's web over the real content: the maps' exits lead somewhere, the maps' zones and the
// dialogues' commands reach their scene's script, the blocks a script starts are in its dialogue,
// every quest the game asks about can be completed and every item given is taken again (or kept).
// Each failure names the file and line to mend.
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "engine/content/MapCoordinates.h"
#include "engine/content/TiledMap.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/dialogue/Flowchart.h"
#include "game/core/PlayerManager.h"
#include "game/core/SceneRegistry.h"
#include "game/events/TransitionEvent.h"
#include "game/events/TransitionTables.h"
#include "game/save/QuestName.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDataManager.h"
#include "game/stage/Stage.h"
#include "support/DialogueCommands.h"
#include "support/FileText.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qh {
namespace {

namespace fs = std::filesystem;
const fs::path kRoot = QH_SOURCE_DIR;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// One object of a map with a string property, and the line of the file it stands on.
struct MapUse {
    std::string map;  // file name
    int line = 0;
    std::string type; // the object's type
    std::string object;
    std::map<std::string, std::string> props;
    std::string Where() const { return map + ":" + std::to_string(line) + " (" + object + ")"; }
};

// Every object of every map, in file order; the line is found by walking the text alongside.
std::vector<MapUse> MapObjects() {
    std::vector<MapUse> out;
    std::vector<fs::path> maps;
    for (const auto& e : fs::directory_iterator(kRoot / "content/scenes"))
        if (e.path().extension() == ".tmj")
            maps.push_back(e.path());
    std::sort(maps.begin(), maps.end());
    for (const fs::path& path : maps) {
        std::string text = qh::testing::FileText(path);
        std::vector<std::string> lines = Lines(text);
        size_t cursor = 0;
        auto json = nlohmann::json::parse(text);
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& layers) {
            for (const auto& layer : layers) {
                if (layer.contains("layers"))
                    walk(layer["layers"]);
                if (!layer.contains("objects"))
                    continue;
                for (const auto& o : layer["objects"]) {
                    MapUse use;
                    use.map = path.filename().string();
                    use.object = o.value("name", "");
                    use.type = o.value("type", o.value("class", ""));
                    // The object's name line, walking on from the previous object's.
                    std::string needle = "\"name\": " + nlohmann::json(use.object).dump();
                    for (size_t i = cursor + 1; i < lines.size(); ++i)
                        if (lines[i].find(needle) != std::string::npos) {
                            cursor = i;
                            break;
                        }
                    use.line = (int)cursor + 1;
                    for (const auto& p : o.value("properties", nlohmann::json::array()))
                        if (p.value("type", "") == "string")
                            use.props[p.value("name", "")] = p.value("value", "");
                    out.push_back(use);
                }
            }
        };
        walk(json["layers"]);
    }
    return out;
}

std::string SceneOfMap(const std::string& map) { return fs::path(map).stem().string(); }

// The walls of a scene's map: its "Collision" boxes in world units, read as the game reads the map.
struct Wall {
    float x0, y0, x1, y1;
    std::string name;
    bool Holds(Vec3 p) const { return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1; }
};
std::vector<Wall> WallsOf(const std::string& scene) {
    std::vector<Wall> out;
    fs::path path = kRoot / "content/scenes" / (scene + ".tmj");
    if (!fs::exists(path))
        return out;
    TiledMap map = TiledMap::Load(path.string());
    MapCoordinates coords{{map.properties.GetFloat("originX"), map.properties.GetFloat("originY")}};
    if (const TiledLayer* layer = map.FindLayer("Collision"))
        for (const TiledObject& o : layer->objects) {
            Vec2 topLeft = coords.ToWorld({o.x, o.y}), bottomRight = coords.ToWorld({o.x + o.width, o.y + o.height});
            out.push_back({topLeft.x, bottomRight.y, bottomRight.x, topLeft.y, o.name});
        }
    return out;
}

TEST(StoryWeb, EveryExitLeadsToABuiltSceneAndAFixedPlace) {
    SceneManager registry;
    SceneRegistry::RegisterAll(registry);
    size_t exits = 0, landings = 0;
    for (const MapUse& use : MapObjects()) {
        // The engine's test map and the development test places (whose exits keep the hero where
        // he stands) are no part of the story.
        if (use.type != "TransitionEvent" || !registry.HasBuilder(SceneOfMap(use.map)) ||
            use.map.rfind("TestPlace", 0) == 0)
            continue;
        ++exits;
        std::string target;
        if (use.props.count("targetSceneName"))
            target = use.props.at("targetSceneName");
        else if (!use.props.count("targetScene"))
            ADD_FAILURE() << use.Where() << ": an exit without a target scene";
        else if (auto key = TransitionEvent::ParseTargetScene(use.props.at("targetScene")))
            target = TransitionTables::GetTargetSceneValue(*key);
        else
            ADD_FAILURE() << use.Where() << ": targetScene '" << use.props.at("targetScene") << "' is no exit target";
        if (!target.empty())
            EXPECT_TRUE(registry.HasBuilder(target)) << use.Where() << ": leads to '" << target << "', no such scene";
        ASSERT_TRUE(use.props.count("targetPosition")) << use.Where() << ": an exit without a place to land";
        auto place = TransitionEvent::ParseTargetPosition(use.props.at("targetPosition"));
        EXPECT_TRUE(place && *place != TransitionTables::TargetPosition::NOTHING)
            << use.Where() << ": targetPosition '" << use.props.at("targetPosition") << "' is no fixed place";
        if (!place || target.empty())
            continue;
        // He lands where he can walk, not inside a wall of the scene he comes to.
        Vec3 at = TransitionTables::GetTargetPositionValue(*place);
        std::vector<Wall> walls = WallsOf(target);
        landings += !walls.empty();
        for (const Wall& wall : walls)
            EXPECT_FALSE(wall.Holds(at)) << use.Where() << ": lands the hero at (" << at.x << ", " << at.y
                                         << ") inside the wall " << wall.name << " of " << target << ".tmj";
    }
    EXPECT_GE(exits, 30u) << "the doors of the village, the houses, the cave and the forest";
    EXPECT_GE(landings, 25u) << "landings looked at against the walls of their scene";
}

// What a scene's script names: the blocks it starts, looked up through the string constants of
// its own files (LostForest_1..4 share LostForest's).
std::vector<std::pair<std::string, std::string>> BlocksTheScriptStarts(const std::string& scene) {
    std::string base = std::regex_replace(scene, std::regex("_[0-9]+$"), "");
    std::vector<fs::path> files;
    for (const char* dir : {"game/stage", "game/story"})
        for (const std::string& name : {scene, base})
            for (const char* ext : {".h", ".cpp"})
                if (fs::exists(kRoot / dir / (name + ext)))
                    files.push_back(kRoot / dir / (name + ext));
    std::map<std::string, std::string> constants;
    static const std::regex constant(R"((\w+)\s*=\s*"([^"]+)\")");
    for (const fs::path& f : files) {
        std::string text = qh::testing::FileText(f);
        for (std::sregex_iterator i(text.begin(), text.end(), constant), end; i != end; ++i)
            constants[(*i)[1]] = (*i)[2];
    }
    std::vector<std::pair<std::string, std::string>> out; // (where, block)
    static const std::regex start(R"(FlowchartStart\(\s*(\w+|"[^"]+"))");
    for (const fs::path& f : files) {
        std::vector<std::string> lines = Lines(qh::testing::FileText(f));
        for (size_t n = 0; n < lines.size(); ++n)
            for (std::sregex_iterator i(lines[n].begin(), lines[n].end(), start), end; i != end; ++i) {
                std::string arg = (*i)[1];
                std::string where = f.filename().string() + ":" + std::to_string(n + 1);
                if (arg.front() == '"')
                    out.emplace_back(where, arg.substr(1, arg.size() - 2));
                else if (constants.count(arg))
                    out.emplace_back(where, constants.at(arg));
            }
    }
    return out;
}

// Each scene with a map and a dialogue, booted on its own with every quest done.
class SceneBoot {
public:
    explicit SceneBoot(const std::string& scene) {
        _dir = testing::FreshDataDir("web-" + scene);
        SaveDataManager::SetDataFolder(_dir);
        SaveData& record = SaveData::Instance();
        record.GameData.Reset();
        for (const char* q : QuestName::All)
            record.GameData.CompleteQuest(q);
        EXPECT_TRUE(record.Save());
        CommandLine cl;
        cl.Parse({"--headless", "--data-dir", _dir, "--scene", scene});
        _host = std::make_unique<GameHost>(cl);
        EXPECT_TRUE(_host->Boot());
        for (int frame = 0; frame < 600 && !_stage; ++frame) {
            _host->engine().Frame(1.f / 60.f);
            _stage = SceneManager::Current()->FindObjectOfType<Stage>();
        }
    }
    ~SceneBoot() {
        _host.reset();
        fs::remove_all(_dir);
    }
    Stage* stage() const { return _stage; }

private:
    std::string _dir;
    std::unique_ptr<GameHost> _host;
    Stage* _stage = nullptr;
};

TEST(StoryWeb, ZonesCommandsAndStartedBlocksReachTheirScene) {
    SceneManager registry;
    SceneRegistry::RegisterAll(registry);
    std::map<std::string, std::vector<MapUse>> zonesOf;
    for (const MapUse& use : MapObjects())
        if (use.props.count("operation"))
            zonesOf[SceneOfMap(use.map)].push_back(use);
    size_t scenes = 0, blocks = 0;
    for (const auto& e : fs::directory_iterator(kRoot / "content/scenes")) {
        std::string scene = e.path().stem().string();
        fs::path dialogue = kRoot / "content/dialogue" / (scene + ".yarn");
        if (e.path().extension() != ".tmj" || !registry.HasBuilder(scene))
            continue;
        SceneBoot boot(scene);
        Stage* stage = boot.stage();
        if (!stage) {
            ADD_FAILURE() << scene << " never started";
            continue;
        }
        ++scenes;
        for (const MapUse& zone : zonesOf[scene])
            EXPECT_TRUE(stage->HasOperation(zone.props.at("operation")))
                << zone.Where() << " calls '" << zone.props.at("operation") << "', no operation of " << scene;
        if (!fs::exists(dialogue))
            continue;
        std::string yarn = (scene.rfind("LostForest_", 0) == 0 ? "LostForest" : scene) + ".yarn";
        for (auto& [name, line] : testing::DialogueCommands(*stage->StageFlowchart))
            EXPECT_TRUE(stage->HasOperation(name)) << yarn << ":" << line << " calls " << name
                                                   << ", no operation of " << scene;
        for (auto& [where, block] : BlocksTheScriptStarts(scene)) {
            ++blocks;
            EXPECT_NE(stage->StageFlowchart->FindBlock(block), nullptr)
                << where << " starts '" << block << "', no block of " << yarn;
        }
    }
    EXPECT_GE(scenes, 20u) << "the village, its houses, the cave, the forest and the story's scenes";
    EXPECT_GE(blocks, 60u) << "the villagers' and the houses' talks at least";
}

// The scene scripts and the dialogues (the title's progress loader sets quests by hand and the hint
// table only reads them, so neither counts).
struct StoryText {
    std::string where;
    std::vector<std::string> lines;
};

std::vector<StoryText> ScriptsAndDialogues() {
    std::vector<StoryText> out;
    for (const char* dir : {"game/stage", "game/story", "game/events", "game/ui", "game/actors"})
        for (const auto& e : fs::directory_iterator(kRoot / dir)) {
            std::string name = e.path().filename().string();
            if (name.rfind("TitleSceneManager", 0) == 0 || name.rfind("Hint", 0) == 0 || name.rfind("TestPlace", 0) == 0)
                continue;
            out.push_back({std::string(dir) + "/" + name, Lines(qh::testing::FileText(e.path()))});
        }
    for (const auto& e : fs::directory_iterator(kRoot / "content/dialogue"))
        if (e.path().filename().string().rfind("TestPlace", 0) != 0)
            out.push_back({"content/dialogue/" + e.path().filename().string(), Lines(qh::testing::FileText(e.path()))});
    return out;
}

// name → first "file:line" where a pattern's first group names it: the C++ pattern in the scripts,
// the dialogue pattern in the dialogues.
std::map<std::string, std::string> Find(const std::vector<StoryText>& texts, const std::regex& script,
                                        const std::regex& dialogue) {
    std::map<std::string, std::string> found;
    for (const StoryText& t : texts) {
        const std::regex& pattern = t.where.rfind("content/", 0) == 0 ? dialogue : script;
        for (size_t n = 0; n < t.lines.size(); ++n)
            for (std::sregex_iterator i(t.lines[n].begin(), t.lines[n].end(), pattern), end; i != end; ++i)
                found.emplace((*i)[1], t.where + ":" + std::to_string(n + 1));
    }
    return found;
}

TEST(StoryWeb, EveryQuestAskedAboutIsCompletedAndEveryItemGivenIsTakenOrKept) {
    auto texts = ScriptsAndDialogues();
    // Quests: the constant's name in C++, the stored key in a dialogue command.
    // (Japanese names are no \w to std::regex: a name runs up to the next delimiter.)
    const std::string name = R"(([^\s,;:)(}>]+))";
    auto asked = Find(texts, std::regex(R"(\b(?:Q|QuestName)::)" + name), std::regex("((?!x)x)")); // a dialogue reads flags, never the constants
    auto completed = Find(texts, std::regex(R"(CompleteQuest\((?:Q|QuestName)::)" + name),
                          std::regex("<<CompleteQuest " + name));
    asked.erase("All");
    for (auto& [quest, where] : asked)
        EXPECT_TRUE(completed.count(quest)) << where << " uses the quest " << quest << ", which nothing completes";
    EXPECT_GE(completed.size(), 60u);

    auto given = Find(texts, std::regex(R"(GetItem\((?:I|ItemName)::)" + name), std::regex("<<GetItem " + name));
    auto taken = Find(texts, std::regex(R"(RemoveItem\((?:I|ItemName)::)" + name),
                      std::regex("<<RemoveItem " + name));
    // What the hero keeps to the end: the keys, the rod, the axe, the cat-teaser and the crystal.
    const std::set<std::string> keepsakes = {"宿のカギ", "つりざお", "オノ", "壊れた家のカギ", "ねこじゃらし",
                                             "ふしぎな水晶"};
    for (auto& [item, where] : given)
        EXPECT_TRUE(taken.count(item) || keepsakes.count(item))
            << where << " gives " << item << ", which is never taken nor listed as kept";
    for (auto& [item, where] : taken)
        EXPECT_TRUE(given.count(item)) << where << " takes " << item << ", which nothing gives";
    for (const std::string& kept : keepsakes)
        EXPECT_TRUE(given.count(kept) && !taken.count(kept)) << kept << " is listed as kept: given and never taken";
}

} // namespace
} // namespace qh
