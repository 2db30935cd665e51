#pragma once
#include "engine/dialogue/Ast.h"
#include "engine/dialogue/MenuHandler.h"
#include "engine/dialogue/SayHandler.h"
#include "engine/dialogue/Variables.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qh::dialogue {

class BlockExecution;

// One scene's dialogue: the blocks of a .yarn file, their variables, the operations they may call
// and the dialog windows they talk to. Knows nothing of the game.
//
// Runs without threads: ExecuteBlock runs the block at once up to the first line, menu or awaitable
// command, which pause it until their callback comes (in the same call or a later frame). Several
// blocks may run side by side; each runs with its own detour stack.
class Flowchart : private ExpressionContext {
public:
    using Command = std::function<void(const std::vector<std::string>& args)>;
    // Calls `done` once the operation is over (a walk, a fade); the block waits until then.
    using AsyncCommand =
        std::function<void(const std::vector<std::string>& args, std::function<void()> done)>;
    using Function = std::function<Value(const std::vector<Value>& args)>;
    using BlockListener = std::function<void(const Block& block)>;

    // Statements run without the block waiting once before it counts as an endless loop and is stopped.
    static constexpr int kMaxStepsWithoutWaiting = 100000;
    static constexpr int kMaxDetourDepth = 64;

    explicit Flowchart(std::string name = "Flowchart");
    ~Flowchart() override;
    Flowchart(const Flowchart&) = delete;
    Flowchart& operator=(const Flowchart&) = delete;

    const std::string& Name() const { return _name; }

    // Stops whatever runs and replaces the blocks and variables. On errors (each logged and kept
    // in LoadErrors as "file:line: message") the flowchart is left empty and false is returned.
    bool Load(std::string_view source, const std::string& fileName);
    bool LoadFile(const std::string& path);
    const std::vector<std::string>& LoadErrors() const { return _loadErrors; }

    // --- blocks ---
    const Block* FindBlock(std::string_view name) const; // none when there is no such block
    std::vector<const Block*> Blocks() const;            // in file order
    // Refused, with a log line, for a missing block or one that is running already.
    bool ExecuteBlock(std::string_view name);
    bool ExecuteBlock(const Block* block);
    bool HasExecutingBlocks() const;
    bool IsExecuting(std::string_view name) const;
    // The block that started most recently (by ExecuteBlock, jump or detour); none before any.
    const Block* SelectedBlock() const { return _selected; }
    // Every jump/detour target in the block's body; empty for a missing block.
    std::vector<const Block*> GetConnectedBlocks(std::string_view name) const;
    // Ends every running block now (block-finished listeners are told); pending callbacks go stale.
    void StopAllBlocks();
    int VisitCount(std::string_view name) const; // times the block has finished

    // --- variables (names with or without '$') ---
    // A missing name, or a variable of another type, changes nothing and logs a warning.
    bool SetBooleanVariable(const std::string& name, bool value);
    bool GetBooleanVariable(const std::string& name) const; // false when missing
    bool SetIntegerVariable(const std::string& name, int value);
    int GetIntegerVariable(const std::string& name) const; // nearest integer; 0 when missing
    bool SetNumberVariable(const std::string& name, double value);
    double GetNumberVariable(const std::string& name) const;
    bool SetStringVariable(const std::string& name, const std::string& value);
    std::string GetStringVariable(const std::string& name) const;
    bool HasVariable(const std::string& name) const { return _variables.Has(Variables::Normalize(name)); }
    Variables& GetVariables() { return _variables; }

    // --- operations the blocks call as <<Name args>> ---
    void AddCommand(const std::string& name, Command command);
    void AddAsyncCommand(const std::string& name, AsyncCommand command);
    void RemoveCommand(const std::string& name);
    bool HasCommand(const std::string& name) const { return _commands.count(name) != 0; }
    // Functions for expressions, beside the built-in visited("Block") and visited_count("Block").
    void AddFunction(const std::string& name, Function function);

    // --- dialog windows (not owned; clear before they die) ---
    void SetSayHandler(SayHandler* handler) { _say = handler; }
    void SetMenuHandler(MenuHandler* handler) { _menu = handler; }

    // --- notifications; ids for RemoveListener ---
    int AddBlockStartedListener(BlockListener listener);
    int AddBlockFinishedListener(BlockListener listener);
    void RemoveListener(int id);

private:
    friend class BlockExecution;
    struct CommandEntry {
        Command sync;
        AsyncCommand async;
    };

    std::optional<Value> GetVariable(const std::string& name) const override;
    Value CallFunction(const std::string& name, const std::vector<Value>& args) const override;
    const ExpressionContext& Context() const { return *this; }

    template <class T> bool SetTyped(const std::string& name, T value);
    std::optional<Value> GetTyped(const std::string& name, Value::Type type) const;
    void Notify(bool started, const Block& block);
    void BlockStarted(const Block& block);
    void BlockFinished(const Block& block);
    void ExecutionDone(BlockExecution* execution);
    std::string Where(const Block* block, int line) const;

    std::string _name;
    std::unique_ptr<Program> _program;
    std::map<std::string, const Block*, std::less<>> _blocks;
    std::vector<std::string> _loadErrors;
    Variables _variables;
    std::map<std::string, CommandEntry> _commands;
    std::map<std::string, Function> _functions;
    std::map<std::string, int, std::less<>> _visits;
    SayHandler* _say = nullptr;
    MenuHandler* _menu = nullptr;
    std::vector<std::shared_ptr<BlockExecution>> _executions;
    const Block* _selected = nullptr;
    struct Listener {
        int id;
        bool started;
        BlockListener fn;
    };
    std::vector<Listener> _listeners;
    int _nextListener = 1;
};

} // namespace qh::dialogue
