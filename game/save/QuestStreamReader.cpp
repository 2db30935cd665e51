/*
 * Turns the bytes of an object stream into quest flags in two stages. Parser::Run first reads
 * records one after another into a table of objects by id, then checks that each reference has a
 * target, and only then does Interpret walk from the root object to the key and value pairs. The
 * stages are separate because a record may point to an object that comes later in the stream. All
 * reads move one shared position forward, so each record must be consumed to its exact end even
 * where its content is not used. The first violation throws, and no partial dictionary is
 * returned.
 */
#include "game/save/QuestStreamReader.h"

#include "game/save/NrbfRecordType.h"
#include "game/save/SaveFormatError.h"
#include "game/save/Utf8.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace qh {

namespace {

// Gives each rejection the same exception type and layer. Being noreturn, it can also end a
// function that must return a value.
[[noreturn]] void Fail(const std::string& why) {
    throw SaveFormatError(SaveLayer::QuestStream, why);
}

// A member or element value: an inline primitive or a link to an object of the stream.
struct Primitive {
    NrbfPrimitiveType type;
    // The bytes as read, zero-extended: an SByte of -1 is held as 255. Interpret uses it for
    // Boolean only.
    std::uint64_t raw;
};
// Holds an id instead of a pointer, since the target may not have been read yet.
struct Ref {
    std::int32_t id;
};
using Value = std::variant<Primitive, Ref>;

// Three parallel lists of equal length: index i describes the same member in each. Objects of one
// class share a single layout.
struct Layout {
    std::vector<std::string> names;
    std::vector<NrbfBinaryType> types;
    std::vector<NrbfPrimitiveType> primitives; // for Primitive / PrimitiveArray members
};

// values[i] belongs to layout->names[i]; Member depends on this pairing.
struct ClassObject {
    std::shared_ptr<const Layout> layout;
    std::vector<Value> values;
};
struct StringObject {
    std::string text;
};
struct ArrayObject {
    std::vector<Value> elements;
};
using Object = std::variant<ClassObject, StringObject, ArrayObject>;

// Limits the recursion between ReadObjectRecord and ReadValueRecord, so nested input cannot
// exhaust the stack. Depth 32 is still accepted, 33 is not.
constexpr int kMaxDepth = 32;

class Parser {
public:
    // Keeps only a view, so the caller's bytes must outlive the parser.
    explicit Parser(std::string_view bytes) : _in(bytes) {}

    QuestDictionary Run() {
        std::int32_t rootId = ReadHeader();
        for (;;) {
            auto type = static_cast<NrbfRecordType>(U8());
            if (type == NrbfRecordType::MessageEnd)
                break;
            switch (type) {
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::BinaryObjectString:
                ReadObjectRecord(type, 0);
                break;
            default:
                Fail("record type " + std::to_string(static_cast<int>(type)) + " at offset " +
                     std::to_string(_pos - 1) + " is not one a save file uses");
            }
        }
        // Checked after the end record because forward references are normal: the dictionary
        // record names its comparer and pair array before either appears. Once this passes, At can
        // look up any Ref without a miss.
        for (std::int32_t id : _references)
            if (!_objects.count(id))
                Fail("reference to object " + std::to_string(id) + " that the stream lacks");
        return Interpret(rootId);
    }

private:
    // --- bytes ---
    void Need(std::size_t n) {
        // _pos never exceeds the size, so the subtraction cannot wrap; comparing against _pos + n
        // could overflow for a huge n.
        if (_in.size() - _pos < n)
            Fail("stream ends inside a record at offset " + std::to_string(_pos));
    }
    std::uint8_t U8() {
        Need(1);
        return static_cast<std::uint8_t>(_in[_pos++]);
    }
    std::uint64_t LittleEndian(std::size_t n) {
        Need(n);
        std::uint64_t v = 0;
        // Bytes 2C 01 00 00 give 0x2C + (0x01 << 8) = 300. The inner cast to uint8_t matters:
        // where char is signed, a byte of 0x80 or more would otherwise spread ones into the higher
        // bits.
        for (std::size_t i = 0; i < n; ++i)
            v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(_in[_pos + i])) << (8 * i);
        _pos += n;
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndian(4))); }
    std::int32_t Count(const char* what) {
        std::int32_t n = I32();
        // Every counted item takes at least one byte, so a count beyond what is left is a lie.
        if (n < 0 || static_cast<std::size_t>(n) > _in.size() - _pos)
            Fail(std::string("bad ") + what + " count");
        return n;
    }
    std::string String() {
        std::uint32_t n = 0;
        // The length comes in groups of 7 bits, low group first, with the top bit set while more
        // follow: AC 02 gives 44 + (2 << 7) = 300. Shifts run from 0 to 28, so a sixth byte is
        // refused before it is read.
        for (int shift = 0;; shift += 7) {
            if (shift > 28)
                Fail("string length too long");
            std::uint8_t b = U8();
            n |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80))
                break;
        }
        // substr would silently shorten a string that runs past the end, so the length is checked
        // first.
        Need(n);
        std::string s(_in.substr(_pos, n));
        _pos += n;
        if (!Utf8::IsValid(s))
            Fail("string is not UTF-8");
        return s;
    }

    // --- records ---
    std::int32_t ReadHeader() {
        if (U8() != static_cast<std::uint8_t>(NrbfRecordType::SerializationHeader))
            Fail("stream does not start with a header record");
        std::int32_t root = I32();
        I32(); // header id
        std::int32_t major = I32();
        std::int32_t minor = I32();
        if (major != 1 || minor != 0)
            Fail("unknown stream version");
        return root;
    }

    // emplace leaves an existing entry alone and reports it, which is how a repeated id is caught.
    // Containers are defined after their contents, so objects nested in place enter the table
    // before the object that holds them.
    void Define(std::int32_t id, Object obj) {
        if (!_objects.emplace(id, std::move(obj)).second)
            Fail("object id " + std::to_string(id) + " used twice");
    }

    // A record that defines an object; returns its id.
    std::int32_t ReadObjectRecord(NrbfRecordType type, int depth) {
        if (depth > kMaxDepth)
            Fail("objects nested too deep");
        switch (type) {
        case NrbfRecordType::SystemClassWithMembersAndTypes: {
            std::int32_t id = I32();
            auto layout = ReadLayout();
            // Registered before the values are read, so that an object nested in them can already
            // name this layout by id.
            _layouts[id] = layout;
            Define(id, ReadClassValues(layout, depth));
            return id;
        }
        case NrbfRecordType::ClassWithId: {
            std::int32_t id = I32();
            std::int32_t metadataId = I32();
            // Only records that spell out their members register a layout. A ClassWithId must
            // therefore name such a record, not another ClassWithId.
            auto it = _layouts.find(metadataId);
            if (it == _layouts.end())
                Fail("class layout " + std::to_string(metadataId) + " not seen before");
            auto layout = it->second;
            Define(id, ReadClassValues(layout, depth));
            return id;
        }
        case NrbfRecordType::BinaryObjectString: {
            std::int32_t id = I32();
            Define(id, StringObject{String()});
            return id;
        }
        case NrbfRecordType::BinaryArray:
            return ReadArray(depth);
        default:
            Fail("record type " + std::to_string(static_cast<int>(type)) + " is not one a save file uses");
        }
    }

    std::shared_ptr<const Layout> ReadLayout() {
        auto layout = std::make_shared<Layout>();
        // Read only to move past it.
        String(); // class name: not relied on
        std::int32_t n = Count("member");
        // The stream groups this data by kind, not by member: first all names, then all type
        // codes, then the extra type data. Hence three passes that cannot be merged.
        for (std::int32_t i = 0; i < n; ++i)
            layout->names.push_back(String());
        for (std::int32_t i = 0; i < n; ++i) {
            std::uint8_t t = U8();
            if (t > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray))
                Fail("unknown member type");
            layout->types.push_back(static_cast<NrbfBinaryType>(t));
        }
        // Members that are not primitive keep Null here, which ReadPrimitive would reject.
        layout->primitives.resize(static_cast<std::size_t>(n), NrbfPrimitiveType::Null);
        for (std::int32_t i = 0; i < n; ++i)
            ReadTypeInfo(layout->types[i], layout->primitives[i]);
        return layout;
    }

    // Consumes the extra data that belongs to a type code, and nothing for codes that have none;
    // one byte too many or too few would shift everything after it. The primitive code is not
    // checked here but in ReadPrimitive, when a value of that type is read.
    void ReadTypeInfo(NrbfBinaryType type, NrbfPrimitiveType& primitive) {
        switch (type) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            primitive = static_cast<NrbfPrimitiveType>(U8());
            break;
        case NrbfBinaryType::SystemClass:
            String();
            break;
        case NrbfBinaryType::Class:
            String();
            I32(); // library id
            break;
        default:
            break;
        }
    }

    ClassObject ReadClassValues(const std::shared_ptr<const Layout>& layout, int depth) {
        ClassObject obj{layout, {}};
        // A primitive member is bare bytes whose width comes from the layout. Any other member
        // starts with a record type byte, so it goes through ReadValueRecord one level deeper.
        for (std::size_t i = 0; i < layout->types.size(); ++i) {
            if (layout->types[i] == NrbfBinaryType::Primitive)
                obj.values.push_back(ReadPrimitive(layout->primitives[i]));
            else
                obj.values.push_back(ReadValueRecord(depth + 1));
        }
        return obj;
    }

    std::int32_t ReadArray(int depth) {
        std::int32_t id = I32();
        // The shape byte, rank, length and element type must be read in this order. Other shapes
        // carry a different header, so they are refused instead of being misread.
        if (U8() != 0)
            Fail("only single-dimensional arrays are used");
        if (I32() != 1)
            Fail("only arrays of rank 1 are used");
        std::int32_t length = Count("array element");
        auto elementType = U8();
        if (elementType > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray))
            Fail("unknown element type");
        NrbfPrimitiveType primitive = NrbfPrimitiveType::Null;
        ReadTypeInfo(static_cast<NrbfBinaryType>(elementType), primitive);
        ArrayObject array;
        for (std::int32_t i = 0; i < length; ++i) {
            if (static_cast<NrbfBinaryType>(elementType) == NrbfBinaryType::Primitive)
                array.elements.push_back(ReadPrimitive(primitive));
            else
                array.elements.push_back(ReadValueRecord(depth + 1));
        }
        Define(id, std::move(array));
        return id;
    }

    // The record in a member or element slot: a reference or an object written in place.
    Value ReadValueRecord(int depth) {
        auto type = static_cast<NrbfRecordType>(U8());
        if (type == NrbfRecordType::MemberReference) {
            std::int32_t id = I32();
            // Noted for the check at the end of Run, as the target may still be ahead.
            _references.push_back(id);
            return Ref{id};
        }
        if (type == NrbfRecordType::MessageEnd || type == NrbfRecordType::SerializationHeader)
            Fail("value expected at offset " + std::to_string(_pos - 1));
        // An object written in place is stored in the table like a top-level one, and the slot
        // keeps just its id.
        return Ref{ReadObjectRecord(type, depth)};
    }

    // The type matters here for its width alone: 1, 2, 4 or 8 bytes. Types without a fixed width
    // end in the failure branch.
    Primitive ReadPrimitive(NrbfPrimitiveType type) {
        switch (type) {
        case NrbfPrimitiveType::Boolean:
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte:
            return {type, LittleEndian(1)};
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16:
            return {type, LittleEndian(2)};
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single:
            return {type, LittleEndian(4)};
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime:
            return {type, LittleEndian(8)};
        default:
            Fail("primitive type " + std::to_string(static_cast<int>(type)) + " is not used in a save file");
        }
    }

    // --- meaning ---
    const Object& At(const Value& v, const char* what) {
        const Ref* ref = std::get_if<Ref>(&v);
        if (!ref)
            Fail(std::string(what) + " is not an object");
        // Cannot miss: references were checked in Run, and an object read in place was defined
        // before its Ref was made.
        return _objects.at(ref->id);
    }

    // Looks members up by name, so their order in the record does not matter. Returns null when
    // the class has no such member, and each caller decides whether that is an error.
    static const Value* Member(const ClassObject& obj, std::string_view name) {
        for (std::size_t i = 0; i < obj.layout->names.size(); ++i)
            if (obj.layout->names[i] == name)
                return &obj.values[i];
        return nullptr;
    }

    // Needs the complete object table. Each step checks the kind of object before using it,
    // because ids in the stream can link anything to anything.
    QuestDictionary Interpret(std::int32_t rootId) {
        auto rootIt = _objects.find(rootId);
        if (rootIt == _objects.end())
            Fail("root object " + std::to_string(rootId) + " missing");
        const auto* dictionary = std::get_if<ClassObject>(&rootIt->second);
        if (!dictionary)
            Fail("root object is not a class");

        QuestDictionary quests;
        // A missing array is valid: QuestStreamWriter leaves it out while HashSize is 0.
        const Value* pairsValue = Member(*dictionary, "KeyValuePairs");
        if (!pairsValue)
            return quests; // never held an entry
        const auto* pairs = std::get_if<ArrayObject>(&At(*pairsValue, "KeyValuePairs"));
        if (!pairs)
            Fail("KeyValuePairs is not an array");
        for (const Value& element : pairs->elements) {
            const auto* pair = std::get_if<ClassObject>(&At(element, "pair"));
            if (!pair)
                Fail("pair is not a class");
            const Value* key = Member(*pair, "key");
            const Value* value = Member(*pair, "value");
            if (!key || !value)
                Fail("pair without key or value");
            const auto* keyString = std::get_if<StringObject>(&At(*key, "key"));
            if (!keyString)
                Fail("key is not a string");
            const auto* flag = std::get_if<Primitive>(value);
            if (!flag || flag->type != NrbfPrimitiveType::Boolean)
                Fail("value is not a boolean");
            // Any nonzero byte counts as true. TryAdd also restarts the counters: five pairs read
            // back give Version 5 and HashSize 7, whatever numbers the stream held.
            if (!quests.TryAdd(keyString->text, flag->raw != 0))
                Fail("key \"" + keyString->text + "\" twice");
        }
        return quests;
    }

    std::string_view _in;
    // Next unread byte; stays between 0 and the size of _in.
    std::size_t _pos = 0;
    std::map<std::int32_t, Object> _objects;
    std::map<std::int32_t, std::shared_ptr<const Layout>> _layouts;
    std::vector<std::int32_t> _references;
};

} // namespace

QuestDictionary QuestStreamReader::Read(std::string_view bytes) {
    return Parser(bytes).Run();
}

} // namespace qh
