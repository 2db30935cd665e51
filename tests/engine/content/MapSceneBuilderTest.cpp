/*
 * Loads the test map through MapSceneBuilder and checks what comes out: places, colliders,
 * components, script bindings, error messages and finally drawn pixels. MapScene registers
 * factories and a template before a test loads the map, and these hang stub components on the
 * objects, which the tests then look up by path. Map pixels have y down with the origin at (80,
 * 80), so map (x, y) becomes world (x - 80, 80 - y), and most expected numbers follow from that.
 * Tests of failures start a LogCapture before the load they expect to go wrong.
 */
#include "ContentTestSupport.h"

#include "engine/content/TileLayerRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace qh::content_testing {
namespace {

// Stand-ins for the game's components, made by registered type factories.
class NpcStub : public Component {};
// Keeps the names of the tagged colliders that entered, so a test can tell which object set the
// zone off. The tag is read from the collider that touched, not from its parent.
class ZoneStub : public Component {
public:
    std::string operation, balloon;
    std::vector<std::string> entered;
    void OnTriggerEnter(Collider* other) override {
        if (other->CompareTag("PlayerHit"))
            entered.push_back(other->gameObject()->name());
    }
};
// The defaults differ from what the map gives, so a property that was never copied shows up:
// initialDirection is 0 in the map and -1 here, fadeOutBgm false there and true here.
class ExitStub : public Component {
public:
    int targetScene = -1, targetPosition = -1, initialDirection = -1;
    std::string seBefore, seAfter;
    bool fadeOutBgm = true;
};
class TestScript : public Component {
public:
    GameObject* chief = nullptr;
    NpcStub* girl = nullptr;
    Handle<ZoneStub> sign;
    GameObject* camera = nullptr;
    // Starts as a non-null marker that must never be dereferenced. A null after the load therefore
    // proves that BindOptional wrote to the field and did not just leave it alone.
    GameObject* optional = reinterpret_cast<GameObject*>(1);
};

class MapScene : public ContentFixture {
protected:
    // The base SetUp runs first because it makes the engine. The registrations last until the base
    // TearDown clears them, so each test starts from the same set and may remove some before
    // loading.
    void SetUp() override {
        ContentFixture::SetUp();
        MapObjectTypes::Register(
            "Npc", [](GameObject& go, const MapObject&, MapSceneContext&) { go.AddComponent<NpcStub>(); });
        MapObjectTypes::Register("SearchEvent", [](GameObject& go, const MapObject& m, MapSceneContext&) {
            auto* z = go.AddComponent<ZoneStub>();
            z->operation = m.props().GetString("operation");
            z->balloon = m.props().GetString("balloon");
        });
        MapObjectTypes::Register("TransitionEvent", [](GameObject& go, const MapObject& m, MapSceneContext&) {
            auto* e = go.AddComponent<ExitStub>();
            e->targetScene = m.props().GetInt("targetScene");
            e->targetPosition = m.props().GetInt("targetPosition");
            e->initialDirection = m.props().GetInt("initialDirection");
            e->seBefore = m.props().GetString("seBefore");
            e->seAfter = m.props().GetString("seAfter");
            e->fadeOutBgm = m.props().GetBool("fadeOutBgm");
        });
        MapObjectTypes::Register("ReachingEvent", [](GameObject& go, const MapObject&, MapSceneContext&) {
            go.AddComponent<ZoneStub>();
        });
        // The bucket's local offset of 10 lets a test see that children move along when the
        // builder places the template's root.
        Templates::Register("Templates/Objects/Well", [](Scene& s, GameObject* parent) {
            GameObject* well = s.CreateObject("WellTemplate", parent);
            well->AddComponent<BoxCollider2D>()->size = {32, 32};
            s.CreateObject("Bucket", well)->transform().SetLocalPosition({0, 10, 0});
            return well;
        });
    }
    // The path is relative to the map's root object. A missing child gives null, which tests can
    // check, but the root itself must exist, so call this only after a successful load.
    GameObject* At(Scene* s, const std::string& path) {
        return s->Find(MapSceneBuilder::kRootName)->FindChild(path);
    }
};

TEST_F(MapScene, PlacesObjectsInWorldUnitsWithYUp) {
    Scene* s = LoadTestPlace();
    ASSERT_NE(s, nullptr);
    // The map's origin property puts world (0, 0) at map pixel (80, 80).
    EXPECT_EQ(At(s, "Characters/Chief")->transform().position(), (Vec3{-32, 48, 0}));
    // The sign's centre is map (72, 72), so world (72 - 80, 80 - 72).
    EXPECT_EQ(At(s, "Events/Sign")->transform().position(), (Vec3{-8, 8, 0})); // rectangle: its centre
    EXPECT_EQ(At(s, "Markers/CameraStart")->transform().position(), (Vec3{0, 0, 0}));
    // A tile object stands on its bottom-left corner in Tiled; here at its centre.
    EXPECT_EQ(At(s, "Objects/Barrel")->transform().position(), (Vec3{40, -56, 0}));
    // Layer and group offsets move the objects.
    EXPECT_EQ(At(s, "Effects/Sparkle")->transform().position(), (Vec3{-48, 64, 0}));
    EXPECT_TRUE(s->hasBackground);
    for (const char* layer :
         {"Characters", "Objects", "Effects", "Events", "Collision", "Markers", "TileMap/Ground"})
        EXPECT_NE(At(s, layer), nullptr) << layer;
}

TEST_F(MapScene, KeepsTheMapDataOnEachObject) {
    Scene* s = LoadTestPlace();
    ASSERT_NE(s, nullptr);
    auto* chief = At(s, "Characters/Chief")->GetComponent<MapObject>();
    ASSERT_NE(chief, nullptr);
    EXPECT_EQ(chief->id, 1);
    EXPECT_EQ(chief->type, "Npc");
    EXPECT_EQ(chief->layer, "Characters");
    EXPECT_EQ(chief->props().GetString("greeting"), "こんにちは");
    EXPECT_NE(At(s, "Characters/Chief")->GetComponent<NpcStub>(), nullptr);
    // Unnamed objects are named after their layer and id.
    EXPECT_NE(At(s, "Collision/Collision_34"), nullptr);
}

TEST_F(MapScene, MakesZonesAndExitsFromTheEventsLayer) {
    Scene* s = LoadTestPlace();
    ASSERT_NE(s, nullptr);
    GameObject* sign = At(s, "Events/Sign");
    auto* zone = sign->GetComponent<ZoneStub>();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->operation, "看板を調べる");
    EXPECT_EQ(zone->balloon, "Question");
    auto* box = sign->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->size, (Vec2{16, 16}));
    // Size alone would not show a shifted box; the centre must match the object's own position.
    EXPECT_EQ(box->bounds().center(), (Vec2{-8, 8}));

    auto* exit = At(s, "Events/ExitDoor")->GetComponent<ExitStub>();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->targetScene, 1);
    EXPECT_EQ(exit->targetPosition, 6);
    EXPECT_EQ(exit->initialDirection, 0);
    EXPECT_EQ(exit->seBefore, "door_open");
    EXPECT_EQ(exit->seAfter, "door_close");
    EXPECT_FALSE(exit->fadeOutBgm);

    auto* pond = At(s, "Events/Pond")->GetComponent<CircleCollider2D>();
    ASSERT_NE(pond, nullptr);
    EXPECT_FLOAT_EQ(pond->radius, 8);
    EXPECT_TRUE(pond->isTrigger);
}

TEST_F(MapScene, AHitZoneWalkingIntoAnExitZoneIsHeard) {
    Scene* s = LoadTestPlace();
    ASSERT_NE(s, nullptr);
    GameObject* hero = s->CreateObject("Hero");
    // The zone spans y 0 to 16 and the hit box's lower edge starts at 38, so it has 22 units to
    // fall. At 100 units a second and 0.02 s a step that is 2 a step, about 11 steps, well inside
    // the limit of 30.
    hero->transform().SetPosition({-8, 40, 0});
    // The body sits on the parent while the trigger box is on the child, so this also covers a
    // collider moved by its parent's body.
    hero->AddComponent<Rigidbody2D>()->SetVelocity({0, -100});
    GameObject* hit = s->CreateObject("HitDown", hero);
    hit->SetTag("PlayerHit");
    auto* box = hit->AddComponent<BoxCollider2D>();
    box->size = {4, 4};
    box->isTrigger = true;
    for (int i = 0; i < 30 && At(s, "Events/Sign")->GetComponent<ZoneStub>()->entered.empty(); ++i)
        world->Step(0.02f);
    EXPECT_EQ(At(s, "Events/Sign")->GetComponent<ZoneStub>()->entered, (std::vector<std::string>{"HitDown"}));
}

TEST_F(MapScene, TurnsTheCollisionLayerIntoStaticWalls) {
    Scene* s = LoadTestPlace();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(At(s, "Collision/WallTop")->GetComponent<BoxCollider2D>()->size, (Vec2{160, 8}));
    EXPECT_FALSE(At(s, "Collision/WallTop")->GetComponent<Collider>()->isTrigger);
    EXPECT_NE(At(s, "Collision/Fence")->GetComponent<EdgeCollider2D>(), nullptr);
    // Turned a quarter clockwise about its top-left corner (100, 60): x 90..100, y 60..80 on the map.
    auto* slanted = At(s, "Collision/Slanted")->GetComponent<Collider>();
    ASSERT_NE(slanted, nullptr);
    Bounds2D b = slanted->bounds();
    // Unturned, the box is 20 wide and 10 tall; the quarter turn swaps the two. Map x 90 to 100
    // becomes 10 to 20, and map y 60 to 80 becomes 20 down to 0. The tolerance absorbs rounding in
    // the rotation.
    EXPECT_NEAR(b.min.x, 10, 1e-3);
    EXPECT_NEAR(b.max.x, 20, 1e-3);
    EXPECT_NEAR(b.min.y, 0, 1e-3);
    EXPECT_NEAR(b.max.y, 20, 1e-3);

    // The concave rock (an L at map (0, 112)) blocks in its arms and not in its notch.
    auto* rock = At(s, "Collision/Rock")->GetComponent<PolygonCollider2D>();
    ASSERT_NE(rock, nullptr);
    ASSERT_TRUE(rock->IsValid());
    world->Step(0.02f);
    // Several colliders may cover one point, so this looks for the rock among them and ignores the
    // rest.
    auto under = [&](Vec2 p) {
        for (Collider* c : world->OverlapPoint(p))
            if (c == rock)
                return true;
        return false;
    };
    EXPECT_TRUE(under({-75, -67}));  // map (5, 147): the upright arm
    EXPECT_TRUE(under({-45, -37}));  // map (35, 117): the lying arm
    EXPECT_FALSE(under({-50, -62})); // map (30, 142): the notch

    // A hero walking up into the wall along the top stops below it.
    GameObject* hero = s->CreateObject("Hero");
    hero->transform().SetPosition({0, 40, 0});
    auto* rb = hero->AddComponent<Rigidbody2D>();
    hero->AddComponent<BoxCollider2D>()->size = {10, 10};
    // Unhindered, 100 steps at 2.4 units each would carry the hero 240 units, while the wall is 27
    // away. The velocity is set again before each step because contact with the wall takes it
    // away.
    for (int i = 0; i < 100; ++i) {
        rb->SetVelocity({0, 120});
        world->Step(0.02f);
    }
    // The wall's lower face is at world y 72; the hero's half height is 5.
    EXPECT_NEAR(hero->transform().position().y, 67, 0.6);
}

TEST_F(MapScene, BuildsTemplatesAndSwitchesOffInactiveObjects) {
    Scene* s = LoadTestPlace();
    ASSERT_NE(s, nullptr);
    GameObject* well = At(s, "Objects/Well");
    ASSERT_NE(well, nullptr);
    EXPECT_EQ(well->transform().position(), (Vec3{-48, -32, 0}));
    ASSERT_NE(well->FindChild("Bucket"), nullptr);
    // The root is at y -32 and the bucket 10 above it, hence -22.
    EXPECT_EQ(well->FindChild("Bucket")->transform().position(), (Vec3{-48, -22, 0}));
    EXPECT_NE(well->GetComponent<MapObject>(), nullptr);
    // Inactive objects are still built and can still be found by path, so a script can switch them
    // on later.
    GameObject* hidden = At(s, "Objects/HiddenBox");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_NE(hidden->GetComponent<BoxCollider2D>(), nullptr); // asked for with collider=solid
}

TEST_F(MapScene, AnUnregisteredTemplateFailsTheLoadNamingIt) {
    // Drops the Well template that SetUp registered, while the map still refers to it.
    Templates::Clear();
    LogCapture log;
    EXPECT_EQ(LoadTestPlace(), nullptr);
    EXPECT_TRUE(log.Has({"TestPlace", "TestPlace.tmj", "'Well'", "Templates/Objects/Well", "not registered"}))
        << log.All();
}

TEST_F(MapScene, BindsScriptFieldsByObjectName) {
    TestScript* script = nullptr;
    // The callback runs during the load, once the objects exist. The script pointer is kept
    // outside it so the fields can be checked after the load has finished.
    Scene* s = LoadTestPlace([&](MapSceneContext& ctx) {
        script = ctx.AddScript<TestScript>("TestPlace");
        // The field's type decides what is stored: a GameObject pointer gets the object, a
        // component pointer or Handle gets that component on it. Names may be plain or a path
        // starting at a layer.
        ctx.Bind(script->chief, "Chief", "TestScript");
        ctx.Bind(script->girl, "Girl", "TestScript");
        ctx.Bind(script->sign, "Sign", "TestScript");
        ctx.Bind(script->camera, "Markers/CameraStart", "TestScript");
        ctx.BindOptional(script->optional, "NoSuchThing");
        EXPECT_EQ(ctx.FindObjectById(20)->name(), "Sign");
        EXPECT_EQ(ctx.ObjectsOfType("Npc").size(), 2u);
        EXPECT_EQ(ctx.Layer("Characters")->name(), "Characters");
    });
    ASSERT_NE(s, nullptr);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->chief, At(s, "Characters/Chief"));
    EXPECT_EQ(script->girl, At(s, "Characters/Girl")->GetComponent<NpcStub>());
    EXPECT_EQ(script->sign.Get(), At(s, "Events/Sign")->GetComponent<ZoneStub>());
    EXPECT_EQ(script->camera, At(s, "Markers/CameraStart"));
    EXPECT_EQ(script->optional, nullptr);
    // The script object sits beside the layers, so it finds them as siblings.
    EXPECT_EQ(script->gameObject()->transform().parent()->gameObject()->FindChild("Characters"),
              At(s, "Characters"));
}

TEST_F(MapScene, AMapLackingABoundObjectFailsTheLoadSayingWhichAndWhere) {
    LogCapture log;
    // A miss does not end the callback: the later bindings still run, and the load fails after it.
    // That lets one run list several missing objects.
    Scene* s = LoadTestPlace([](MapSceneContext& ctx) {
        auto* script = ctx.AddScript<TestScript>("TestPlace");
        ctx.Bind(script->chief, "OldChief", "TestPlace script");
        ctx.Bind(script->girl, "Chief", "TestPlace script"); // there, but no NpcStub? It has one.
        ctx.Bind(script->camera, "Markers/Nowhere", "TestPlace script");
    });
    EXPECT_EQ(s, nullptr);
    // The failed scene must not stay registered as loaded under its name.
    EXPECT_EQ(engine->scenes().GetSceneByName("TestPlace"), nullptr);
    EXPECT_TRUE(log.Has({"scenes/TestPlace.tmj", "no object named 'OldChief'", "wanted by TestPlace script"}))
        << log.All();
    // Every miss is in the one message.
    EXPECT_TRUE(log.Has({"OldChief", "Markers/Nowhere"})) << log.All();
}

TEST_F(MapScene, RequireOfAMissingComponentNamesTheComponent) {
    LogCapture log;
    // Chief exists, so the message has to blame the component and not the object.
    Scene* s =
        LoadTestPlace([](MapSceneContext& ctx) { ctx.Require<Rigidbody2D>("Chief", "TestPlace script"); });
    EXPECT_EQ(s, nullptr);
    EXPECT_TRUE(log.Has({"TestPlace.tmj", "object 'Chief' has no Rigidbody2D"})) << log.All();
}

TEST_F(MapScene, AMissingMapFileFailsTheLoad) {
    LogCapture log;
    // Registering a name without a map goes through; the failure comes when the scene is loaded.
    MapSceneBuilder::Register(engine->scenes(), "NoSuchPlace");
    EXPECT_EQ(engine->scenes().LoadSceneNow("NoSuchPlace"), nullptr);
    EXPECT_TRUE(log.Has({"scenes/NoSuchPlace.tmj", "no such map file"})) << log.All();
}

TEST_F(MapScene, AnUnknownObjectTypeIsOnlyWarnedAbout) {
    MapObjectTypes::Unregister("ReachingEvent");
    LogCapture log;
    Scene* s = LoadTestPlace();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(log.Has({"object type 'ReachingEvent'", "Pond"})) << log.All();
    // The collider comes from the object's shape, not from its type's factory, so it is there even
    // without one.
    EXPECT_NE(At(s, "Events/Pond")->GetComponent<CircleCollider2D>(), nullptr);
}

// What a player sees: tiles at their map places, flipped as Tiled flips them.
TEST_F(MapScene, DrawsTheTileLayersAndTileObjects) {
    Scene* s = LoadTestPlace();
    ASSERT_NE(s, nullptr);
    Renderer renderer(160, 160, false);
    GameObject* camGo = s->CreateObject("Camera");
    auto* cam = camGo->AddComponent<Camera>();
    // This is half the view's height in world units: 160 units over 160 pixels. The camera stays
    // at world (0, 0), so the screen coordinates below equal map pixels.
    cam->orthographicSize = 80; // one screen pixel per map pixel; map pixel (80, 80) in the middle
    RenderSystem::DrawFrame(renderer, engine->scenes());
    // The tolerance is needed because eight-bit channels cannot hold 0.5 exactly: 128 / 255 is
    // about 0.502.
    auto is = [&](int x, int y, float r, float g, float b) {
        Color c = renderer.PixelAt(x, y);
        return std::fabs(c.r - r) < 0.02f && std::fabs(c.g - g) < 0.02f && std::fabs(c.b - b) < 0.02f;
    };
    EXPECT_TRUE(is(24, 24, 1, 0, 0));       // plain tile 1
    EXPECT_TRUE(is(20, 8, 0, 1, 0));        // tile 2: green left ...
    EXPECT_TRUE(is(28, 8, 0, 0, 1));        // ... blue right
    EXPECT_TRUE(is(4, 8, 0, 0, 1));         // tile 2 flipped horizontally: blue left ...
    EXPECT_TRUE(is(12, 8, 0, 1, 0));        // ... green right
    // The diagonal flip swaps x and y, turning the upper and lower halves into left and right
    // ones. The vertical flip then leaves these upright bands looking the same.
    EXPECT_TRUE(is(36, 8, 1, 1, 0));        // tile 3 (yellow over black) flipped diagonally and vertically:
    EXPECT_TRUE(is(44, 8, 0, 0, 0));        // yellow left, black right
    // Half white over red: red stays 1, while green and blue become 0.5 * 1 + 0.5 * 0 = 0.5.
    EXPECT_TRUE(is(88, 88, 1, 0.5f, 0.5f)); // half-transparent white on the upper layer over red
    EXPECT_TRUE(is(120, 136, 1, 1, 1));     // the barrel (tile object) at map (112..128, 128..144)
    auto* ground = At(s, "TileMap/Ground")->GetComponent<TileLayerRenderer>();
    // The view covers the whole map, 10 by 10 tiles of 16 pixels.
    EXPECT_EQ(ground->drawnLastFrame(), 100);
    // Moved away, the camera sees only part of the map and only that part is drawn.
    camGo->transform().SetPosition({100, 0, 0});
    RenderSystem::DrawFrame(renderer, engine->scenes());
    EXPECT_LT(ground->drawnLastFrame(), 60);
}

} // namespace
} // namespace qh::content_testing
