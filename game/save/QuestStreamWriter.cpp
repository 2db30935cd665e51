/*
 * Builds the stream front to back in one buffer, with every id fixed in advance. That lets the
 * dictionary record refer to the comparer and the pair array before they are written. No step goes
 * back to patch a count or an id, so each count must match what is written after it.
 * QuestStreamReader reads the same layout and rejects a stream whose counts or ids disagree.
 */
#include "game/save/QuestStreamWriter.h"

#include "game/save/NrbfRecordType.h"

#include <cstdint>
#include <string_view>

namespace qh {

namespace {

constexpr std::string_view kCoreLib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Wraps a type name with its library in brackets, the form in which it stands inside a generic
// class name.
std::string TypeArg(std::string_view type) {
    return "[" + std::string(type) + ", " + std::string(kCoreLib) + "]";
}

const std::string& DictionaryClass() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::string name = "System.Collections.Generic.Dictionary`2[" + TypeArg("System.String") +
                                    "," + TypeArg("System.Boolean") + "]";
    return name;
}
const std::string& ComparerClass() {
    static const std::string name =
        "System.Collections.Generic.GenericEqualityComparer`1[" + TypeArg("System.String") + "]";
    return name;
}
const std::string& PairClass() {
    static const std::string name = "System.Collections.Generic.KeyValuePair`2[" + TypeArg("System.String") +
                                    "," + TypeArg("System.Boolean") + "]";
    return name;
}

// Object ids as the formatter hands them out: dictionary 1, comparer 2, array 3, then for each
// pair a negative id (it is a value type) followed by its key string's id.
constexpr std::int32_t kDictionaryId = 1;
constexpr std::int32_t kComparerId = 2;
constexpr std::int32_t kArrayId = 3;
// The first pair gets -4 and its key 5, the second -6 and 7, the third -8 and 9.
constexpr std::int32_t kFirstPairId = 4;

class Out {
public:
    void Byte(std::uint8_t b) { _s.push_back(static_cast<char>(b)); }
    void Record(NrbfRecordType t) { Byte(static_cast<std::uint8_t>(t)); }
    void Type(NrbfBinaryType t) { Byte(static_cast<std::uint8_t>(t)); }
    void Primitive(NrbfPrimitiveType t) { Byte(static_cast<std::uint8_t>(t)); }
    void Int32(std::int32_t v) {
        // Shifting the unsigned form keeps negative ids well defined: -4 becomes FC FF FF FF.
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            Byte(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    // Length in 7-bit groups, low group first, then the UTF-8 bytes.
    void String(std::string_view s) {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        // A length of 300 is written as AC 02: the low group 44 with its top bit set, then 2. The
        // loop body runs at least once, so an empty string still gets its single 0 byte.
        do {
            std::uint8_t group = n & 0x7F;
            n >>= 7;
            Byte(n ? (group | 0x80) : group);
        } while (n);
        _s.append(s);
    }
    // Moves the buffer out, so it is the last call on an Out.
    std::string Take() { return std::move(_s); }

private:
    std::string _s;
};

void WriteHeader(Out& o) {
    o.Record(NrbfRecordType::SerializationHeader);
    o.Int32(kDictionaryId); // root
    o.Int32(-1);            // header id
    o.Int32(1);             // major version
    o.Int32(0);             // minor version
}

// Writes the member count, names, type codes, extra type data and then values, each group in the
// same member order. withPairs guards the fourth member in every group; a mismatch between groups
// would make a reader take the following bytes for something else.
void WriteDictionary(Out& o, const QuestDictionary& quests, bool withPairs) {
    o.Record(NrbfRecordType::SystemClassWithMembersAndTypes);
    o.Int32(kDictionaryId);
    o.String(DictionaryClass());
    o.Int32(withPairs ? 4 : 3);
    o.String("Version");
    o.String("Comparer");
    o.String("HashSize");
    if (withPairs)
        o.String("KeyValuePairs");
    o.Type(NrbfBinaryType::Primitive);
    o.Type(NrbfBinaryType::SystemClass);
    o.Type(NrbfBinaryType::Primitive);
    if (withPairs)
        o.Type(NrbfBinaryType::SystemClass);
    o.Primitive(NrbfPrimitiveType::Int32);
    o.String(ComparerClass());
    o.Primitive(NrbfPrimitiveType::Int32);
    if (withPairs)
        o.String(PairClass() + "[]");

    o.Int32(quests.Version());
    o.Record(NrbfRecordType::MemberReference);
    o.Int32(kComparerId);
    o.Int32(quests.HashSize());
    if (withPairs) {
        o.Record(NrbfRecordType::MemberReference);
        o.Int32(kArrayId);
    }
}

void WriteComparer(Out& o) {
    o.Record(NrbfRecordType::SystemClassWithMembersAndTypes);
    o.Int32(kComparerId);
    o.String(ComparerClass());
    // No members, so neither types nor values follow.
    o.Int32(0);
}

void WritePairs(Out& o, const QuestDictionary& quests) {
    o.Record(NrbfRecordType::BinaryArray);
    o.Int32(kArrayId);
    o.Byte(0);  // single-dimensional
    o.Int32(1); // rank
    // Must equal the number of pairs the loop below writes, since nothing marks the end of the
    // array.
    o.Int32(static_cast<std::int32_t>(quests.Count()));
    o.Type(NrbfBinaryType::SystemClass);
    o.String(PairClass());

    std::int32_t id = kFirstPairId;
    bool first = true;
    for (const auto& [key, value] : quests) {
        if (first) {
            // Only the first pair spells out its members; its id, -4, then serves as the layout id
            // for the others.
            o.Record(NrbfRecordType::SystemClassWithMembersAndTypes);
            o.Int32(-id);
            o.String(PairClass());
            o.Int32(2);
            o.String("key");
            o.String("value");
            o.Type(NrbfBinaryType::String);
            o.Type(NrbfBinaryType::Primitive);
            o.Primitive(NrbfPrimitiveType::Boolean);
            first = false;
        } else {
            // Later pairs reuse the first pair's layout.
            o.Record(NrbfRecordType::ClassWithId);
            o.Int32(-id);
            o.Int32(-kFirstPairId);
        }
        // The key is written in place inside the pair, directly before the flag byte, following
        // the order of the two members.
        o.Record(NrbfRecordType::BinaryObjectString);
        o.Int32(id + 1);
        o.String(key);
        o.Byte(value ? 1 : 0);
        id += 2;
    }
}

} // namespace

// A new dictionary yields three members and no array. One that was filled and then cleared keeps
// its HashSize, so it yields four members and an array of length 0.
std::string QuestStreamWriter::Write(const QuestDictionary& quests) {
    // The runtime writes the pair array only when its bucket table exists, i.e. once the
    // dictionary has held an entry; its reader then needs a HashSize other than 0, which holds.
    const bool withPairs = quests.HashSize() != 0;
    Out o;
    WriteHeader(o);
    WriteDictionary(o, quests, withPairs);
    WriteComparer(o);
    if (withPairs)
        WritePairs(o, quests);
    o.Record(NrbfRecordType::MessageEnd);
    return o.Take();
}

} // namespace qh
