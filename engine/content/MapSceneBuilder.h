#pragma once
#include "engine/content/MapSceneContext.h"

#include <functional>
#include <string>

namespace qh {

class SceneManager;
struct TiledMap;

// Builds a scene from its Tiled map "scenes/<SceneName>.tmj" (found through Resources):
//   SceneRoot
//     TileMap/<tile layer>...   one TileLayerRenderer per tile layer
//     Characters, Objects, Effects, Events, Collision, Markers (always), and any other object layer
//       <object>...             one object per map object, with a MapObject; Collision objects get
//                               solid colliders, Events objects trigger colliders
//     <the scene script's object>, made by the attach callback
// then runs the object type factories, the scene script's attach callback and its bindings.
// Any failure (bad map, unknown template, a missing bound object) throws MapError, which fails
// the scene load with the message in the log.
class MapSceneBuilder {
public:
    using ScriptAttach = std::function<void(MapSceneContext&)>;
    static constexpr const char* kRootName = "SceneRoot";

    // Makes scene `sceneName` loadable by name from its map.
    static void Register(SceneManager& scenes, const std::string& sceneName, ScriptAttach attach = {});
    // Builds into `scene` from a map file (a file path, or a resource path like "scenes/Cave.tmj").
    static void Build(Scene& scene, const std::string& mapFile, const ScriptAttach& attach = {});
    // Builds into `scene` from a map already read.
    static void Build(Scene& scene, const TiledMap& map, const ScriptAttach& attach = {});
    // The map file of a scene; throws MapError when there is none.
    static std::string MapFileFor(const std::string& sceneName);
};

} // namespace qh
