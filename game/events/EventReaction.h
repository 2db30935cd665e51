#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qh {

class GameObject;

// A scene object that offers public operations by name (the scene scripts): what a zone's
// reaction and a dialogue's <<Operation>> call.
class OperationTarget {
public:
    virtual ~OperationTarget() = default;
    virtual bool HasOperation(const std::string& name) const = 0;
    // Runs the operation at once; false when there is none of that name.
    virtual bool InvokeOperation(const std::string& name) = 0;
};

// The reaction bound to a zone: operations of the scene's script by name (from the map) and
// plain calls added by code, run in the order they were bound.
class EventReaction {
public:
    void AddOperation(std::string name) { _steps.push_back({std::move(name), {}}); }
    void AddListener(std::function<void()> fn) { _steps.push_back({{}, std::move(fn)}); }
    void Clear() { _steps.clear(); }
    bool Empty() const { return _steps.empty(); }
    size_t Count() const { return _steps.size(); }
    std::vector<std::string> OperationNames() const;

    // Runs every step. Named operations are looked up on the scripts of `owner`'s scene; one that
    // no script offers is skipped with a warning naming the zone.
    void Invoke(GameObject* owner) const;

    // The names of a map property: one operation, or several separated by ';' or ','.
    static std::vector<std::string> SplitNames(const std::string& text);

private:
    struct Step {
        std::string operation;
        std::function<void()> call;
    };
    std::vector<Step> _steps;
};

} // namespace qh
