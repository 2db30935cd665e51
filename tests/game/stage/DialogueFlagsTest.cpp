// Every branch of every dialogue can be reached: a variable a dialogue reads is either set by the
// dialogue itself or given by its scene when it starts. Each scene is booted with every quest
// done, so a copied quest flag reads true; one that stays false is read but never copied, and the
// branches behind it never change however far the story goes. A value the scene works out (the
// hiding children still to find) must have moved off its declared start.
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/dialogue/Ast.h"
#include "engine/dialogue/Flowchart.h"
#include "engine/dialogue/Variables.h"
#include "engine/dialogue/YarnParser.h"
#include "game/core/PlayerManager.h"
#include "game/core/SceneRegistry.h"
#include "game/save/QuestName.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/TestPlaceA.h"
#include "support/FileText.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qh {
namespace {

namespace dlg = dialogue;

struct DialogueVariables {
    std::set<std::string> read, set;
    std::map<std::string, dlg::Value> declared; // the literal a variable is declared with
};

void Reads(const dlg::ExpressionPtr& e, DialogueVariables& out) {
    if (!e)
        return;
    std::vector<const dlg::Expression*> found;
    e->CollectVariables(found);
    for (const dlg::Expression* v : found)
        out.read.insert(dlg::Variables::Normalize(v->name));
}

void Reads(const dlg::TextTemplate& t, DialogueVariables& out) {
    for (const auto& part : t.parts)
        Reads(part.expr, out);
}

void Walk(const dlg::StatementList& body, DialogueVariables& out) {
    for (const dlg::Statement& st : body) {
        std::visit(
            [&](const auto& node) {
                using T = std::decay_t<decltype(node)>;
                if constexpr (std::is_same_v<T, dlg::LineStmt>) {
                    Reads(node.content.condition, out);
                    Reads(node.content.text, out);
                } else if constexpr (std::is_same_v<T, dlg::OptionsStmt>) {
                    for (const dlg::Option& o : node.options) {
                        Reads(o.content.condition, out);
                        Reads(o.content.text, out);
                        Walk(o.body, out);
                    }
                } else if constexpr (std::is_same_v<T, dlg::IfStmt>) {
                    for (const auto& clause : node.clauses) {
                        Reads(clause.condition, out);
                        Walk(clause.body, out);
                    }
                } else if constexpr (std::is_same_v<T, dlg::DeclareStmt>) {
                    if (node.value && node.value->kind == dlg::Expression::Kind::Literal)
                        out.declared[dlg::Variables::Normalize(node.variable)] = node.value->literal;
                } else if constexpr (std::is_same_v<T, dlg::SetStmt>) {
                    out.set.insert(dlg::Variables::Normalize(node.variable));
                    Reads(node.value, out);
                } else if constexpr (std::is_same_v<T, dlg::CommandStmt>) {
                    for (const auto& arg : node.args)
                        Reads(arg, out);
                }
            },
            st.node);
    }
}

DialogueVariables VariablesOf(const std::string& path) {
    auto parsed = dlg::YarnParser::Parse(qh::testing::FileText(path), path);
    DialogueVariables out;
    EXPECT_TRUE(parsed.Ok()) << path;
    if (parsed.Ok())
        for (const auto& block : parsed.program->blocks)
            Walk(block->body, out);
    return out;
}

// The story's quests and the test place's own one.
std::vector<std::string> Quests() {
    std::vector<std::string> all(QuestName::All.begin(), QuestName::All.end());
    all.push_back(TestPlaceA::QUEST_TALKED);
    return all;
}

bool IsQuest(const std::string& name) {
    auto all = Quests();
    return std::find(all.begin(), all.end(), name) != all.end();
}

// The dialogues that belong to a scene of their own name.
std::vector<std::string> SceneDialogues() {
    std::vector<std::string> names;
    for (const std::string& path : Resources::List("dialogue")) {
        std::string name = std::filesystem::path(path).filename().string();
        if (Resources::Resolve("dialogue/" + name, {".yarn"}))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What a scene's dialogue reads but neither sets nor got from the scene at its start.
std::vector<std::string> StaleVariables(const std::string& scene, const DialogueVariables& vars) {
    std::string dir = testing::FreshDataDir("flags-" + scene);
    SaveDataManager::SetDataFolder(dir);
    SaveData& record = SaveData::Instance();
    record.GameData.Reset();
    for (const std::string& q : Quests())
        record.GameData.CompleteQuest(q);
    EXPECT_TRUE(record.Save());
    CommandLine cl;
    cl.Parse({"--headless", "--data-dir", dir, "--scene", scene});
    auto host = std::make_unique<GameHost>(cl);
    EXPECT_TRUE(host->Boot());
    // The scene copies its flags in its set-up, once the hero is placed and before it uncovers.
    Stage* stage = nullptr;
    for (int frame = 0; frame < 600 && !(stage && PlayerManager::InstanceOrNull() && PlayerManager::Instance()->Player());
         ++frame) {
        host->engine().Frame(1.f / 60.f);
        stage = SceneManager::Current()->FindObjectOfType<Stage>();
    }
    std::vector<std::string> stale;
    if (!stage) {
        ADD_FAILURE() << scene << " never started";
    } else {
        host->engine().Frame(1.f / 60.f);
        for (const std::string& v : vars.read) {
            if (vars.set.count(v))
                continue;
            // A quest flag copied in reads true; a value the scene works out (a count) has moved
            // off the one it is declared with.
            bool given = IsQuest(v) ? stage->StageFlowchart->GetBooleanVariable(v)
                                    : vars.declared.count(v) &&
                                          stage->StageFlowchart->GetVariables().Get(v) != vars.declared.at(v);
            if (!given)
                stale.push_back(v);
        }
    }
    host.reset();
    std::filesystem::remove_all(dir);
    return stale;
}

TEST(DialogueFlags, EveryVariableReadIsSetByTheDialogueOrCopiedByItsScene) {
    SceneManager registry;
    SceneRegistry::RegisterAll(registry);
    size_t checked = 0;
    for (const std::string& scene : SceneDialogues()) {
        if (!registry.HasBuilder(scene))
            continue; // a dialogue whose place is not built yet
        auto path = Resources::Resolve("dialogue/" + scene, {".yarn"});
        ASSERT_TRUE(path) << scene;
        std::vector<std::string> stale = StaleVariables(scene, VariablesOf(*path));
        EXPECT_TRUE(stale.empty()) << scene << " reads, but neither sets nor is given at its start: "
                                   << ::testing::PrintToString(stale);
        ++checked;
    }
    EXPECT_GE(checked, 8u) << "the houses, the village and the openings at least";
}

} // namespace
} // namespace qh
