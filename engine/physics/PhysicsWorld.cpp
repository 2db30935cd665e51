/*
 * Keeps a Box2D world in line with collider and rigidbody components and turns its contacts into
 * messages. Components are known by numeric ids and their records hold handles, so a destroyed
 * component leaves a record that the next change pass clears away. Contact callbacks only append
 * deltas; TakeEvents later folds them into the pair table, which also answers the touch queries.
 * Messages go out after the Box2D step has returned, so callbacks may switch, move or destroy
 * components, and pointers are looked up again after them.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Polygon2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace qh {
namespace {

PhysicsWorld* g_current = nullptr;

constexpr float kSamePlace = 1e-3f; // world units; below this a child has not moved on its body

bool Moved(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) > kSamePlace || std::fabs(a.y - b.y) > kSamePlace;
}

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Dynamic:
        return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    }
    // Reached only by a value outside the enum.
    return b2_staticBody;
}

// Box2D aborts on shapes it cannot use, so they are checked here first.
bool UsablePolygon(const b2Vec2* v, int n) {
    if (n < 3 || n > b2_maxPolygonVertices)
        return false;
    // The comparison below works out to a distance under b2_linearSlop (twice half of it), so
    // corners that Box2D might weld together are refused before they can leave too few.
    const float weld = 0.5f * b2_linearSlop;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (b2DistanceSquared(v[i], v[j]) < 4.f * weld * weld)
                return false;
    // Sums the signed area twice over. Clockwise points give a negative sum and are refused along
    // with slivers; a 1 by 1 unit box is 1/16 m a side, about 0.0039 square metres, and passes.
    float area = 0;
    for (int i = 0; i < n; ++i)
        area += b2Cross(v[i], v[(i + 1) % n]);
    return area * 0.5f > 1e-5f;
}

bool Alive(const Collider* c) {
    return c && c->gameObject() && !c->gameObject()->IsBeingDestroyed();
}

} // namespace

// The body is null until the first SyncBodies after registering. synced is the transform position
// the body last agreed with, which is how a move made by other code is told from one made by
// WriteBack.
struct PhysicsWorld::BodyRecord {
    Handle<Rigidbody2D> rb;
    b2Body* body = nullptr;
    Vec2 synced{};
};

struct PhysicsWorld::ColliderRecord {
    uint32_t id = 0;
    Handle<Collider> col;
    b2Body* body = nullptr;    // holds the fixtures: a rigidbody's, or ownBody
    b2Body* ownBody = nullptr; // static body of a collider without a rigidbody
    Vec2 ownSynced{};
    std::vector<b2Fixture*> fixtures;
    bool built = false;
    Collider::ShapeKey key;
    std::vector<ColliderShape> shapes; // of the last build, in the collider's own units
    // Distance from the rigidbody's object to the collider's object at the last build; zero on an
    // own body.
    Vec2 relative{};
    bool trigger = false;
    // Copies of the component's settings at the last build, compared with the live ones to decide
    // on a rebuild.
    float density = 0, friction = 0, restitution = 0;
};

// Box2D calls this while its world is locked in a step, and also when fixtures are destroyed or
// bodies disabled, so it only notes the change. Fixtures carry collider ids instead of pointers,
// so a contact that ends because its collider died can still name its pair.
class PhysicsWorld::ContactRecorder : public b2ContactListener {
public:
    explicit ContactRecorder(PhysicsWorld& w) : _w(w) {}
    void BeginContact(b2Contact* c) override { Note(c, +1); }
    void EndContact(b2Contact* c) override { Note(c, -1); }

private:
    void Note(b2Contact* c, int delta) {
        auto a = (uint32_t)c->GetFixtureA()->GetUserData().pointer;
        auto b = (uint32_t)c->GetFixtureB()->GetUserData().pointer;
        _w.Record(a, b, delta);
    }
    PhysicsWorld& _w;
};

PhysicsWorld::PhysicsWorld() : _world(std::make_unique<b2World>(b2Vec2{0, 0})) {
    // A sleeping body would never hear that a contact ended.
    _world->SetAllowSleeping(false);
    _recorder = std::make_unique<ContactRecorder>(*this);
    _world->SetContactListener(_recorder.get());
    g_current = this;
}

PhysicsWorld::~PhysicsWorld() {
    // The recorder is declared after the world and so is destroyed before it; detaching it first
    // leaves the world no dangling listener.
    _world->SetContactListener(nullptr);
    // Components can outlive the world. With their back pointers cleared, a later OnDestroy does
    // not call into a world that is gone.
    for (auto& [id, rec] : _colliders)
        if (Collider* c = rec->col.Get()) {
            c->_world = nullptr;
            c->_physicsId = 0;
        }
    for (auto& [id, rec] : _bodies)
        if (Rigidbody2D* rb = rec->rb.Get()) {
            rb->_world = nullptr;
            rb->_physicsId = 0;
            rb->_body = nullptr;
        }
    // A newer world may have taken the place already, and it must stay current.
    if (g_current == this)
        g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_current;
}

PhysicsWorld& PhysicsWorld::InstallInto(Engine& engine) {
    // The hook owns the world, so it goes when the engine does (after the scenes are unloaded).
    auto world = std::make_shared<PhysicsWorld>();
    PhysicsWorld& ref = *world;
    engine.AddHook(Engine::Phase::FixedStep, [world](float dt) { world->Step(dt); });
    return ref;
}

// 80 units become 5 metres. The scale is a power of two, so ordinary values survive the trip there
// and back exactly.
b2Vec2 PhysicsWorld::ToMetres(Vec2 u) {
    return {u.x / kPixelsPerMetre, u.y / kPixelsPerMetre};
}
Vec2 PhysicsWorld::ToUnits(const b2Vec2& m) {
    return {m.x * kPixelsPerMetre, m.y * kPixelsPerMetre};
}

size_t PhysicsWorld::bodyCount() const {
    return (size_t)_world->GetBodyCount();
}

// Makes only the record; fixtures follow in the next SyncColliders. Ids start at 1, which leaves 0
// to mean "not registered" on the component and in the queries.
void PhysicsWorld::Register(Collider* c) {
    uint32_t id = _nextId++;
    auto rec = std::make_unique<ColliderRecord>();
    rec->id = id;
    rec->col.Reset(c);
    _colliders[id] = std::move(rec);
    c->_world = this;
    c->_physicsId = id;
}

void PhysicsWorld::Register(Rigidbody2D* rb) {
    uint32_t id = _nextId++;
    auto rec = std::make_unique<BodyRecord>();
    rec->rb.Reset(rb);
    _bodies[id] = std::move(rec);
    rb->_world = this;
    rb->_physicsId = id;
}

void PhysicsWorld::Forget(Collider* c) {
    // The record stays until the next change pass removes the fixtures; from now on it is dead.
    if (auto it = _colliders.find(c->_physicsId); it != _colliders.end())
        it->second->col.Reset();
    c->_world = nullptr;
    c->_physicsId = 0;
}

// The Box2D body stays in its record until SyncBodies destroys it; the component loses its pointer
// at once so that it cannot reach a body about to go.
void PhysicsWorld::Forget(Rigidbody2D* rb) {
    if (auto it = _bodies.find(rb->_physicsId); it != _bodies.end())
        it->second->rb.Reset();
    rb->_world = nullptr;
    rb->_physicsId = 0;
    rb->_body = nullptr;
}

void PhysicsWorld::Step(float dt) {
    ApplyChanges();
    // 8 velocity and 3 position iterations.
    _world->Step(dt, 8, 3);
    // Positions are written before any message goes out, so callbacks see where the bodies are
    // after this step.
    WriteBack();
    // This also picks up the ends recorded by ApplyChanges above. A touching collider that was
    // rebuilt there gives an end and then a begin, which go out as Exit and Enter.
    TakeEvents(_events);
    DispatchAll(_events);
    // A trigger pair that entered in this step gets its first stay here too, unless a callback has
    // switched it off.
    DispatchStays();
    // What the callbacks changed is carried out now; its exits go out in this same step.
    for (int round = 0; round < 4; ++round) {
        ApplyChanges();
        TakeEvents(_events);
        if (_events.empty())
            break;
        DispatchAll(_events);
    }
}

void PhysicsWorld::DispatchAll(const std::vector<PendingEvent>& events) {
    // By index and by copy: a callback that steps the world again refills the list.
    for (size_t i = 0; i < events.size(); ++i) {
        PendingEvent e = events[i];
        Dispatch(e);
    }
}

// The order matters: a collider whose rigidbody had no body yet would be given a static body of
// its own, and fixtures that died with a body must be struck from the records before SyncColliders
// tries to destroy them.
void PhysicsWorld::ApplyChanges() {
    SyncBodies();
    SyncColliders();
}

void PhysicsWorld::SyncBodies() {
    for (auto it = _bodies.begin(); it != _bodies.end();) {
        BodyRecord& rec = *it->second;
        Rigidbody2D* rb = rec.rb.Get();
        if (!rb) {
            if (rec.body) {
                // The fixtures die with the body; their colliders move elsewhere below.
                for (auto& [cid, crec] : _colliders)
                    if (crec->body == rec.body) {
                        crec->fixtures.clear();
                        crec->body = nullptr;
                        crec->built = false;
                    }
                _world->DestroyBody(rec.body);
            }
            it = _bodies.erase(it);
            continue;
        }
        bool enabled = rb->simulated() && rb->isActiveAndEnabled() && !rb->gameObject()->IsBeingDestroyed();
        Vec2 at = rb->transform().position().xy();
        if (!rec.body) {
            b2BodyDef def;
            def.type = ToBox2D(rb->_type);
            def.position = ToMetres(at);
            def.fixedRotation = rb->_fixedRotation;
            def.linearDamping = rb->_damping;
            def.awake = rb->_startAwake;
            def.enabled = enabled;
            // Velocity uses the same scale as position: 160 units per second become 10 metres per
            // second.
            def.linearVelocity = ToMetres(rb->_pendingVelocity);
            rec.body = _world->CreateBody(&def);
            rec.synced = at;
            rb->_body = rec.body;
        } else {
            b2Body* b = rec.body;
            // Changing the type makes Box2D drop the body's contacts, so touching pairs exit and
            // enter again if they still meet.
            if (b->GetType() != ToBox2D(rb->_type))
                b->SetType(ToBox2D(rb->_type));
            if (b->IsFixedRotation() != rb->_fixedRotation)
                b->SetFixedRotation(rb->_fixedRotation);
            if (b->GetLinearDamping() != rb->_damping)
                b->SetLinearDamping(rb->_damping);
            // An exact comparison works because synced holds a value read from this same
            // transform.
            if (at != rec.synced) {
                // Someone moved the transform: the body jumps there.
                b->SetTransform(ToMetres(at), 0);
                rec.synced = at;
            }
            // Disabling destroys the body's contacts, which is where the exits of a switched-off
            // rigidbody come from.
            if (b->IsEnabled() != enabled)
                b->SetEnabled(enabled);
        }
        ++it;
    }
}

// Walks from the collider's own object upwards to the nearest rigidbody that has a body in this
// world, passing over those that have none. A disabled rigidbody still counts: its colliders sit
// on the disabled body and do not turn into static walls.
b2Body* PhysicsWorld::ResolveBody(Collider& c, BodyRecord** out) {
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        auto* rb = t->gameObject()->GetComponent<Rigidbody2D>();
        if (!rb || rb->_world != this)
            continue;
        auto it = _bodies.find(rb->_physicsId);
        if (it == _bodies.end() || !it->second->body)
            continue;
        *out = it->second.get();
        return it->second->body;
    }
    *out = nullptr;
    return nullptr;
}

// Fixtures go before the own body, since destroying that body would free them and leave stale
// pointers in the list. The record itself survives, and clearing built makes the next sync start
// afresh.
void PhysicsWorld::RemoveFixtures(ColliderRecord& rec) {
    if (rec.body)
        for (b2Fixture* f : rec.fixtures)
            rec.body->DestroyFixture(f);
    rec.fixtures.clear();
    rec.built = false;
    if (rec.ownBody) {
        _world->DestroyBody(rec.ownBody);
        rec.ownBody = nullptr;
    }
    rec.body = nullptr;
}

void PhysicsWorld::SyncColliders() {
    for (auto it = _colliders.begin(); it != _colliders.end();) {
        ColliderRecord& rec = *it->second;
        Collider* c = rec.col.Get();
        if (!c) {
            RemoveFixtures(rec);
            it = _colliders.erase(it);
            continue;
        }
        // Advanced here so that each continue below moves on to the next record.
        ++it;
        // A switched-off collider loses its fixtures but keeps its record and id, so switching it
        // on again just builds anew.
        if (!c->isActiveAndEnabled() || c->gameObject()->IsBeingDestroyed()) {
            if (rec.body)
                RemoveFixtures(rec);
            continue;
        }
        BodyRecord* bodyRec = nullptr;
        b2Body* target = ResolveBody(*c, &bodyRec);
        Vec2 at = c->transform().position().xy();
        Vec2 relative{};
        if (target) {
            // A rigidbody at {100, 50} with a collider at {108, 50} gives {8, 0}, so the fixtures
            // sit half a metre to the side on the body.
            relative = at - bodyRec->rb->transform().position().xy();
            // The collider has gained a rigidbody, so its static body goes; this clears built and
            // forces the build below.
            if (rec.ownBody)
                RemoveFixtures(rec);
        } else if (rec.ownBody) {
            target = rec.ownBody;
            // Moving the whole static body keeps its fixtures, so a collider without a rigidbody
            // can follow its object without a rebuild.
            if (at != rec.ownSynced) {
                rec.ownBody->SetTransform(ToMetres(at), 0);
                rec.ownSynced = at;
            }
        }
        // A pair keeps the trigger flag it was made with, so a change of isTrigger has to end the
        // old contacts, and the rebuild does that. rec.relative is stored only at a build, so slow
        // drift adds up until it passes kSamePlace.
        bool same = rec.built && target && rec.body == target && rec.key == c->Key() &&
                    !Moved(rec.relative, relative) && rec.trigger == c->isTrigger &&
                    rec.density == c->density && rec.friction == c->friction &&
                    rec.restitution == c->restitution;
        if (same)
            continue;
        // RemoveFixtures would not do here, because it also destroys the own body, which may be
        // the target.
        if (rec.body) {
            for (b2Fixture* f : rec.fixtures)
                rec.body->DestroyFixture(f);
            rec.fixtures.clear();
        }
        if (!target) {
            // No rigidbody above it: the collider is a static body of its own.
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToMetres(at);
            rec.ownBody = _world->CreateBody(&def);
            rec.ownSynced = at;
            target = rec.ownBody;
        }
        BuildFixtures(rec, *c, target, relative);
    }
}

void PhysicsWorld::BuildFixtures(ColliderRecord& rec, Collider& c, b2Body* body, Vec2 relative) {
    const Collider::ShapeKey key = c.Key();
    // A collider only moved on its body, or made a trigger, keeps the shapes of its last build.
    if (!rec.built || !(rec.key == key) || rec.shapes.empty()) {
        rec.shapes.clear();
        c.BuildShapes(rec.shapes);
    }
    const std::vector<ColliderShape>& shapes = rec.shapes;
    // Recorded before any shape is tried, so a collider whose shapes are all refused counts as
    // built. It is neither retried nor warned about again until something about it changes.
    rec.body = body;
    rec.built = true;
    rec.key = key;
    rec.relative = relative;
    rec.trigger = c.isTrigger;
    rec.density = c.density;
    rec.friction = c.friction;
    rec.restitution = c.restitution;

    b2FixtureDef fd;
    fd.isSensor = c.isTrigger;
    fd.density = c.density;
    fd.friction = c.friction;
    fd.restitution = c.restitution;
    fd.userData.pointer = rec.id;
    size_t skipped = 0;
    // The shape objects live for one round only, which is enough because CreateFixture copies the
    // shape. Each continue in the switch skips that call, so fd.shape is never used while it
    // points to a shape of an earlier round.
    for (const auto& s : shapes) {
        b2PolygonShape poly;
        b2CircleShape circle;
        b2EdgeShape edge;
        switch (s.kind) {
        case ColliderShape::Kind::Polygon: {
            b2Vec2 v[b2_maxPolygonVertices];
            int n = (int)s.points.size();
            // Checked before the copy, which would otherwise run past the end of v.
            if (n > b2_maxPolygonVertices) {
                ++skipped;
                continue;
            }
            for (int i = 0; i < n; ++i)
                v[i] = ToMetres(s.points[i] + relative);
            if (!UsablePolygon(v, n)) {
                ++skipped;
                continue;
            }
            poly.Set(v, n);
            fd.shape = &poly;
            break;
        }
        case ColliderShape::Kind::Circle:
            // The limit is in metres; with Box2D's usual slop of 0.005 it refuses circles of up to
            // 0.08 units.
            if (s.radius / kPixelsPerMetre <= b2_linearSlop) {
                ++skipped;
                continue;
            }
            circle.m_p = ToMetres(s.center + relative);
            circle.m_radius = s.radius / kPixelsPerMetre;
            fd.shape = &circle;
            break;
        case ColliderShape::Kind::Edge: {
            b2Vec2 a = ToMetres(s.points[0] + relative), b = ToMetres(s.points[1] + relative);
            if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) {
                ++skipped;
                continue;
            }
            edge.SetTwoSided(a, b);
            fd.shape = &edge;
            break;
        }
        }
        rec.fixtures.push_back(body->CreateFixture(&fd));
    }
    // An empty shape list warns as well, as "0 of 0".
    if (skipped > 0 || shapes.empty())
        Log::Warning("collider on '" + c.gameObject()->name() + "': " + std::to_string(skipped) + " of " +
                     std::to_string(shapes.size()) + " shapes too small or broken, left out");
}

void PhysicsWorld::WriteBack() {
    for (auto& [id, rec] : _bodies) {
        Rigidbody2D* rb = rec->rb.Get();
        // Static and disabled bodies are not moved by the step, so their transforms stay in
        // charge.
        if (!rb || !rec->body || !rec->body->IsEnabled() || rec->body->GetType() == b2_staticBody)
            continue;
        Vec2 now = ToUnits(rec->body->GetPosition());
        if (now == rec->synced)
            continue;
        Transform& t = rb->transform();
        t.SetPosition({now.x, now.y, t.position().z});
        // Read back from the transform instead of taken from now: passing through a parent can
        // round the value, and SyncBodies would take the difference for a move from outside.
        rec->synced = t.position().xy();
    }
}

// Sorting the ids gives each pair one key, whichever fixture Box2D names first: (7, 3) and (3, 7)
// both become (3, 7). Two pieces of the same collider make no pair.
void PhysicsWorld::Record(uint32_t a, uint32_t b, int delta) {
    if (a == b)
        return;
    _deltas.push_back({{std::min(a, b), std::max(a, b)}, delta});
}

// Reuses a map node put aside by ErasePair, if there is one, so no memory is allocated. The key
// must not be in the map yet; TakeEvents looks it up first.
auto PhysicsWorld::AddPair(const PairKey& key, PairState state) -> std::map<PairKey, PairState>::iterator {
    if (_sparePairs.empty())
        return _pairs.emplace(key, state).first;
    auto node = std::move(_sparePairs.back());
    _sparePairs.pop_back();
    node.key() = key;
    node.mapped() = state;
    return _pairs.insert(std::move(node)).position;
}

void PhysicsWorld::ErasePair(std::map<PairKey, PairState>::iterator it) {
    _sparePairs.push_back(_pairs.extract(it));
}

// Replays the deltas in order and reports only when a pair's count leaves or reaches zero. A box
// meeting two segments of one edge collider counts 1, 2, 1, 0: Enter at the first 1, Exit at the
// 0, nothing between.
void PhysicsWorld::TakeEvents(std::vector<PendingEvent>& out) {
    out.clear();
    std::swap(_deltas, _deltasTaken);
    _deltas.clear();
    for (const auto& d : _deltasTaken) {
        auto it = _pairs.find(d.key);
        if (it == _pairs.end()) {
            // The end of a contact whose pair is already gone has nothing to undo.
            if (d.delta <= 0)
                continue;
            auto ra = _colliders.find(d.key.first), rb = _colliders.find(d.key.second);
            if (ra == _colliders.end() || rb == _colliders.end())
                continue;
            // The flag is fixed for the life of the pair, so its Exit is of the same sort as its
            // Enter even if isTrigger has changed since.
            it = AddPair(d.key, PairState{0, ra->second->trigger || rb->second->trigger});
        }
        int before = it->second.count;
        it->second.count += d.delta;
        if (before <= 0 && it->second.count > 0) {
            out.push_back({EventKind::Enter, d.key, it->second.trigger});
        } else if (before > 0 && it->second.count <= 0) {
            // The exit is queued even if a collider has died; Dispatch then finds it gone and
            // sends nothing.
            out.push_back({EventKind::Exit, d.key, it->second.trigger});
            ErasePair(it);
        }
    }
    _deltasTaken.clear();
    // A pair whose collider is gone ends without a word.
    std::erase_if(_pairs, [this](const auto& p) {
        return !_colliders.count(p.first.first) || !_colliders.count(p.first.second);
    });
}

Collider* PhysicsWorld::LiveCollider(uint32_t id) const {
    auto it = _colliders.find(id);
    if (it == _colliders.end())
        return nullptr;
    Collider* c = it->second->col.Get();
    return Alive(c) ? c : nullptr;
}

namespace {

// Lists handed out and given back, so a message sent from inside another gets a list of its own
// and the steady stream of trigger stays makes no allocation.
std::vector<std::vector<Handle<Component>>>& SpareLists() {
    static std::vector<std::vector<Handle<Component>>> spares;
    return spares;
}

// The list is made of handles before the first message goes out, so callbacks may add or remove
// components without disturbing the loop over it.
void Recipients(Collider* c, std::vector<Handle<Component>>& out) {
    out.clear();
    auto add = [&](GameObject* go) {
        for (auto& comp : go->components())
            if (comp->IsAlive() && comp->hasAwoken())
                out.emplace_back(comp.get());
    };
    add(c->gameObject());
    // Without the second test, components beside both the collider and its rigidbody would get
    // each message twice.
    if (Rigidbody2D* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject())
        add(rb->gameObject());
}

enum class Message { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

// Tells every component on `self`'s side about `other`, as long as both are still there.
void Send(Collider* self, Collider* other, Message m) {
    Handle<Collider> selfH(self), otherH(other);
    auto& spares = SpareLists();
    std::vector<Handle<Component>> recipients;
    if (!spares.empty()) {
        recipients = std::move(spares.back());
        spares.pop_back();
    }
    Recipients(self, recipients);
    for (auto& h : recipients) {
        // Resolved again for each recipient, because the callback before may have destroyed it or
        // either collider.
        Component* comp = h.Get();
        Collider* o = otherH.Get();
        if (!comp || !Alive(o) || !Alive(selfH.Get()))
            break;
        switch (m) {
        case Message::TriggerEnter:
            comp->OnTriggerEnter(o);
            break;
        case Message::TriggerStay:
            comp->OnTriggerStay(o);
            break;
        case Message::TriggerExit:
            comp->OnTriggerExit(o);
            break;
        case Message::CollisionEnter:
            comp->OnCollisionEnter(o);
            break;
        case Message::CollisionExit:
            comp->OnCollisionExit(o);
            break;
        }
    }
    // Emptied but not freed, so the next message can use its capacity.
    recipients.clear();
    SpareLists().push_back(std::move(recipients));
}

} // namespace

// Sends to both sides, the lower id first. Being switched off does not stop a message here, so a
// collider disabled by a callback still gets its exit.
void PhysicsWorld::Dispatch(const PendingEvent& e) {
    Collider* a = LiveCollider(e.key.first);
    Collider* b = LiveCollider(e.key.second);
    if (!a || !b)
        return;
    Message m = e.trigger ? (e.kind == EventKind::Enter ? Message::TriggerEnter : Message::TriggerExit)
                          : (e.kind == EventKind::Enter ? Message::CollisionEnter : Message::CollisionExit);
    Handle<Collider> bh(b);
    Send(a, b, m);
    // The first side's callbacks may have destroyed either collider, so both are looked up again.
    if (Collider* bb = bh.Get(); Alive(bb) && LiveCollider(e.key.first))
        Send(bb, LiveCollider(e.key.first), m);
}

void PhysicsWorld::DispatchStays() {
    // The list of the step before, emptied (a step run from a callback would start a new one).
    std::vector<PairKey> live = std::move(_stayScratch);
    live.clear();
    // The keys are copied because a callback that steps the world again would change _pairs during
    // the loop.
    for (const auto& [key, state] : _pairs)
        if (state.trigger)
            live.push_back(key);
    // Stricter than LiveCollider: a callback may have switched the collider or its rigidbody off
    // while the fixtures and the pair still wait for the next change pass.
    auto stillIn = [this](uint32_t id) {
        Collider* c = LiveCollider(id);
        if (!c || !c->isActiveAndEnabled())
            return (Collider*)nullptr;
        const ColliderRecord& rec = *_colliders.at(id);
        if (!rec.body || !rec.body->IsEnabled())
            return (Collider*)nullptr;
        if (Rigidbody2D* rb = c->attachedRigidbody(); rb && (!rb->simulated() || !rb->isActiveAndEnabled()))
            return (Collider*)nullptr;
        return c;
    };
    for (const PairKey& key : live) {
        // A step run from an earlier callback may have ended this pair.
        if (!_pairs.count(key))
            continue;
        Collider* a = stillIn(key.first);
        Collider* b = stillIn(key.second);
        if (!a || !b)
            continue;
        Send(a, b, Message::TriggerStay);
        a = stillIn(key.first);
        b = stillIn(key.second);
        if (a && b)
            Send(b, a, Message::TriggerStay);
    }
    _stayScratch = std::move(live);
}

bool PhysicsWorld::IsTouching(const Collider* a, const Collider* b) const {
    if (!a || !b || !a->_physicsId || !b->_physicsId)
        return false;
    PairKey key{std::min(a->_physicsId, b->_physicsId), std::max(a->_physicsId, b->_physicsId)};
    // Being in the map is enough, since TakeEvents removes a pair as soon as its count falls to
    // zero.
    return _pairs.count(key) > 0;
}

std::vector<Collider*> PhysicsWorld::Touching(const Collider* c) const {
    std::vector<Collider*> out;
    if (!c || !c->_physicsId)
        return out;
    for (const auto& [key, state] : _pairs) {
        // 0 can mark a pair without c because no collider has that id. The scan goes over all
        // pairs, so its cost grows with the contacts of the whole world.
        uint32_t other = key.first == c->_physicsId    ? key.second
                         : key.second == c->_physicsId ? key.first
                                                       : 0;
        if (!other)
            continue;
        if (Collider* o = LiveCollider(other))
            out.push_back(o);
    }
    return out;
}

// The small box finds candidates by their bounding boxes and TestPoint then decides on the true
// shape. Edges have no inside in Box2D, so edge colliders are never returned.
std::vector<Collider*> PhysicsWorld::OverlapPoint(Vec2 p) const {
    struct Query : b2QueryCallback {
        b2Vec2 point;
        // A set, so a collider with several pieces over the point is listed once; results come in
        // order of registration.
        std::set<uint32_t> ids;
        bool ReportFixture(b2Fixture* f) override {
            if (f->TestPoint(point))
                ids.insert((uint32_t)f->GetUserData().pointer);
            // Returning true keeps the query going to the next fixture.
            return true;
        }
    } q;
    q.point = ToMetres(p);
    b2AABB box;
    box.lowerBound = q.point - b2Vec2{0.001f, 0.001f};
    box.upperBound = q.point + b2Vec2{0.001f, 0.001f};
    _world->QueryAABB(&q, box);
    std::vector<Collider*> out;
    for (uint32_t id : q.ids)
        if (Collider* c = LiveCollider(id))
            out.push_back(c);
    return out;
}

} // namespace qh
