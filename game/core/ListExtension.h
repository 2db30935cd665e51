/*
 * Template helpers for vectors, maps and components, all static and without state of their own.
 * The list helpers change the caller's vector in place and compare items with ==, while the
 * component helpers accept null and then do nothing or answer false.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

namespace qh {

// Small list helpers. The ones that pick or remove an item need a non-empty list.
struct ListExtension {
    template <class T> static void AddToNotDuplicate(std::vector<T>& list, const T& t) {
        if (std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
    }
    // Keeps the first of each group of equal items and their order: 3, 1, 3, 2, 1 becomes 3, 1, 2.
    // Each item is searched for among those kept, so the cost grows with the square of the length.
    template <class T> static void RemoveDuplicate(std::vector<T>& list) {
        std::vector<T> kept;
        for (auto& item : list)
            if (std::find(kept.begin(), kept.end(), item) == kept.end()) kept.push_back(item);
        list = std::move(kept);
    }
    template <class T> static std::vector<T>& Shuffle(std::vector<T>& list) {
        int n = (int)list.size();
        for (int i = 0; i < n; ++i) std::swap(list[i], list[Random::RangeInt(0, n)]);
        return list;
    }
    // The item is copied out before erase destroys it. On an empty list Pop passes -1: the assert
    // stops a debug build, and with asserts off at() throws.
    template <class T> static T GetAndRemove(std::vector<T>& list, int targetNo) {
        assert(targetNo >= 0 && targetNo < (int)list.size());
        T item = list.at(targetNo);
        list.erase(std::find(list.begin(), list.end(), item));
        return item;
    }
    template <class T> static T Pop(std::vector<T>& list) { return GetAndRemove(list, (int)list.size() - 1); }
    template <class T> static T Dequeue(std::vector<T>& list) { return GetAndRemove(list, 0); }
    template <class T> static T GetAtRandom(const std::vector<T>& list) {
        return list.at(Random::RangeInt(0, (int)list.size()));
    }
    template <class T> static T GetAndRemoveAtRandom(std::vector<T>& list) {
        T item = GetAtRandom(list);
        list.erase(std::find(list.begin(), list.end(), item));
        return item;
    }
};

struct DictionaryExtensions {
    // operator[] first creates a default value for a new key, so the map's value type needs a
    // default constructor.
    template <class Map, class K, class V> static void AddOrReplace(Map& dictionary, const K& key, const V& value) {
        dictionary[key] = value;
    }
};

struct SceneObjectExtensions {
    template <class T> static bool HasComponent(const GameObject* go) { return go && go->GetComponent<T>(); }
    // Removes the one component that GetComponent finds, so further ones of the same type stay.
    template <class T> static void RemoveComponent(GameObject* go) {
        if (!go) return;
        if (auto* c = go->GetComponent<T>()) go->RemoveComponent(c);
    }
};

struct ComponentExtensions {
    template <class T> static void RemoveComponent(Component* component) {
        if (component) SceneObjectExtensions::RemoveComponent<T>(component->gameObject());
    }
};

} // namespace qh
