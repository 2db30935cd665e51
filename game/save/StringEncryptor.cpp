#include "game/save/StringEncryptor.h"

#include "game/save/Base64.h"
#include "game/save/SaveFileSettings.h"
#include "game/save/SaveFormatError.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace qh {

namespace {

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// Key and IV wiped when they go out of scope.
struct KeyMaterial {
    std::vector<std::uint8_t> key;
    std::vector<std::uint8_t> iv;
    ~KeyMaterial() {
        if (!key.empty())
            OPENSSL_cleanse(key.data(), key.size());
        if (!iv.empty())
            OPENSSL_cleanse(iv.data(), iv.size());
    }
};

// Runs the whole of `in` through an initialised context. False when the final block is refused
// (only on decryption: wrong key or damaged padding).
bool RunCipher(EVP_CIPHER_CTX* ctx, std::string_view in, std::string& out) {
    if (in.size() > static_cast<std::size_t>(INT_MAX) - 32)
        throw std::length_error("cipher input too long");
    out.assign(in.size() + 16, '\0');
    int len = 0;
    if (EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                         reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size())) != 1)
        return false;
    int total = len;
    if (EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + total, &len) != 1)
        return false;
    total += len;
    out.resize(static_cast<std::size_t>(total));
    return true;
}

CipherCtx NewContext(const KeyMaterial& km, bool encrypt) {
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, km.key.data(), km.iv.data(),
                                  encrypt ? 1 : 0) != 1)
        throw std::runtime_error("AES-256-CBC is not available");
    return ctx;
}

} // namespace

struct StringEncryptor::Derived {
    std::once_flag once;
    KeyMaterial keys;
};

StringEncryptor::StringEncryptor()
    : StringEncryptor(SaveFileSettings::Password(), SaveFileSettings::Salt()) {}

StringEncryptor::StringEncryptor(std::string password, std::string salt)
    : _password(std::move(password)), _salt(std::move(salt)), _derived(std::make_shared<Derived>()) {}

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
    if (PKCS5_PBKDF2_HMAC(_password.data(), static_cast<int>(_password.size()),
                          reinterpret_cast<const unsigned char*>(_salt.data()),
                          static_cast<int>(_salt.size()), ITERATIONS, EVP_sha1(),
                          static_cast<int>(stream.size()), stream.data()) != 1)
        throw std::runtime_error("PBKDF2-HMAC-SHA1 failed");
    key.assign(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(keyBytes));
    iv.assign(stream.begin() + static_cast<std::ptrdiff_t>(keyBytes), stream.end());
    OPENSSL_cleanse(stream.data(), stream.size());
}

std::string StringEncryptor::Encrypt(std::string_view sourceString) const {
    CipherCtx ctx = NewContext(Keys().keys, true);
    std::string cipher;
    if (!RunCipher(ctx.get(), sourceString, cipher))
        throw std::runtime_error("AES encryption failed");
    return Base64::Encode(cipher);
}

std::string StringEncryptor::Decrypt(std::string_view sourceString) const {
    std::string why;
    std::optional<std::string> cipher = Base64::Decode(sourceString, &why);
    if (!cipher)
        throw SaveFormatError(SaveLayer::Base64, why);
    if (cipher->empty() || cipher->size() % 16 != 0)
        throw SaveFormatError(SaveLayer::Decrypt, "cipher text of " + std::to_string(cipher->size()) +
                                                      " bytes is not a whole number of blocks");
    CipherCtx ctx = NewContext(Keys().keys, false);
    std::string plain;
    if (!RunCipher(ctx.get(), *cipher, plain))
        throw SaveFormatError(SaveLayer::Decrypt, "bad padding (wrong key or damaged cipher text)");
    return plain;
}

} // namespace qh
