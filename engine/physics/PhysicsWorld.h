#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;
struct b2Vec2;

namespace qh {

class Collider;
class Engine;
class Rigidbody2D;

// The one 2D physics world (Box2D): no gravity, no sleeping, 16 world units to the metre.
//
// Each step: bodies and fixtures are brought in line with their components and transforms, the
// world steps, dynamic bodies write their positions back, then the messages go out: enter and exit
// (counted per collider pair from Box2D's begin/end), stay for every pair still touching. Changes
// asked for by the callbacks (colliders switched, bodies removed) are carried out after the
// messages, and the exits they cause are sent in the same step. Pairs whose collider was destroyed
// are dropped without a message.
class PhysicsWorld {
public:
    static constexpr float kPixelsPerMetre = 16.f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    // The newest living world; colliders and bodies join it when they awake.
    static PhysicsWorld* Current();

    // Makes a world that steps in the engine's fixed step and lives as long as the engine.
    static PhysicsWorld& InstallInto(Engine& engine);

    void Step(float dt);

    bool IsTouching(const Collider* a, const Collider* b) const;
    std::vector<Collider*> Touching(const Collider* c) const;
    // Colliders whose shape holds the point (as of the last step).
    std::vector<Collider*> OverlapPoint(Vec2 worldPoint) const;

    size_t bodyCount() const;
    size_t pairCount() const { return _pairs.size(); }

    static b2Vec2 ToMetres(Vec2 units);
    static Vec2 ToUnits(const b2Vec2& metres);

private:
    friend class Collider;
    friend class Rigidbody2D;
    class ContactRecorder;
    struct BodyRecord;
    struct ColliderRecord;
    struct PairState {
        int count = 0;
        bool trigger = false;
    };
    using PairKey = std::pair<uint32_t, uint32_t>;
    struct ContactDelta {
        PairKey key;
        int delta;
    };
    enum class EventKind { Enter, Exit };
    struct PendingEvent {
        EventKind kind;
        PairKey key;
        bool trigger;
    };

    void Register(Collider* c);
    void Register(Rigidbody2D* rb);
    void Forget(Collider* c);
    void Forget(Rigidbody2D* rb);

    void ApplyChanges();
    void SyncBodies();
    void SyncColliders();
    void RemoveFixtures(ColliderRecord& rec);
    void BuildFixtures(ColliderRecord& rec, Collider& c, b2Body* body, Vec2 relative);
    b2Body* ResolveBody(Collider& c, BodyRecord** bodyRec);
    void WriteBack();
    // The enters and exits the recorded contact changes make, into out (emptied first).
    void TakeEvents(std::vector<PendingEvent>& out);
    void DispatchAll(const std::vector<PendingEvent>& events);
    std::map<PairKey, PairState>::iterator AddPair(const PairKey& key, PairState state);
    void ErasePair(std::map<PairKey, PairState>::iterator it);
    void Dispatch(const PendingEvent& e);
    void DispatchStays();
    void Record(uint32_t a, uint32_t b, int delta);
    void DropPairsOf(uint32_t id);
    Collider* LiveCollider(uint32_t id) const;

    std::unique_ptr<b2World> _world;
    std::unique_ptr<ContactRecorder> _recorder;
    std::map<uint32_t, std::unique_ptr<BodyRecord>> _bodies;
    std::map<uint32_t, std::unique_ptr<ColliderRecord>> _colliders;
    std::map<PairKey, PairState> _pairs;
    std::vector<PairKey> _stayScratch; // kept for the next step's DispatchStays
    std::vector<ContactDelta> _deltas;
    // Kept between steps, so contacts that begin and end allocate nothing once they have grown.
    std::vector<ContactDelta> _deltasTaken;
    std::vector<PendingEvent> _events;
    std::vector<std::map<PairKey, PairState>::node_type> _sparePairs;
    uint32_t _nextId = 1;
};

} // namespace qh
