#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace qh {

class GameObject;

// A template of interface objects from a layout file's "prefabs" (the item list's row): each
// Instantiate builds a fresh copy under a parent. Cheap to copy; empty when default-made.
class UIPrefab {
public:
    using Json = nlohmann::ordered_json;
    UIPrefab() = default;
    UIPrefab(std::string name, std::shared_ptr<const Json> node, std::shared_ptr<const Json> styles,
             std::string source)
        : _name(std::move(name)), _node(std::move(node)), _styles(std::move(styles)),
          _source(std::move(source)) {}

    explicit operator bool() const { return _node != nullptr; }
    const std::string& name() const { return _name; }
    // The copy is made in the parent's scene; nullptr for an empty prefab or a missing parent.
    GameObject* Instantiate(GameObject* parent) const;

private:
    std::string _name;
    std::shared_ptr<const Json> _node;
    std::shared_ptr<const Json> _styles;
    std::string _source;
};

} // namespace qh
