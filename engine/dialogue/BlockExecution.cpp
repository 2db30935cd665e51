/*
 * Runs dialogue statements from an explicit stack of blocks and statement lists, so a run can
 * pause and continue later without holding a C++ call stack. Start enters the first block, and Run
 * repeats Step until the state leaves Running. Lines, menus and async commands call Wait, then
 * hand out a callback tied to that wait's number, which Resume accepts only while the number is
 * current. Finish ends the run and reports it to the flowchart. Reports and dialogs may call back
 * into this object, so state is set before they are called.
 */
#include "engine/dialogue/BlockExecution.h"

#include "engine/core/Log.h"
#include "engine/dialogue/Flowchart.h"

#include <cmath>

namespace qh::dialogue {

BlockExecution::BlockExecution(Flowchart& flowchart, const Block& start)
    : _flowchart(&flowchart), _start(&start) {}

void BlockExecution::Start() {
    // Keeps the object alive if a callback drops the last other reference. This needs a shared_ptr
    // owner, so Start cannot be called from the constructor.
    auto self = shared_from_this();
    EnterBlock(*_start);
    Run();
}

bool BlockExecution::Runs(const Block* block) const {
    if (Done())
        return false;
    for (auto& f : _frames)
        if (f.block == block)
            return true;
    return false;
}

void BlockExecution::Stop() {
    if (Done())
        return;
    auto self = shared_from_this();
    // Outdates the callbacks already handed out, so one that fires during the block reports below
    // cannot resume the run.
    ++_wait;
    _jumping = false; // a stop during a jump's clean-up wins over the jump
    while (!_frames.empty())
        LeaveBlock();
    // LeaveBlock normally finishes the run with the last block. The stack can be empty from the
    // outset when a jump has just popped that block and its report called Stop; then the run is
    // finished here.
    if (!Done())
        Finish();
}

void BlockExecution::Detach() {
    _state = State::Done;
    // Neither LeaveBlock nor Finish runs, so the flowchart gets no reports; the null pointer below
    // is what their own checks look for.
    _frames.clear();
    _flowchart = nullptr;
}

void BlockExecution::Run() {
    // A callback that fires before Say or an async command returns ends up here. Leaving the work
    // to the outer loop keeps the call stack flat over a long row of instant lines.
    if (_inRun || _state != State::Running)
        return;
    auto self = shared_from_this();
    _inRun = true;
    _steps = 0;
    while (_state == State::Running) {
        // Counts steps since the last Wait, including those that only pop a finished list. Wait
        // resets the count even if its callback comes at once.
        if (++_steps > Flowchart::kMaxStepsWithoutWaiting) {
            LogError(0, "ran " + std::to_string(Flowchart::kMaxStepsWithoutWaiting) +
                            " statements without waiting once; stopped as an endless loop");
            Stop();
            break;
        }
        Step();
    }
    _inRun = false;
}

void BlockExecution::Step() {
    if (_frames.empty()) {
        Finish();
        return;
    }
    Frame& f = _frames.back();
    if (f.cursors.empty()) {
        LeaveBlock();
        return;
    }
    Cursor& c = f.cursors.back();
    if (c.next >= c.list->size()) {
        // Popping a finished list uncovers the one that pushed it, whose index is already past the
        // <<if>> or option group, so the flow goes on after it.
        f.cursors.pop_back();
        return;
    }
    // The index moves before the statement runs: a detour at index 2 leaves 3 behind, and that is
    // where its block continues when the detour returns.
    const Statement& s = (*c.list)[c.next++];
    Execute(s); // may push, pop or wait; nothing above is touched afterwards
}

void BlockExecution::Execute(const Statement& s) {
    std::visit(
        [&](auto& n) {
            using T = std::decay_t<decltype(n)>;
            if constexpr (std::is_same_v<T, LineStmt>)
                ExecuteLine(n, s.line);
            else if constexpr (std::is_same_v<T, OptionsStmt>)
                ExecuteOptions(n, s.line);
            else if constexpr (std::is_same_v<T, IfStmt>)
                ExecuteIf(n, s.line);
            else if constexpr (std::is_same_v<T, SetStmt>)
                ExecuteSet(n, s.line);
            else if constexpr (std::is_same_v<T, JumpStmt>)
                Jump(n.target);
            else if constexpr (std::is_same_v<T, DetourStmt>)
                Detour(n.target, s.line);
            else if constexpr (std::is_same_v<T, ReturnStmt>)
                LeaveBlock();
            else if constexpr (std::is_same_v<T, StopStmt>)
                Stop();
            else if constexpr (std::is_same_v<T, CommandStmt>)
                ExecuteCommand(n, s.line);
            // Declarations took effect when the file was loaded.
        },
        s.node);
}

void BlockExecution::ExecuteLine(const LineStmt& line, int sourceLine) {
    const LineContent& c = line.content;
    if (c.condition) {
        auto ok = Evaluate(*c.condition, sourceLine);
        if (!ok || !ok->IsBool() || !ok->AsBool()) {
            if (ok && !ok->IsBool())
                LogError(sourceLine, "the line's condition is not a bool");
            return;
        }
    }
    DialogueLine out;
    out.speaker = c.speaker;
    try {
        out.text = c.text.Render(_flowchart->Context());
    } catch (const EvalError& e) {
        LogError(sourceLine, e.what());
        return;
    }
    out.tags = c.tags;
    out.block = CurrentBlock()->title;
    out.sourceLine = sourceLine;
    // Without a dialog there is no Wait, so the state stays Running and the loop takes the next
    // statement.
    if (!_flowchart->_say) {
        Log::Warning("Flowchart '" + _flowchart->Name() + "': no say dialog for " +
                     _flowchart->Where(CurrentBlock(), sourceLine) + ": " + out.text);
        return;
    }
    // Must come before Say, which may call back before it returns: Continuation captures the new
    // number, and Resume refuses unless the state is Waiting.
    Wait();
    _flowchart->_say->Say(out, Continuation());
}

void BlockExecution::ExecuteOptions(const OptionsStmt& group, int sourceLine) {
    std::vector<MenuOption> options;
    std::vector<bool> available;
    bool any = false;
    for (auto& o : group.options) {
        MenuOption m;
        m.speaker = o.content.speaker;
        m.tags = o.content.tags;
        m.sourceLine = o.line;
        if (o.content.condition) {
            auto ok = Evaluate(*o.content.condition, o.line);
            if (ok && !ok->IsBool())
                LogError(o.line, "the option's condition is not a bool");
            m.available = ok && ok->IsBool() && ok->AsBool();
        }
        try {
            m.text = o.content.text.Render(_flowchart->Context());
        } catch (const EvalError& e) {
            LogError(o.line, e.what());
            m.available = false;
        }
        any = any || m.available;
        available.push_back(m.available);
        // Unavailable options stay in the list, so an index from the menu is also the index in
        // group.options.
        options.push_back(std::move(m));
    }
    // A menu nobody can answer would hold the player forever.
    if (!any) {
        Log::Warning("Flowchart '" + _flowchart->Name() + "': no option available at " +
                     _flowchart->Where(CurrentBlock(), sourceLine) + "; the menu is skipped");
        return;
    }
    if (!_flowchart->_menu) {
        LogError(sourceLine, "no menu dialog; the menu is skipped");
        return;
    }
    uint64_t wait = Wait();
    // Choose reads both fields, so they are set before ShowMenu, which may answer at once.
    _menuGroup = &group;
    _menuAvailable = std::move(available);
    std::weak_ptr<BlockExecution> weak = weak_from_this();
    _flowchart->_menu->ShowMenu(options, [weak, wait](size_t index) {
        auto self = weak.lock();
        return self && self->Choose(wait, index);
    });
}

// Returns whether the pick was taken. An outdated, out-of-range or unavailable pick changes
// nothing, so the same menu can still be answered.
bool BlockExecution::Choose(uint64_t wait, size_t index) {
    if (wait != _wait || _state != State::Waiting || !_menuGroup)
        return false;
    if (index >= _menuGroup->options.size() || !_menuAvailable[index])
        return false;
    // Copied to a local because Resume clears _menuGroup before it calls the lambda.
    const OptionsStmt* group = _menuGroup;
    return Resume(wait, [this, group, index] { Push(group->options[index].body); });
}

// Pushes at most one body, that of the first clause that is true or has no condition. An error or
// a non-bool ends the whole statement, so a later <<else>> does not run either.
void BlockExecution::ExecuteIf(const IfStmt& ifs, int sourceLine) {
    for (auto& clause : ifs.clauses) {
        if (clause.condition) {
            auto v = Evaluate(*clause.condition, sourceLine);
            if (!v)
                return; // logged; no branch runs
            if (!v->IsBool()) {
                LogError(sourceLine, "the condition of <<if>> is not a bool");
                return;
            }
            if (!v->AsBool())
                continue;
        }
        Push(clause.body);
        return;
    }
}

void BlockExecution::ExecuteSet(const SetStmt& set, int sourceLine) {
    auto v = Evaluate(*set.value, sourceLine);
    if (!v)
        return;
    Value result = *v;
    if (set.mode != SetStmt::Mode::Assign) {
        auto old = _flowchart->_variables.Get(set.variable);
        if (!old || !old->IsNumber() || !v->IsNumber()) {
            LogError(sourceLine, "+= and -= need a number variable and a number value");
            return;
        }
        double d = v->AsNumber();
        // With 10 stored, += 3 gives 13 and -= 3 gives 7.
        result = old->AsNumber() + (set.mode == SetStmt::Mode::Add ? d : -d);
    }
    auto r = _flowchart->_variables.Set(set.variable, result);
    if (r == Variables::SetResult::WrongType) {
        auto old = _flowchart->_variables.Get(set.variable);
        LogError(sourceLine, "$" + set.variable + " is a " + std::string(Value::TypeName(old->type())) +
                                 ", not a " + std::string(Value::TypeName(result.type())));
    } else if (r == Variables::SetResult::Missing) {
        LogError(sourceLine, "no variable $" + set.variable);
    }
}

void BlockExecution::ExecuteCommand(const CommandStmt& cmd, int sourceLine) {
    auto it = _flowchart->_commands.find(cmd.name);
    if (it == _flowchart->_commands.end()) {
        LogError(sourceLine, "no operation named '" + cmd.name + "'; skipped");
        return;
    }
    std::vector<std::string> args;
    try {
        for (auto& a : cmd.args)
            args.push_back(a.Render(_flowchart->Context()));
    } catch (const EvalError& e) {
        LogError(sourceLine, "<<" + cmd.name + ">>: " + e.what() + "; skipped");
        return;
    }
    // Copied: the operation may replace itself in the registry.
    Flowchart::CommandEntry entry = it->second;
    if (entry.sync) {
        entry.sync(args);
        return;
    }
    // Waiting starts before the call, since the operation may finish at once.
    Wait();
    entry.async(args, Continuation());
}

void BlockExecution::Jump(const std::string& target) {
    // An unknown target still unwinds every block, and then ends the run instead of entering a new
    // one.
    const Block* b = _flowchart->FindBlock(target);
    // The detour stack goes: a jump never comes back.
    _jumping = true;
    // Each LeaveBlock reports to the flowchart, and that may stop or detach this run; the Done
    // checks then keep the new block from being entered.
    while (!_frames.empty() && !Done())
        LeaveBlock();
    _jumping = false;
    if (Done())
        return;
    if (!b)
        Finish();
    else
        EnterBlock(*b);
}

void BlockExecution::Detour(const std::string& target, int sourceLine) {
    const Block* b = _flowchart->FindBlock(target);
    // Unlike a jump, a detour to an unknown block is passed over and the current block goes on.
    if (!b)
        return;
    // The starting block counts too: with a limit of 3, two nested detours fit and the third stops
    // the run.
    if (_frames.size() >= static_cast<size_t>(Flowchart::kMaxDetourDepth)) {
        LogError(sourceLine,
                 "detours nested deeper than " + std::to_string(Flowchart::kMaxDetourDepth) + "; stopped");
        Stop();
        return;
    }
    EnterBlock(*b);
}

void BlockExecution::EnterBlock(const Block& block) {
    // The frame and its body are in place before the report, so whoever reacts to it finds the
    // block running, and a Stop from there can unwind it.
    _frames.push_back({&block, {}});
    Push(block.body);
    _flowchart->BlockStarted(block);
}

// Pops the current block. A jump refills the stack before anything can see it empty; any other
// way an empty stack means this run is over.
void BlockExecution::LeaveBlock() {
    if (_frames.empty())
        return;
    const Block* b = _frames.back().block;
    _frames.pop_back();
    // Finish comes before the block's own report, so Done is already true when the last block is
    // reported finished. A Detach in between nulls the pointer, hence the test below.
    if (_frames.empty() && !_jumping)
        Finish();
    if (_flowchart)
        _flowchart->BlockFinished(*b);
}

void BlockExecution::Finish() {
    // Set before the flowchart is told, so a Stop called from there returns at once.
    _state = State::Done;
    ++_wait;
    if (_flowchart)
        _flowchart->ExecutionDone(this);
}

uint64_t BlockExecution::Wait() {
    _state = State::Waiting;
    _steps = 0;
    return ++_wait;
}

std::function<void()> BlockExecution::Continuation() {
    // Held weakly, so a dialog that keeps the callback does not keep the run alive; after the run
    // is gone the callback does nothing.
    std::weak_ptr<BlockExecution> weak = weak_from_this();
    uint64_t wait = _wait;
    return [weak, wait] {
        if (auto self = weak.lock())
            self->Resume(wait, nullptr);
    };
}

bool BlockExecution::Resume(uint64_t wait, const std::function<void()>& beforeResuming) {
    // Makes callbacks one-shot. After wait 4 resumes, a second call fails on the state while the
    // run is Running, and on the number once the next Wait makes it 5.
    if (wait != _wait || _state != State::Waiting || !_flowchart)
        return false;
    _menuGroup = nullptr;
    // Runs before stepping starts, so a chosen option's body is on top of the stack when the loop
    // goes on.
    if (beforeResuming)
        beforeResuming();
    _state = State::Running;
    Run(); // returns at once when we are inside Run already: its loop carries on
    return true;
}

std::optional<Value> BlockExecution::Evaluate(const Expression& e, int sourceLine) {
    try {
        return e.Evaluate(_flowchart->Context());
    } catch (const EvalError& err) {
        LogError(sourceLine, err.what());
        return std::nullopt;
    }
}

void BlockExecution::LogError(int sourceLine, const std::string& message) const {
    if (!_flowchart)
        return;
    Log::Error("Flowchart '" + _flowchart->Name() + "': " + _flowchart->Where(CurrentBlock(), sourceLine) +
               ": " + message);
}

} // namespace qh::dialogue
