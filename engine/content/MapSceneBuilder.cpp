/*
 * Builds a scene from a map in passes, because later steps look up what earlier ones made.
 * Builder::Run first creates the root, the tile layers and the layer parents, then one object per
 * map object, recording each in the context and in _built. Only then does it add colliders and
 * sprites and run the type factories, followed by the attach callback, the recorded bindings and
 * the switching off of inactive objects. The static functions find or load the map and hand it to
 * a Builder used for one run.
 */
#include "engine/content/MapSceneBuilder.h"

#include "engine/content/MapBounds.h"
#include "engine/content/MapObject.h"
#include "engine/content/MapObjectTypes.h"
#include "engine/content/MapOutline.h"
#include "engine/content/MapTileSprite.h"
#include "engine/content/MapTiles.h"
#include "engine/content/Templates.h"
#include "engine/content/TileLayerRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace qh {
namespace {

// These parents are created even when the map lacks the layer, so scripts and factories can count
// on ctx.Layer() finding them.
const char* const kStandardLayers[] = {"Characters", "Objects", "Effects", "Events", "Collision", "Markers"};

enum class ColliderMode { None, Solid, Trigger };

// The collider an object gets from its layer alone; its "collider" property can override this in
// Complete. The comparison is exact, so a layer named "collision" gets none.
ColliderMode DefaultMode(const std::string& layer) {
    if (layer == "Collision")
        return ColliderMode::Solid;
    if (layer == "Events")
        return ColliderMode::Trigger;
    return ColliderMode::None;
}

// What the second pass needs about an object from the first. source points into the map's own
// layers, so the map must stay alive and unchanged until Run returns.
struct Built {
    GameObject* go;
    MapObject* data;
    const TiledObject* source;
    std::string layer;
};

class Builder {
public:
    Builder(Scene& scene, const TiledMap& map) : _scene(scene), _map(map) {}

    // The order of the steps matters. Factories and the attach callback may look up any map
    // object, so all of them exist before the first factory runs. Bindings recorded by either are
    // resolved after both, so they can also name objects the script has just made.
    void Run(const MapSceneBuilder::ScriptAttach& attach) {
        MapCoordinates coords{{_map.properties.GetFloat("originX"), _map.properties.GetFloat("originY")}};
        _tiles = MakeTiles(coords);
        // Without a map background, the scene keeps its own settings.
        if (_map.background) {
            _scene.background = *_map.background;
            _scene.hasBackground = true;
        }
        GameObject* root = _scene.CreateObject(MapSceneBuilder::kRootName);
        root->AddComponent<MapBounds>()->world = MapBounds::Of(_map, coords);
        MapSceneContext ctx(_scene, _map, coords, root);
        BuildTileLayers(root);
        // Comes before the object pass, so the standard parents are created in this fixed order,
        // and other object layers follow as their first object appears.
        for (const char* name : kStandardLayers)
            LayerObject(ctx, name);
        for (const auto& layer : _map.layers)
            if (layer.kind == TiledLayer::Kind::Objects)
                for (const auto& obj : layer.objects)
                    CreateObject(ctx, layer, obj, coords);
        for (auto& b : _built)
            Complete(ctx, b);
        if (attach)
            attach(ctx);
        ctx.ResolveBindings();
        // Switched off last, so that everything above could still find and set them up.
        for (auto& b : _built)
            if (b.go->IsAlive() && b.source->properties.Has("active") &&
                !b.source->properties.GetBool("active"))
                b.go->SetActive(false);
    }

private:
    [[noreturn]] void Fail(const std::string& what) const { throw MapError(_map.source, what); }

    std::shared_ptr<MapTiles> MakeTiles(MapCoordinates coords) {
        auto tiles = std::make_shared<MapTiles>();
        tiles->tilesets = _map.tilesets;
        tiles->coords = coords;
        // Adds one entry per tileset, null for a tileset without a single image, so an index into
        // tilesets also fits images.
        for (const auto& ts : _map.tilesets)
            tiles->images.push_back(ts.imageFile.empty() ? nullptr : TilesetImage::Get(ts.imageFile));
        return tiles;
    }

    void BuildTileLayers(GameObject* root) {
        GameObject* holder = _scene.CreateObject("TileMap", root);
        // Counts tile layers only, so in a map with Ground (tiles), Props (objects) and Roof
        // (tiles) the default orders are 0 and 1. Later tile layers get higher numbers.
        int index = 0;
        for (const auto& layer : _map.layers) {
            if (layer.kind != TiledLayer::Kind::Tiles)
                continue;
            GameObject* go = _scene.CreateObject(layer.name, holder);
            auto* r = go->AddComponent<TileLayerRenderer>();
            r->tiles = _tiles;
            r->layer = layer;
            r->tileWidth = _map.tileWidth;
            r->tileHeight = _map.tileHeight;
            r->sortingLayer = layer.properties.GetInt("sortingLayer", -100);
            r->sortingOrder = layer.properties.GetInt("sortingOrder", index);
            ++index;
        }
    }

    // Finds or creates, so object layers that share a name, or use a standard one, share a single
    // parent.
    GameObject* LayerObject(MapSceneContext& ctx, const std::string& name) {
        if (GameObject* go = ctx.Layer(name))
            return go;
        GameObject* go = _scene.CreateObject(name, ctx.root());
        ctx.AddLayer(name, go);
        return go;
    }

    void CreateObject(MapSceneContext& ctx, const TiledLayer& layer, const TiledObject& obj,
                      MapCoordinates coords) {
        GameObject* parent = LayerObject(ctx, layer.name);
        MapOutline shape = MapOutline::Of(obj, {layer.offsetX, layer.offsetY}, coords);
        // An unnamed object gets a name from its layer and id, such as "Objects_12", so it can
        // still be looked up and named in errors. MapObject::objectName keeps the empty name from
        // the map.
        std::string name = obj.name.empty() ? layer.name + "_" + std::to_string(obj.id) : obj.name;
        Vec3 at{shape.position.x, shape.position.y, obj.properties.GetFloat("z")};
        GameObject* go = nullptr;
        std::string templ = obj.properties.GetString("template");
        if (!templ.empty()) {
            // Tested apart from the null check below, so the error tells an unknown template from
            // one that made nothing.
            if (!Templates::Has(templ))
                Fail("object '" + name + "' (id " + std::to_string(obj.id) + ") uses template '" + templ +
                     "', which is not registered");
            go = Templates::Instantiate(templ, _scene, at, parent);
            if (!go)
                Fail("template '" + templ + "' made no object for '" + name + "'");
            // Lookups go by the object's current name, so the map's name must replace the one the
            // template gave.
            go->SetName(name);
        } else {
            go = _scene.CreateObject(name, parent);
            go->transform().SetPosition(at);
        }
        if (obj.properties.Has("tag"))
            go->SetTag(obj.properties.GetString("tag"));
        auto* data = go->AddComponent<MapObject>();
        data->id = obj.id;
        data->objectName = obj.name;
        data->type = obj.type;
        data->layer = layer.name;
        data->shape = obj.shape;
        data->size = shape.size;
        data->outline = shape.outline;
        data->tile = obj.tile;
        data->properties = obj.properties;
        ctx.AddObject(go, data, layer.name);
        _built.push_back({go, data, &obj, layer.name});
    }

    // Adds the collider and the sprite before calling the factory, so the factory can find and
    // adjust them.
    void Complete(MapSceneContext& ctx, Built& b) {
        const TiledObject& obj = *b.source;
        ColliderMode mode = DefaultMode(b.layer);
        if (obj.properties.Has("collider")) {
            std::string m = obj.properties.GetString("collider");
            if (m == "none")
                mode = ColliderMode::None;
            else if (m == "solid")
                mode = ColliderMode::Solid;
            else if (m == "trigger")
                mode = ColliderMode::Trigger;
            else
                Fail("object '" + b.go->name() + "': collider must be none, solid or trigger, not '" + m +
                     "'");
        }
        if (mode != ColliderMode::None)
            AddCollider(*b.go, *b.data, mode == ColliderMode::Trigger);
        // A tile object with a template gets no tile sprite here, nor does one that already has
        // such a sprite.
        if (obj.shape == TiledObject::Shape::Tile && !obj.properties.Has("template") &&
            !b.go->GetComponent<MapTileSprite>()) {
            auto* sprite = b.go->AddComponent<MapTileSprite>();
            sprite->tiles = _tiles;
            sprite->tile = obj.tile;
            sprite->size = b.data->size;
            sprite->sortingLayer = obj.properties.GetInt("sortingLayer", 0);
            sprite->sortingOrder = obj.properties.GetInt("sortingOrder", 0);
        }
        if (obj.type.empty())
            return;
        if (const auto* factory = MapObjectTypes::Find(obj.type)) {
            (*factory)(*b.go, *b.data, ctx);
        } else if (_warned.insert(obj.type).second) {
            Log::Warning("map '" + _map.source + "': nothing is registered for object type '" + obj.type +
                         "' (first on '" + b.go->name() + "')");
        }
    }

    // Picks the simplest collider that matches the shape. Each case either sets c or ends in Fail,
    // which does not return, so c is not null at the end.
    void AddCollider(GameObject& go, const MapObject& data, bool trigger) {
        Collider* c = nullptr;
        std::string what = "object '" + go.name() + "'";
        // A turned box, an oval or a polygon proper: the outline as it is.
        auto outlinePolygon = [&] {
            auto* poly = go.AddComponent<PolygonCollider2D>();
            poly->SetPoints(data.outline);
            return poly;
        };
        switch (data.shape) {
        // Points on the Events or Collision layer get here by default, so they need "collider" set
        // to "none".
        case TiledObject::Shape::Point:
            Fail(what + " is a point and cannot have a collider");
        case TiledObject::Shape::Rectangle:
        case TiledObject::Shape::Tile:
            if (data.size.x <= 0 || data.size.y <= 0)
                Fail(what + " has no size");
            if (MapOutline::IsAxisAligned(data.outline)) {
                // Turned by a quarter or a half it is still a box, maybe with its sides swapped.
                auto* box = go.AddComponent<BoxCollider2D>();
                // Measured from the outline because data.size is the size before rotation. A 4 by
                // 2 box turned a quarter has corners from (-1, -2) to (1, 2), which gives size 2
                // by 4 and offset 0.
                Vec2 lo = data.outline[0], hi = data.outline[0];
                for (Vec2 p : data.outline) {
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                }
                box->size = hi - lo;
                box->offset = (lo + hi) * 0.5f;
                c = box;
            } else {
                c = outlinePolygon();
            }
            break;
        case TiledObject::Shape::Ellipse:
            if (data.size.x <= 0 || data.size.y <= 0)
                Fail(what + " has no size");
            // Width and height within 0.01 world units count as equal. Rotation can be ignored for
            // a circle because the object stands at its centre.
            if (std::fabs(data.size.x - data.size.y) < 0.01f) {
                auto* circle = go.AddComponent<CircleCollider2D>();
                circle->radius = data.size.x * 0.5f;
                c = circle;
            } else {
                c = outlinePolygon();
            }
            break;
        case TiledObject::Shape::Polygon: {
            auto* poly = outlinePolygon();
            // Polygons are drawn by hand in the map, so their points may not enclose a proper
            // area. The check needs the points to be set already.
            if (!poly->IsValid())
                Fail(what + ": its polygon crosses itself or has no area");
            c = poly;
            break;
        }
        case TiledObject::Shape::Polyline: {
            auto* edge = go.AddComponent<EdgeCollider2D>();
            edge->SetPoints(data.outline);
            c = edge;
            break;
        }
        }
        c->isTrigger = trigger;
    }

    Scene& _scene;
    const TiledMap& _map;
    std::shared_ptr<MapTiles> _tiles;
    std::vector<Built> _built;
    std::set<std::string> _warned;
};

} // namespace

std::string MapSceneBuilder::MapFileFor(const std::string& sceneName) {
    std::string path = "scenes/" + sceneName + ".tmj";
    if (auto file = Resources::Resolve(path))
        return *file;
    throw MapError(path, "no such map file for scene '" + sceneName + "'");
}

void MapSceneBuilder::Build(Scene& scene, const std::string& mapFile, const ScriptAttach& attach) {
    std::string file = mapFile;
    std::error_code ec;
    // An existing file path is used as it stands, before resources are tried. The error_code
    // overload reports a failed lookup as false instead of throwing. If neither finds the file,
    // Load gets the text as given.
    if (!std::filesystem::is_regular_file(file, ec))
        if (auto resolved = Resources::Resolve(mapFile))
            file = *resolved;
    Build(scene, TiledMap::Load(file), attach);
}

void MapSceneBuilder::Build(Scene& scene, const TiledMap& map, const ScriptAttach& attach) {
    Builder(scene, map).Run(attach);
}

void MapSceneBuilder::Register(SceneManager& scenes, const std::string& sceneName, ScriptAttach attach) {
    // The name and the callback are captured by value because the builder runs after Register has
    // returned. The map is found and read at each run, so a missing file shows up when the scene
    // loads, not here.
    scenes.RegisterBuilder(
        sceneName, [sceneName, attach](Scene& scene) { Build(scene, MapFileFor(sceneName), attach); });
}

} // namespace qh
