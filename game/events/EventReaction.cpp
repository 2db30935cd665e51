/*
 * Holds an ordered list of steps and runs it when a zone fires. A step is either a function added
 * by code or the name of an operation, and the name is resolved against the scene's live
 * components only when its turn comes. An earlier step can therefore change which component
 * answers a later one.
 */
#include "game/events/EventReaction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace qh {
namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The first match in scene order, then component order, wins when several components offer the
// same name. Objects being destroyed and dead components are passed over. Without an owner or a
// scene the result is null, so Invoke warns for each named step but still runs the plain calls.
OperationTarget* FindTarget(const GameObject* owner, const std::string& name) {
    Scene* scene = owner ? owner->scene() : nullptr;
    if (!scene)
        return nullptr;
    for (auto& go : scene->objects()) {
        if (go->IsBeingDestroyed())
            continue;
        for (auto& c : go->components())
            if (auto* t = dynamic_cast<OperationTarget*>(c.get()); t && c->IsAlive() && t->HasOperation(name))
                return t;
    }
    return nullptr;
}

} // namespace

std::vector<std::string> EventReaction::OperationNames() const {
    std::vector<std::string> out;
    for (auto& s : _steps)
        if (!s.operation.empty())
            out.push_back(s.operation);
    return out;
}

void EventReaction::Invoke(GameObject* owner) const {
    // A step may change the list (a script rebinding its zone): run a copy.
    auto steps = _steps;
    for (auto& s : steps) {
        if (s.call) {
            s.call();
            continue;
        }
        if (OperationTarget* t = FindTarget(owner, s.operation)) {
            t->InvokeOperation(s.operation);
        } else {
            Log::Warning("zone '" + (owner ? owner->name() : std::string("?")) +
                         "': no script offers operation '" + s.operation + "'");
        }
    }
}

// Names are trimmed and empty pieces dropped: " Open; ;Close," gives "Open" and "Close".
std::vector<std::string> EventReaction::SplitNames(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (char ch : text) {
        if (ch == ';' || ch == ',') {
            if (auto t = Trim(cur); !t.empty())
                out.push_back(t);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    // The last name has no separator after it, so it is still in `cur` when the loop ends.
    if (auto t = Trim(cur); !t.empty())
        out.push_back(t);
    return out;
}

} // namespace qh
