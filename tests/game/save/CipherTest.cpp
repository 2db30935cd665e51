/*
 * Tests a save's text layer from the bottom up: Base64 alone, then the key and IV derived from a
 * password and salt, then whole texts against reference files. Encrypting yields Base64 text over
 * CBC ciphertext, and decrypting undoes both. The two levels fail differently: Base64 decoding
 * returns an empty optional and a reason, while decryption throws SaveFormatError carrying the
 * layer that refused.
 */
#include "SaveTestSupport.h"
#include "game/save/Base64.h"
#include "game/save/SaveFormatError.h"
#include "game/save/StringEncryptor.h"

#include <gtest/gtest.h>

#include <random>

using namespace qh;
using namespace qh::savetest;

TEST(Base64Test, RoundTripsEveryLengthAcrossPaddingCases) {
    // The fixed seed gives the same bytes on every run, so a failing length can be reproduced.
    std::mt19937 rng(7);
    for (std::size_t n = 0; n < 70; ++n) {
        std::string bytes(n, '\0');
        for (char& c : bytes)
            c = static_cast<char>(rng());
        std::string text = Base64::Encode(bytes);
        // Rounds up to whole groups of three bytes, four characters each: 4 bytes give 6 / 3 * 4 =
        // 8, and 0 bytes give 0.
        EXPECT_EQ(text.size(), (n + 2) / 3 * 4);
        EXPECT_EQ(text.find('\n'), std::string::npos) << "no line breaks";
        auto back = Base64::Decode(text);
        ASSERT_TRUE(back) << n;
        EXPECT_EQ(*back, bytes) << n;
    }
}

TEST(Base64Test, DecodeSkipsWhiteSpaceAndRefusesTheRest) {
    // "TWFu" is "Man" and "TQ==" is "M"; white space is skipped between groups and after the
    // padding too.
    EXPECT_EQ(Base64::Decode(" TWFu\r\n TQ==\t"), std::string("ManM"));
    EXPECT_EQ(Base64::Decode(""), std::string());
    struct Bad {
        const char* text;
        const char* why;
    };
    // The expected reason also fixes which complaint wins: "This is not Base64!?" has 17
    // characters without its spaces, no multiple of four, so its length is reported rather than
    // its '!'.
    for (Bad b : {Bad{"TWF", "length"}, Bad{"TW=u", "data after padding"}, Bad{"TWFu=", "length"},
                  Bad{"T===", "padding inside"}, Bad{"TQ=A", "data after padding"}, Bad{"TW!u", "alphabet"},
                  Bad{"This is not Base64!?", "length"}, Bad{"TWF-", "alphabet"}}) {
        std::string why;
        EXPECT_FALSE(Base64::Decode(b.text, &why)) << b.text;
        EXPECT_NE(why.find(b.why), std::string::npos) << b.text << ": " << why;
    }
}

TEST(StringEncryptorTest, KeyAndIvAreTheFirst48BytesOfOneDerivedStream) {
    StringEncryptor enc("password", "salt");
    std::vector<std::uint8_t> key, iv, key2, iv2;
    // Sizes are in bits: 256 and 128 give the 32 and 16 bytes checked below.
    enc.GenerateKeyFromPassword(256, key, 128, iv);
    ASSERT_EQ(key.size(), 32u);
    ASSERT_EQ(iv.size(), 16u);
    // PBKDF2-HMAC-SHA1("password", "salt", 1000 rounds), first 20 bytes as another implementation gives them;
    // and the IV continues the same stream rather than starting a new one.
    const std::uint8_t first20[] = {0x6e, 0x88, 0xbe, 0x8b, 0xad, 0x7e, 0xae, 0x9d, 0x9e, 0x10,
                                    0xaa, 0x06, 0x12, 0x24, 0x03, 0x4f, 0xed, 0x48, 0xd0, 0x3f};
    EXPECT_TRUE(std::equal(std::begin(first20), std::end(first20), key.begin()));
    // Asks for all 384 bits as one key, so bytes 32 to 47 must equal the IV of the first call.
    enc.GenerateKeyFromPassword(256 + 128, key2, 8, iv2);
    EXPECT_TRUE(std::equal(iv.begin(), iv.end(), key2.begin() + 32));
    // A repeated call on the same object must start the stream again, not carry on where the last
    // one stopped.
    enc.GenerateKeyFromPassword(256, key2, 128, iv2);
    EXPECT_EQ(key, key2) << "derived afresh, identically";
    EXPECT_EQ(iv, iv2);
}

TEST(StringEncryptorTest, EncryptsTheReferenceTextsToTheReferenceFiles) {
    // CBC under a fixed key and IV is deterministic, so the bytes must match exactly.
    StringEncryptor enc = ReferenceEncryptor();
    for (const char* name : {"a_newgame", "b_cleared", "c_midgame", "d_lategame", "e_trailing_zeros"}) {
        std::string json = ReadJsonText(kSaveFiles + "/" + name + ".json");
        std::string sav = ReadBytes(kSaveFiles + "/" + name + ".sav");
        ASSERT_FALSE(json.empty()) << name;
        EXPECT_EQ(enc.Encrypt(json), sav) << name;
        EXPECT_EQ(enc.Decrypt(sav), json) << name;
    }
}

TEST(StringEncryptorTest, FailuresNameTheirLayer) {
    StringEncryptor enc = ReferenceEncryptor();
    std::string good = enc.Encrypt("{\"x\":1}");
    std::string cipher = *Base64::Decode(good);
    std::string flippedLast = cipher;
    flippedLast.back() ^= 0x55; // ruins the padding block
    struct Case {
        std::string name;
        std::string text;
        SaveLayer layer;
    } cases[] = {
        {"not Base64", "This is not Base64!?", SaveLayer::Base64},
        {"empty", "", SaveLayer::Decrypt},
        {"partial block", Base64::Encode(cipher.substr(0, 15)), SaveLayer::Decrypt},
        {"damaged padding", Base64::Encode(flippedLast), SaveLayer::Decrypt},
    };
    // Empty text is valid Base64 for zero bytes, so the decrypt layer is the one to refuse it; 15
    // bytes are one short of a 16-byte cipher block.
    for (const Case& c : cases) {
        try {
            enc.Decrypt(c.text);
            ADD_FAILURE() << c.name << " was read";
        } catch (const SaveFormatError& e) {
            EXPECT_EQ(e.layer(), c.layer) << c.name << ": " << e.what();
        }
    }
    // Another password: the padding check fails (or, rarely, yields garbage that is not ours).
    StringEncryptor other("another password", "mintを常に9ケタを越す");
    // The lambda turns a refusal into an empty string, so both outcomes pass as long as the
    // original text does not come back.
    EXPECT_NE(
        [&] {
            try {
                return other.Decrypt(good);
            } catch (const SaveFormatError& e) {
                EXPECT_EQ(e.layer(), SaveLayer::Decrypt);
                return std::string();
            }
        }(),
        "{\"x\":1}");
}

TEST(StringEncryptorTest, TheBuildSettingsDecryptWhatTheyEncrypt) {
    StringEncryptor enc;
    std::string text = "{\"ItemData\":[\"宿のカギ\"]}";
    EXPECT_EQ(enc.Decrypt(enc.Encrypt(text)), text);
}

namespace qh::savetest {
namespace {

// The key is derived once and shared by copies; encryptors of other secrets never share it.
TEST(CipherKeys, CopiesShareTheDerivedKeyAndOtherSecretsKeepTheirOwn) {
    StringEncryptor a("password-a", "salt-salt");
    // Copied before anything was encrypted, so the copy cannot count on a key that already exists.
    StringEncryptor copyBeforeUse = a;
    StringEncryptor b("password-b", "salt-salt");
    std::string text = "セーブデータ";
    std::string fromA = a.Encrypt(text);
    EXPECT_EQ(copyBeforeUse.Decrypt(fromA), text);
    EXPECT_EQ(StringEncryptor("password-a", "salt-salt").Decrypt(fromA), text);
    EXPECT_NE(b.Encrypt(text), fromA);
    // With fixed secrets and text the outcome is the same on every run, so the rare case of
    // padding that happens to fit cannot make this flicker.
    EXPECT_THROW(b.Decrypt(fromA), SaveFormatError);
}

} // namespace
} // namespace qh::savetest
