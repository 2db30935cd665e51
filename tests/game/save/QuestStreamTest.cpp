/*
 * Checks the binary form of the quest flags in both directions against streams taken from
 * reference files. The writer must reproduce those bytes exactly for a new, a cleared, a
 * half-filled and a full dictionary, and the reader must turn them back into equal dictionaries.
 * The later tests cut, patch or randomly damage streams and require that a refusal is a
 * SaveFormatError of the quest layer.
 */
#include "SaveTestSupport.h"
#include "game/save/Base64.h"
#include "game/save/QuestName.h"
#include "game/save/QuestStreamReader.h"
#include "game/save/QuestStreamWriter.h"
#include "game/save/SaveFormatError.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <random>

using namespace qh;
using namespace qh::savetest;

namespace {

// The quest stream inside a reference file, straight from its decrypted JSON.
std::string ReferenceStream(const std::string& name) {
    // Despite its name, the _questDataJson member holds Base64 text, which decodes to the binary
    // stream.
    auto json = nlohmann::json::parse(ReadJsonText(kSaveFiles + "/" + name + ".json"));
    return *Base64::Decode(json["_questDataJson"].get<std::string>());
}

// Entries are added in the order listed, which matters because the stream keeps that order.
QuestDictionary Quests(std::initializer_list<std::pair<const char*, bool>> pairs) {
    QuestDictionary d;
    for (auto& [k, v] : pairs)
        d.AddOrReplace(k, v);
    return d;
}

QuestDictionary AllQuests() {
    QuestDictionary d;
    for (const char* k : QuestName::All)
        d.AddOrReplace(k, true);
    return d;
}

// The length is given because the first byte is zero and would otherwise end the string at once.
// The 17 bytes are a record type and four little-endian integers, 1, -1, 1 and 0; the third, at
// offset 9, is the major version.
const std::string kHeader("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00", 17);

// Returns the layer that refused the bytes. If they were read, it records a failure and returns a
// layer that no caller expects; other exception types pass through and fail the test.
SaveLayer LayerOf(const std::string& bytes) {
    try {
        QuestStreamReader::Read(bytes);
    } catch (const SaveFormatError& e) {
        return e.layer();
    }
    ADD_FAILURE() << "stream was read";
    return SaveLayer::Base64;
}

} // namespace

// Byte for byte what the original runtime's formatter writes, for each dictionary state.
TEST(QuestStreamWriterTest, MatchesTheReferenceStreams) {
    // Not the same as a new dictionary: after three adds and a clear the table size and change
    // counter remain, and the stream holds an array of length 0 instead of none.
    QuestDictionary cleared =
        Quests({{"オープニング", true}, {"チュートリアル", true}, {"宿のカギを手に入れた", true}});
    cleared.Clear();
    QuestDictionary mid = Quests({{"オープニング", true},
                                  {"チュートリアル", true},
                                  {"宿のカギを手に入れた", true},
                                  {"自宅のドアを開けた", true},
                                  {"つり名人と話した", true},
                                  {"つりざおをもらう許可を得た", true},
                                  {"つりざおを手に入れた", true},
                                  {"つりの極意を聞いた", true},
                                  {"魚を釣った", true},
                                  {"魚クエストを受けた", false},
                                  {"スイカを手に入れた", true},
                                  {"監視人と会った", true}});
    struct Case {
        const char* file;
        QuestDictionary quests;
    } cases[] = {{"a_newgame", QuestDictionary()},
                 {"b_cleared", cleared},
                 {"c_midgame", mid},
                 {"d_lategame", AllQuests()}};
    for (const Case& c : cases) {
        std::string written = QuestStreamWriter::Write(c.quests);
        EXPECT_EQ(written.substr(0, 17), kHeader) << c.file;
        EXPECT_EQ(written, ReferenceStream(c.file)) << c.file;
    }
}

TEST(QuestStreamReaderTest, ReadsTheReferenceStreams) {
    EXPECT_EQ(QuestStreamReader::Read(ReferenceStream("a_newgame")).Count(), 0u) << "three members, no array";
    EXPECT_EQ(QuestStreamReader::Read(ReferenceStream("b_cleared")).Count(), 0u) << "array of length 0";
    QuestDictionary mid = QuestStreamReader::Read(ReferenceStream("c_midgame"));
    // Stops the test on a wrong count, since the lines below index entries 9 and 11 directly.
    ASSERT_EQ(mid.Count(), 12u);
    EXPECT_EQ(mid.Entries()[9], (QuestDictionary::Entry{"魚クエストを受けた", false}));
    EXPECT_EQ(mid.Entries()[11], (QuestDictionary::Entry{"監視人と会った", true}));
    EXPECT_EQ(QuestStreamReader::Read(ReferenceStream("d_lategame")), AllQuests());
}

TEST(QuestStreamReaderTest, BytesAfterTheEndRecordAreIgnored) {
    std::string stream = ReferenceStream("e_trailing_zeros");
    ASSERT_EQ(stream.substr(stream.size() - 9), std::string("\x0B\0\0\0\0\0\0\0\0", 9));
    QuestDictionary withZeros = QuestStreamReader::Read(stream);
    // Cutting the eight zeros leaves the 0x0B end record as the last byte.
    QuestDictionary without = QuestStreamReader::Read(stream.substr(0, stream.size() - 8));
    EXPECT_EQ(withZeros, without);
    EXPECT_EQ(withZeros.Count(), 3u);
    EXPECT_EQ(QuestStreamReader::Read(stream.substr(0, stream.size() - 8) + "garbage"), without);
}

TEST(QuestStreamReaderTest, OwnStreamsReadBackInOrder) {
    QuestDictionary d = Quests({{"b", true}, {"a", false}, {"鍵", true}});
    EXPECT_EQ(QuestStreamReader::Read(QuestStreamWriter::Write(d)), d);
    QuestDictionary big;
    // The prefix runs from 0 to 240 characters in steps of 40. For i = 4 the key is 160 + 1 = 161
    // bytes long, past the 127 that a single length byte can hold.
    for (int i = 0; i < 300; ++i)
        big.AddOrReplace(std::string(i % 7 * 40, 'x') + std::to_string(i), i % 3 != 0);
    EXPECT_EQ(QuestStreamReader::Read(QuestStreamWriter::Write(big)), big) << "long keys: multi-byte lengths";
}

// Streams a save file never holds; each must be refused rather than half-read.
TEST(QuestStreamReaderTest, RefusesForeignOrBrokenStreams) {
    const std::string mid = ReferenceStream("c_midgame");
    const std::string firstKey = "オープニング";
    const std::size_t keyAt = mid.find(firstKey);
    ASSERT_NE(keyAt, std::string::npos);
    // Make the second key equal to the first (same byte length is needed: pick a key that is).
    std::string dup = QuestStreamWriter::Write(Quests({{"aaa", true}, {"bbb", true}}));
    dup.replace(dup.find("bbb"), 3, "aaa");
    std::string danglingRef = mid;
    // This offset fits only the c_midgame stream, so replacing that file means finding it again. A
    // five-byte record starts at 686: a type byte, then the id, whose low byte is changed here.
    danglingRef[686 + 1] = 0x42; // Comparer -> object 66, which the stream lacks
    std::string unknownLayout = mid;
    // The record at 1381 has a type byte and a four-byte object id, so its metadata id begins at +
    // 5.
    unknownLayout[1381 + 5] = 0x10; // the second pair's metadata id
    std::string notBool = QuestStreamWriter::Write(Quests({{"k", true}}));
    // The pair layout's value type: Boolean (1) -> Int32 (8) makes the value four bytes.
    notBool[notBool.rfind(std::string("\x01\x00\x01", 3)) + 2] = 0x08;
    // The value is the last byte before the one-byte end record, so three zeros inserted there
    // widen 01 to 01 00 00 00. The Int32 is then complete, and the refusal has to come from its
    // type, not from missing bytes.
    notBool.insert(notBool.size() - 1, std::string(3, '\0'));
    // 0xC3 opens a two-byte UTF-8 sequence, but the key ends there.
    std::string badUtf8 = QuestStreamWriter::Write(Quests({{"k\xC3", true}}));
    std::string version2 = mid;
    version2[9] = 2;

    // Literals containing zero bytes carry explicit lengths, or they would stop at the first zero.
    // The ObjectNull case swaps five bytes for five, so everything after it keeps its offset.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header only", kHeader},
        {"record type 15 (ArraySinglePrimitive)",
         kHeader + std::string("\x0F\x01\0\0\0\x01\0\0\0\x01\x01\x0B", 12)},
        {"BinaryLibrary record (12)", kHeader + std::string("\x0C\x02\0\0\0\x01x\x0B", 8)},
        {"ObjectNull in a member slot",
         std::string(mid).replace(686, 5, std::string("\x0A\x0A\x0A\x0A\x0A", 5))},
        {"no header", mid.substr(17)},
        {"unknown version", version2},
        {"duplicate key", dup},
        {"reference to a missing object", danglingRef},
        {"layout never defined", unknownLayout},
        {"value not a boolean", notBool},
        {"key not UTF-8", badUtf8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayerOf(c.bytes), SaveLayer::QuestStream) << c.name;
}

TEST(QuestStreamReaderTest, EveryTruncationIsRefused) {
    const std::string d = ReferenceStream("d_lategame");
    // Stops before the full length, which is a valid stream; even the prefix lacking only the last
    // byte must be refused.
    for (std::size_t n = 0; n < d.size(); ++n) {
        try {
            QuestStreamReader::Read(std::string_view(d).substr(0, n));
            ADD_FAILURE() << "prefix of " << n << " bytes was read";
        } catch (const SaveFormatError& e) {
            ASSERT_EQ(e.layer(), SaveLayer::QuestStream);
        }
    }
}

// Damaged streams either read or are refused at the quest layer; never anything else (the
// sanitizer build turns an overrun into a failure here).
TEST(QuestStreamReaderTest, RandomDamageNeverEscapesTheQuestLayer) {
    const std::string c = ReferenceStream("c_midgame");
    std::mt19937 rng(12345);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        // Each round damages a fresh copy, so at most four bytes differ from the reference.
        std::string bytes = c;
        int flips = 1 + static_cast<int>(rng() % 4);
        // A position may be hit twice or get the value it already had, so a round can leave the
        // stream readable; that is why reading without an error is accepted.
        for (int i = 0; i < flips; ++i)
            bytes[rng() % bytes.size()] = static_cast<char>(rng());
        try {
            QuestStreamReader::Read(bytes);
        } catch (const SaveFormatError& e) {
            ASSERT_EQ(e.layer(), SaveLayer::QuestStream);
            ++refused;
        }
    }
    // Without this the test would also pass if the reader accepted everything.
    EXPECT_GT(refused, 0);
}
