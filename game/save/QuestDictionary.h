#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qh {

// The quest flags: string keys to bools, enumerated in insertion order. It also keeps the two
// numbers the save file's dictionary record carries (a change counter and a bucket-table size),
// grown the way the original runtime's dictionary grows them, so the files we write look like
// the ones that runtime writes and its reader rebuilds them.
class QuestDictionary {
public:
    using Entry = std::pair<std::string, bool>;

    // The value under key, or false when the key is absent.
    bool Get(const std::string& key) const;
    bool Contains(const std::string& key) const;
    // Stores value under key, adding the key at the end when it is absent.
    void AddOrReplace(const std::string& key, bool value);
    // Adds a key that must be absent; false (and nothing changed) when it is already there.
    bool TryAdd(const std::string& key, bool value);
    // Drops every entry; the bucket table stays allocated, as in the original runtime.
    void Clear();

    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    const std::vector<Entry>& Entries() const { return _entries; }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    // Change counter: one per add, overwrite or non-empty clear.
    std::int32_t Version() const { return _version; }
    // Size of the bucket table: 0 until the first entry, then a prime that grows with the count.
    std::int32_t HashSize() const { return _hashSize; }

    // Same entries in the same order (the counters are bookkeeping, not content).
    bool operator==(const QuestDictionary& other) const { return _entries == other._entries; }

private:
    void GrowForOneMore();

    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t> _index;
    std::int32_t _version = 0;
    std::int32_t _hashSize = 0;
};

} // namespace qh
