/*
 * Holds the flags in a vector in insertion order and finds them through a hash map from key to
 * vector position. The two must change together: a map value stays a valid index because entries
 * are appended or all cleared, never removed singly. New keys go through TryAdd, which first
 * updates the counted bucket-table size; that size is only a number and allocates nothing.
 */
#include "game/save/QuestDictionary.h"

#include <array>
#include <limits>

namespace qh {

namespace {

// The bucket sizes of the original runtime's hash tables.
constexpr std::array<std::int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool IsPrime(std::int64_t n) {
    if (n < 2)
        return false;
    if (n % 2 == 0)
        return n == 2;
    for (std::int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0)
            return false;
    return true;
}

// Picks the smallest table prime not below min, so 0 gives 3 and 14 gives 17. Past 7199369 it
// tries odd numbers, skipping primes one above a multiple of 101.
std::int32_t GetPrime(std::int64_t min) {
    for (std::int32_t p : kPrimes)
        if (p >= min)
            return p;
    for (std::int64_t i = min | 1; i < std::numeric_limits<std::int32_t>::max(); i += 2)
        if (IsPrime(i) && (i - 1) % 101 != 0)
            return static_cast<std::int32_t>(i);
    return static_cast<std::int32_t>(min);
}

} // namespace

bool QuestDictionary::Get(const std::string& key) const {
    auto it = _index.find(key);
    return it != _index.end() && _entries[it->second].second;
}

bool QuestDictionary::Contains(const std::string& key) const {
    return _index.count(key) != 0;
}

void QuestDictionary::AddOrReplace(const std::string& key, bool value) {
    if (auto it = _index.find(key); it != _index.end()) {
        _entries[it->second].second = value;
        // Overwriting counts as a change even when the value stays the same.
        ++_version;
        return;
    }
    TryAdd(key, value);
}

bool QuestDictionary::TryAdd(const std::string& key, bool value) {
    if (_index.count(key) != 0)
        return false;
    GrowForOneMore();
    // The map entry is made before the append, while size() is still the new entry's index.
    _index.emplace(key, _entries.size());
    _entries.emplace_back(key, value);
    ++_version;
    return true;
}

void QuestDictionary::Clear() {
    if (_entries.empty())
        return;
    _entries.clear();
    _index.clear();
    ++_version;
}

// Runs before the append: from empty, adds 1, 4 and 8 take the size to 3, 7 and 17.
void QuestDictionary::GrowForOneMore() {
    if (_hashSize == 0) {
        _hashSize = GetPrime(0);
    } else if (static_cast<std::int64_t>(_entries.size()) == _hashSize) {
        _hashSize = GetPrime(2 * static_cast<std::int64_t>(_entries.size()));
    }
}

} // namespace qh
