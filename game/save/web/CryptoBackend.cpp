/*
 * Provides the same operations as the OpenSSL backend through Mbed TLS, with the same algorithms
 * and padding, so either one reads what the other wrote under the same password and salt. Library
 * contexts live in small structs that free them on return or throw. Here too a failed set-up
 * throws, and data that can't be decrypted or decoded gives nullopt.
 */
#include "game/save/CryptoBackend.h"

#include <mbedtls/aes.h>
#include <mbedtls/base64.h>
#include <mbedtls/cipher.h>
#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>
#include <mbedtls/platform_util.h>

#include <memory>
#include <stdexcept>

namespace qh {

namespace {

// Contexts freed (and their key schedules wiped) on every way out.
struct MdContext {
    mbedtls_md_context_t ctx;
    // Initialising first makes the free in the destructor valid even if the set-up is never
    // reached or fails.
    MdContext() { mbedtls_md_init(&ctx); }
    ~MdContext() { mbedtls_md_free(&ctx); }
};

// Same scheme as MdContext, for the cipher; AesCbc can therefore throw or return at any step.
struct CipherContext {
    mbedtls_cipher_context_t ctx;
    CipherContext() { mbedtls_cipher_init(&ctx); }
    ~CipherContext() { mbedtls_cipher_free(&ctx); }
};

} // namespace

void CryptoBackend::DeriveKey(std::string_view password, std::string_view salt, int iterations,
                              std::vector<std::uint8_t>& out) {
    MdContext md;
    const mbedtls_md_info_t* sha1 = mbedtls_md_info_from_type(MBEDTLS_MD_SHA1);
    // The last argument of the set-up asks for HMAC, which PBKDF2 needs. The number of bytes
    // derived is the size `out` already has.
    if (!sha1 || mbedtls_md_setup(&md.ctx, sha1, 1) != 0 ||
        mbedtls_pkcs5_pbkdf2_hmac(&md.ctx, reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                                  reinterpret_cast<const unsigned char*>(salt.data()), salt.size(),
                                  static_cast<unsigned>(iterations), static_cast<std::uint32_t>(out.size()),
                                  out.data()) != 0)
        throw std::runtime_error("PBKDF2-HMAC-SHA1 failed");
}

std::optional<std::string> CryptoBackend::AesCbc(bool encrypt, const std::vector<std::uint8_t>& key,
                                                 const std::vector<std::uint8_t>& iv, std::string_view in) {
    CipherContext c;
    const mbedtls_cipher_info_t* aes = mbedtls_cipher_info_from_type(MBEDTLS_CIPHER_AES_256_CBC);
    // The order is fixed: the set-up binds the cipher to the context before a key and a padding
    // mode can be set. The key length is given in bits here, 256 for the 32 bytes just checked.
    if (!aes || key.size() != 32 || iv.size() != 16 || mbedtls_cipher_setup(&c.ctx, aes) != 0 ||
        mbedtls_cipher_setkey(&c.ctx, key.data(), 256, encrypt ? MBEDTLS_ENCRYPT : MBEDTLS_DECRYPT) != 0 ||
        mbedtls_cipher_set_padding_mode(&c.ctx, MBEDTLS_PADDING_PKCS7) != 0)
        throw std::runtime_error("AES-256-CBC is not available");
    // Room for one block of padding: 20 bytes to encrypt get a buffer of 36, and `len` comes back
    // as 32.
    std::string out(in.size() + 16, '\0');
    std::size_t len = 0;
    // One call takes the IV, processes all the input and finishes the padding. Wrong padding on
    // decryption is among the failures that give nullopt.
    if (mbedtls_cipher_crypt(&c.ctx, iv.data(), iv.size(), reinterpret_cast<const unsigned char*>(in.data()),
                             in.size(), reinterpret_cast<unsigned char*>(out.data()), &len) != 0)
        return std::nullopt;
    out.resize(len);
    return out;
}

void CryptoBackend::Cleanse(void* data, std::size_t size) {
    mbedtls_platform_zeroize(data, size);
}

std::string CryptoBackend::EncodeBase64(std::string_view bytes) {
    // Includes the terminator the library writes: 5 bytes need a buffer of 9, while `n` reports 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    std::size_t n = 0;
    // The buffer is sized to fit, so a failure is put down to the length of the input.
    if (mbedtls_base64_encode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &n,
                              reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 0)
        throw std::length_error("Base64 input too long");
    out.resize(n);
    return out;
}

std::optional<std::string> CryptoBackend::DecodeBase64(std::string_view text) {
    // The division rounds down, and the extra 3 bytes cover an incomplete last group: 6 characters
    // get a buffer of 6.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    std::size_t n = 0;
    if (mbedtls_base64_decode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &n,
                              reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 0)
        return std::nullopt;
    // Unlike OpenSSL's block decoder, `n` already leaves out the padding: "QUI=" gives 2, so
    // nothing has to be subtracted.
    out.resize(n);
    return out;
}

const char* CryptoBackend::Name() {
    return "Mbed TLS";
}

} // namespace qh
