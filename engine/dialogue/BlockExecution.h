#pragma once
#include "engine/dialogue/Ast.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qh::dialogue {

class Flowchart;

// One run of a block started by ExecuteBlock: a stack of blocks (detours) and, per block, a stack of
// statement lists (if branches, option bodies). Steps until something has to wait, then hands out a
// one-shot callback that carries on from there.
class BlockExecution : public std::enable_shared_from_this<BlockExecution> {
public:
    BlockExecution(Flowchart& flowchart, const Block& start);
    void Start();
    // Ends at once; every block still on the stack is reported finished.
    void Stop();
    // The flowchart is going away: end without telling anyone.
    void Detach();
    bool Done() const { return _state == State::Done; }
    bool Runs(const Block* block) const;

private:
    struct Cursor {
        const StatementList* list;
        size_t next;
    };
    struct Frame {
        const Block* block;
        std::vector<Cursor> cursors;
    };
    enum class State { Running, Waiting, Done };

    void Run();
    void Step();
    void Execute(const Statement& s);
    void ExecuteLine(const LineStmt& line, int sourceLine);
    void ExecuteOptions(const OptionsStmt& options, int sourceLine);
    void ExecuteIf(const IfStmt& ifs, int sourceLine);
    void ExecuteSet(const SetStmt& set, int sourceLine);
    void ExecuteCommand(const CommandStmt& cmd, int sourceLine);
    void Jump(const std::string& target);
    void Detour(const std::string& target, int sourceLine);

    void EnterBlock(const Block& block);
    void LeaveBlock();
    void Finish();
    void Push(const StatementList& list) { _frames.back().cursors.push_back({&list, 0}); }

    // Pausing: Wait() starts a wait and returns its id; the callbacks made from it carry on only if
    // that wait is still the current one.
    uint64_t Wait();
    std::function<void()> Continuation();
    bool Resume(uint64_t wait, const std::function<void()>& beforeResuming);
    bool Choose(uint64_t wait, size_t index);

    // Evaluates with errors logged; none on error.
    std::optional<Value> Evaluate(const Expression& e, int sourceLine);
    void LogError(int sourceLine, const std::string& message) const;
    const Block* CurrentBlock() const { return _frames.empty() ? nullptr : _frames.back().block; }

    Flowchart* _flowchart;
    const Block* _start;
    std::vector<Frame> _frames;
    State _state = State::Running;
    uint64_t _wait = 0;
    bool _inRun = false;
    bool _jumping = false;
    int _steps = 0;
    const OptionsStmt* _menuGroup = nullptr;
    std::vector<bool> _menuAvailable;
};

} // namespace qh::dialogue
