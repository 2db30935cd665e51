/*
 * Holds one loaded dialogue and the state its running blocks share: variables, visit counts,
 * registered operations and listeners. Load parses the source, indexes the blocks by title and
 * evaluates the declared variables; ExecuteBlock then creates a BlockExecution that stays in
 * _executions until ExecutionDone removes it. BlockStarted and BlockFinished update the selection
 * and visit counts before telling the listeners. Expressions reach variables and functions through
 * the private ExpressionContext side. The block index and the selection point into _program, so
 * they must be reset together with it.
 */
#include "engine/dialogue/Flowchart.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/dialogue/BlockExecution.h"
#include "engine/dialogue/YarnParser.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qh::dialogue {

Flowchart::Flowchart(std::string name) : _name(std::move(name)) {}

Flowchart::~Flowchart() {
    // Callbacks still held by dialog windows or operations must find nothing to resume.
    for (auto& e : _executions)
        e->Detach();
}

// Variables and visit counts start afresh, while commands, functions, listeners and dialog windows
// stay registered.
bool Flowchart::Load(std::string_view source, const std::string& fileName) {
    // Executions refer to blocks owned by _program, so they are stopped before it is released.
    StopAllBlocks();
    _program.reset();
    _blocks.clear();
    _variables.Clear();
    _visits.clear();
    _selected = nullptr;
    ParseResult r = YarnParser::Parse(source, fileName);
    _loadErrors = std::move(r.errors);
    for (auto& e : _loadErrors)
        Log::Error("Flowchart '" + _name + "': " + e);
    if (!r.Ok())
        return false;
    _program = std::move(r.program);
    // The map holds plain pointers; _program owns the blocks. With equal titles, emplace would
    // keep the first.
    for (auto& b : _program->blocks)
        _blocks.emplace(b->title, b.get());
    // Initial values are evaluated in order against this flowchart. A function used in one is
    // looked up now, so it must be added before Load.
    for (auto* d : _program->declarations)
        _variables.Declare(d->variable, d->value->Evaluate(Context()));
    return true;
}

bool Flowchart::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    // When the size can't be determined, ec is set and the returned size means nothing, so the
    // limit is skipped and a readable stream is still loaded.
    if (!in || (!ec && size > Resources::kMaxTextBytes)) {
        _loadErrors = {path + (in ? ": too large to be a dialogue" : ": cannot be read")};
        Log::Error("Flowchart '" + _name + "': " + _loadErrors.front());
        StopAllBlocks();
        _program.reset();
        _blocks.clear();
        _variables.Clear();
        _selected = nullptr;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // The temporary string lives until Load returns, long enough for the string_view parameter.
    return Load(ss.str(), path);
}

// The pointer stays valid only until the next load.
const Block* Flowchart::FindBlock(std::string_view name) const {
    auto it = _blocks.find(name);
    return it == _blocks.end() ? nullptr : it->second;
}

// Walks the program because _blocks is sorted by title.
std::vector<const Block*> Flowchart::Blocks() const {
    std::vector<const Block*> out;
    if (_program)
        for (auto& b : _program->blocks)
            out.push_back(b.get());
    return out;
}

bool Flowchart::ExecuteBlock(std::string_view name) {
    const Block* b = FindBlock(name);
    if (!b) {
        Log::Error("Flowchart '" + _name + "': no block named '" + std::string(name) + "'");
        return false;
    }
    return ExecuteBlock(b);
}

bool Flowchart::ExecuteBlock(const Block* block) {
    // Comparing pointers, not just titles, refuses a block of another flowchart that has the same
    // title. The title is read first, so the pointer must refer to a block that still exists.
    if (!block || FindBlock(block->title) != block) {
        Log::Error("Flowchart '" + _name + "': the block to execute is not one of mine");
        return false;
    }
    if (IsExecuting(block->title)) {
        Log::Warning("Flowchart '" + _name + "': block '" + block->title + "' is already executing");
        return false;
    }
    auto e = std::make_shared<BlockExecution>(*this, *block);
    // Registered before Start, because the block may run, and even finish, within that call. The
    // local shared_ptr keeps the execution alive if ExecutionDone removes the entry meanwhile. A
    // true result means started, not finished.
    _executions.push_back(e);
    e->Start();
    return true;
}

bool Flowchart::HasExecutingBlocks() const {
    for (auto& e : _executions)
        if (!e->Done())
            return true;
    return false;
}

bool Flowchart::IsExecuting(std::string_view name) const {
    const Block* b = FindBlock(name);
    if (!b)
        return false;
    for (auto& e : _executions)
        if (e->Runs(b))
            return true;
    return false;
}

std::vector<const Block*> Flowchart::GetConnectedBlocks(std::string_view name) const {
    std::vector<const Block*> out;
    // Targets are stored as titles; those without a matching block are left out.
    if (const Block* b = FindBlock(name))
        for (auto& t : b->connected)
            if (const Block* c = FindBlock(t))
                out.push_back(c);
    return out;
}

// Working on a copy also keeps the loop valid when ExecutionDone erases entries, and keeps each
// execution alive during its Stop.
void Flowchart::StopAllBlocks() {
    auto running = _executions; // listeners may start new blocks meanwhile; those keep running
    for (auto& e : running)
        e->Stop();
}

int Flowchart::VisitCount(std::string_view name) const {
    auto it = _visits.find(name);
    return it == _visits.end() ? 0 : it->second;
}

// This may release the last reference, so an execution that calls it and then carries on needs
// another one held elsewhere.
void Flowchart::ExecutionDone(BlockExecution* execution) {
    std::erase_if(_executions, [&](auto& e) { return e.get() == execution; });
}

// Gives for example "block 'Start' (intro.yarn:12)"; without a positive line the part in
// parentheses is dropped, and a null block shows as '?'.
std::string Flowchart::Where(const Block* block, int line) const {
    std::string s = "block '" + (block ? block->title : std::string("?")) + "'";
    if (block && line > 0)
        s += " (" + block->file + ":" + std::to_string(line) + ")";
    return s;
}

// --- variables ---------------------------------------------------------------------------------

template <class T> bool Flowchart::SetTyped(const std::string& name, T value) {
    // An int becomes a number Value, so integer and number setters work on the same variables.
    Value v(value);
    switch (_variables.Set(name, v)) {
    case Variables::SetResult::Ok:
        return true;
    case Variables::SetResult::Missing:
        Log::Warning("Flowchart '" + _name + "': no variable named '" + name + "'");
        return false;
    case Variables::SetResult::WrongType:
        Log::Warning("Flowchart '" + _name + "': variable '" + name + "' is a " +
                     std::string(Value::TypeName(_variables.Get(name)->type())) + ", not a " +
                     std::string(Value::TypeName(v.type())));
        return false;
    }
    return false;
}

// A missing variable and a wrong type both give nullopt after a warning; the public getters turn
// that into false, 0 or an empty string.
std::optional<Value> Flowchart::GetTyped(const std::string& name, Value::Type type) const {
    auto v = _variables.Get(name);
    if (!v) {
        Log::Warning("Flowchart '" + _name + "': no variable named '" + name + "'");
        return std::nullopt;
    }
    if (v->type() != type) {
        Log::Warning("Flowchart '" + _name + "': variable '" + name + "' is a " +
                     std::string(Value::TypeName(v->type())) + ", not a " +
                     std::string(Value::TypeName(type)));
        return std::nullopt;
    }
    return v;
}

bool Flowchart::SetBooleanVariable(const std::string& name, bool value) {
    return SetTyped(name, value);
}
bool Flowchart::GetBooleanVariable(const std::string& name) const {
    auto v = GetTyped(name, Value::Type::Bool);
    return v && v->AsBool();
}
bool Flowchart::SetIntegerVariable(const std::string& name, int value) {
    return SetTyped(name, value);
}
// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int Flowchart::GetIntegerVariable(const std::string& name) const {
    auto v = GetTyped(name, Value::Type::Number);
    // Rounded, not truncated: 2.9999999 from a sum of fractions is meant as 3.
    return v ? static_cast<int>(std::lround(v->AsNumber())) : 0;
}
bool Flowchart::SetNumberVariable(const std::string& name, double value) {
    return SetTyped(name, value);
}
double Flowchart::GetNumberVariable(const std::string& name) const {
    auto v = GetTyped(name, Value::Type::Number);
    return v ? v->AsNumber() : 0.0;
}
bool Flowchart::SetStringVariable(const std::string& name, const std::string& value) {
    return SetTyped(name, value);
}
std::string Flowchart::GetStringVariable(const std::string& name) const {
    auto v = GetTyped(name, Value::Type::String);
    return v ? v->AsString() : std::string();
}

// Unlike GetTyped, this logs nothing; the evaluator gets an empty result.
std::optional<Value> Flowchart::GetVariable(const std::string& name) const {
    return _variables.Get(name);
}

Value Flowchart::CallFunction(const std::string& name, const std::vector<Value>& args) const {
    // Built-ins are matched first, so a function added under either name is never called. A title
    // that doesn't exist counts as 0 visits, not as an error.
    if (name == "visited" || name == "visited_count") {
        if (args.size() != 1 || !args[0].IsString())
            throw EvalError(name + "() takes one block title");
        int n = VisitCount(args[0].AsString());
        if (name == "visited")
            return n > 0;
        return n;
    }
    auto it = _functions.find(name);
    if (it == _functions.end())
        throw EvalError("unknown function " + name + "()");
    // Arguments are passed on unchecked; each function must verify their number and types itself.
    return it->second(args);
}

// --- commands and listeners --------------------------------------------------------------------

void Flowchart::AddCommand(const std::string& name, Command command) {
    // The whole entry is replaced, so a name is either sync or async, and the latest registration
    // wins.
    _commands[name] = {std::move(command), {}};
}

void Flowchart::AddAsyncCommand(const std::string& name, AsyncCommand command) {
    _commands[name] = {{}, std::move(command)};
}

void Flowchart::RemoveCommand(const std::string& name) {
    _commands.erase(name);
}

void Flowchart::AddFunction(const std::string& name, Function function) {
    _functions[name] = std::move(function);
}

int Flowchart::AddBlockStartedListener(BlockListener listener) {
    // Both kinds of listener share one list and one id counter starting at 1, so RemoveListener
    // needs only the id.
    _listeners.push_back({_nextListener, true, std::move(listener)});
    return _nextListener++;
}

int Flowchart::AddBlockFinishedListener(BlockListener listener) {
    _listeners.push_back({_nextListener, false, std::move(listener)});
    return _nextListener++;
}

void Flowchart::RemoveListener(int id) {
    std::erase_if(_listeners, [id](auto& l) { return l.id == id; });
}

// Because of the copy, a listener removed by an earlier one is still called this time, and one
// added now waits for the next notification.
void Flowchart::Notify(bool started, const Block& block) {
    auto listeners = _listeners; // a listener may remove itself
    for (auto& l : listeners)
        if (l.started == started)
            l.fn(block);
}

void Flowchart::BlockStarted(const Block& block) {
    // Set first, so listeners asking for SelectedBlock get this block.
    _selected = &block;
    Notify(true, block);
}

void Flowchart::BlockFinished(const Block& block) {
    // Counted before the listeners run: on the first finish they already see VisitCount 1.
    ++_visits[block.title];
    Notify(false, block);
}

} // namespace qh::dialogue
