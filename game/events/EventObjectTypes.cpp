/*
 * Connects three map object type names to functions that build the matching zone component on a
 * freshly loaded object. Each function receives the object, its map data and the scene context,
 * adds one component and fills it from the object's properties. Operation names go through
 * EventReaction::SplitNames into the zone's reaction, where they stay plain names until the zone
 * fires. Values that cannot be understood end in a MapError built with Where.
 */
#include "game/events/EventObjectTypes.h"

#include "engine/content/MapError.h"
#include "engine/content/MapObject.h"
#include "engine/content/MapObjectTypes.h"
#include "engine/content/MapSceneContext.h"
#include "engine/core/GameObject.h"
#include "game/events/ReachingEvent.h"
#include "game/events/SearchEvent.h"
#include "game/events/TransitionEvent.h"

namespace qh {
namespace {

std::string Where(const GameObject& go, const MapObject& data) {
    return "object '" + go.name() + "' (id " + std::to_string(data.id) + ")";
}

// An unset name falls back to Question, while an unknown one gives nullopt so that the caller can
// report it. The match is exact, so "find" is not accepted for Find.
std::optional<RoopEmotions::Type> Balloon(const std::string& name) {
    if (name.empty())
        return RoopEmotions::Type::Question;
    for (int i = 0; i < RoopEmotions::TYPE_COUNT; ++i)
        if (name == RoopEmotions::TypeName((RoopEmotions::Type)i))
            return (RoopEmotions::Type)i;
    return std::nullopt;
}

void AddOperations(EventReaction& reaction, const MapObject& data) {
    for (auto& name : EventReaction::SplitNames(data.props().GetString("operation")))
        reaction.AddOperation(name);
}

void MakeSearchEvent(GameObject& go, const MapObject& data, MapSceneContext& ctx) {
    auto balloon = Balloon(data.props().GetString("balloon"));
    if (!balloon)
        throw MapError(ctx.mapPath(), Where(go, data) + ": balloon '" + data.props().GetString("balloon") +
                                          "' is not Bikkuri, Question, Find or Talk");
    // Added only once the balloon name has been accepted, so a bad name throws before the object
    // gains a zone.
    auto* zone = go.AddComponent<SearchEvent>();
    zone->EmotionType = *balloon;
    AddOperations(zone->Event(), data);
}

void MakeReachingEvent(GameObject& go, const MapObject& data, MapSceneContext&) {
    AddOperations(go.AddComponent<ReachingEvent>()->events(), data);
}

void MakeTransitionEvent(GameObject& go, const MapObject& data, MapSceneContext& ctx) {
    auto* exit = go.AddComponent<TransitionEvent>();
    // Configure reports its problems as text, and an empty text means success. The component is
    // already attached when the error is thrown.
    std::string problems = exit->Configure(data.props());
    if (!problems.empty())
        throw MapError(ctx.mapPath(), Where(go, data) + ": " + problems);
}

} // namespace

void EventObjectTypes::Register() {
    MapObjectTypes::Register("SearchEvent", MakeSearchEvent);
    MapObjectTypes::Register("ReachingEvent", MakeReachingEvent);
    MapObjectTypes::Register("TransitionEvent", MakeTransitionEvent);
}

} // namespace qh
