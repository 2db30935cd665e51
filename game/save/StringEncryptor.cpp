/*
 * Turns save text into Base64 of AES cipher text and back, leaving the algorithms to
 * CryptoBackend. Encrypt and Decrypt both get key and IV through Keys, which derives them on the
 * first call and keeps them in a Derived block that copies of the encryptor share. Input that
 * can't be decoded or decrypted raises a SaveFormatError naming the layer, while a failed
 * encryption is a plain runtime_error.
 */
#include "game/save/StringEncryptor.h"

#include "game/save/Base64.h"
#include "game/save/CryptoBackend.h"
#include "game/save/SaveFileSettings.h"
#include "game/save/SaveFormatError.h"

#include <mutex>
#include <stdexcept>

namespace qh {

namespace {

// Key and IV wiped when they go out of scope.
struct KeyMaterial {
    std::vector<std::uint8_t> key;
    std::vector<std::uint8_t> iv;
    ~KeyMaterial() {
        // Both vectors are still empty if the encryptor was never used.
        if (!key.empty())
            CryptoBackend::Cleanse(key.data(), key.size());
        if (!iv.empty())
            CryptoBackend::Cleanse(iv.data(), iv.size());
    }
};

} // namespace

// A once_flag can be neither copied nor moved; holding it behind a shared pointer keeps
// StringEncryptor copyable.
struct StringEncryptor::Derived {
    std::once_flag once;
    KeyMaterial keys;
};

StringEncryptor::StringEncryptor()
    : StringEncryptor(SaveFileSettings::Password(), SaveFileSettings::Salt()) {}

StringEncryptor::StringEncryptor(std::string password, std::string salt)
    : _password(std::move(password)), _salt(std::move(salt)), _derived(std::make_shared<Derived>()) {}

// Concurrent first calls wait for a single derivation. If it throws, the flag stays unset and the
// next call tries again.
const StringEncryptor::Derived& StringEncryptor::Keys() const {
    std::call_once(_derived->once,
                   [this] { GenerateKeyFromPassword(KEY_SIZE, _derived->keys.key, BLOCK_SIZE, _derived->keys.iv); });
    return *_derived;
}

void StringEncryptor::GenerateKeyFromPassword(int keySize, std::vector<std::uint8_t>& key, int blockSize,
                                              std::vector<std::uint8_t>& iv) const {
    if (keySize <= 0 || blockSize <= 0 || keySize % 8 != 0 || blockSize % 8 != 0)
        throw std::invalid_argument("key and block sizes must be whole bytes");
    const std::size_t keyBytes = static_cast<std::size_t>(keySize / 8);
    const std::size_t ivBytes = static_cast<std::size_t>(blockSize / 8);
    // One derived stream: the key is its start, the IV what follows.
    std::vector<std::uint8_t> stream(keyBytes + ivBytes);
    CryptoBackend::DeriveKey(_password, _salt, ITERATIONS, stream);
    key.assign(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(keyBytes));
    iv.assign(stream.begin() + static_cast<std::ptrdiff_t>(keyBytes), stream.end());
    // Freeing a vector doesn't clear its memory, so this extra copy of key and IV is wiped by
    // hand.
    CryptoBackend::Cleanse(stream.data(), stream.size());
}

std::string StringEncryptor::Encrypt(std::string_view sourceString) const {
    const KeyMaterial& keys = Keys().keys;
    std::optional<std::string> cipher = CryptoBackend::AesCbc(true, keys.key, keys.iv, sourceString);
    if (!cipher)
        throw std::runtime_error("AES encryption failed");
    // Padding always adds 1 to 16 bytes: 20 bytes of text become 32 of cipher text and 44 Base64
    // characters.
    return Base64::Encode(*cipher);
}

std::string StringEncryptor::Decrypt(std::string_view sourceString) const {
    std::string why;
    std::optional<std::string> cipher = Base64::Decode(sourceString, &why);
    if (!cipher)
        throw SaveFormatError(SaveLayer::Base64, why);
    // Because of that padding even empty text encrypts to one block, so valid cipher text is never
    // empty and its size is a multiple of 16.
    if (cipher->empty() || cipher->size() % 16 != 0)
        throw SaveFormatError(SaveLayer::Decrypt, "cipher text of " + std::to_string(cipher->size()) +
                                                      " bytes is not a whole number of blocks");
    const KeyMaterial& keys = Keys().keys;
    std::optional<std::string> plain = CryptoBackend::AesCbc(false, keys.key, keys.iv, *cipher);
    // The backend returns nothing when the data doesn't decrypt and throws when the cipher can't
    // be set up, so only the former is reported as a damaged file.
    if (!plain)
        throw SaveFormatError(SaveLayer::Decrypt, "bad padding (wrong key or damaged cipher text)");
    return *plain;
}

} // namespace qh
