#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qh {

class GameObject;
class MapObject;
class MapSceneContext;

// What the game makes of a map object of a given type (class): the factory adds its components
// (a search zone, a scene exit, ...) to the object already made for it, which carries a MapObject
// and, for zones, its collider. The game registers these once at start-up.
class MapObjectTypes {
public:
    using Factory = std::function<void(GameObject& object, const MapObject& data, MapSceneContext& context)>;

    static void Register(const std::string& type, Factory factory);
    static void Unregister(const std::string& type);
    static bool Has(const std::string& type);
    static const Factory* Find(const std::string& type);
    static std::vector<std::string> Types();
    static void Clear();
};

} // namespace qh
