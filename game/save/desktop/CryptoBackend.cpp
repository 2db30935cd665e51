/*
 * Provides key derivation, AES-256-CBC, wiping and Base64 through OpenSSL. Trouble with the
 * library or with sizes is thrown, while data that can't be processed comes back as nullopt, so
 * callers can tell a damaged file from a broken set-up. OpenSSL takes lengths as int, which is why
 * AesCbc and EncodeBase64 check sizes before they narrow them.
 */
#include "game/save/CryptoBackend.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <stdexcept>

namespace qh {

namespace {

// Lets unique_ptr free the context on each return and throw in AesCbc.
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

} // namespace

// The size of `out` decides how many bytes are derived, so the caller must size it beforehand.
void CryptoBackend::DeriveKey(std::string_view password, std::string_view salt, int iterations,
                              std::vector<std::uint8_t>& out) {
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha1(), static_cast<int>(out.size()), out.data()) != 1)
        throw std::runtime_error("PBKDF2-HMAC-SHA1 failed");
}

std::optional<std::string> CryptoBackend::AesCbc(bool encrypt, const std::vector<std::uint8_t>& key,
                                                 const std::vector<std::uint8_t>& iv, std::string_view in) {
    // The output can be a block longer than the input; the margin keeps that length within int as
    // well.
    if (in.size() > static_cast<std::size_t>(INT_MAX) - 32)
        throw std::length_error("cipher input too long");
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    // OpenSSL gets bare pointers and reads 32 and 16 bytes from them, so the lengths have to be
    // checked here.
    if (!ctx || key.size() != 32 || iv.size() != 16 ||
        EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw std::runtime_error("AES-256-CBC is not available");
    // Room for one block of padding. Encrypting 20 bytes gives a buffer of 36, of which the update
    // fills 16 and the final call another 16, so the result is cut to 32.
    std::string out(in.size() + 16, '\0');
    int len = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len,
                         reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size())) != 1)
        return std::nullopt;
    int total = len;
    // When decrypting, the last block is held back until this call, which checks and strips its
    // padding.
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total, &len) != 1)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(total + len));
    return out;
}

void CryptoBackend::Cleanse(void* data, std::size_t size) {
    OPENSSL_cleanse(data, size);
}

std::string CryptoBackend::EncodeBase64(std::string_view bytes) {
    // Base64 makes 4 characters of every 3 bytes; the limit keeps the encoded length within int.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX) / 4 * 3 - 3)
        throw std::length_error("Base64 input too long");
    // The extra byte is for the terminator EVP_EncodeBlock writes but doesn't count: 5 bytes need
    // a buffer of 9, and 8 remain after the resize.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> CryptoBackend::DecodeBase64(std::string_view text) {
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0)
        return std::nullopt;
    // The block decoder counts padding as zero bytes; drop them.
    std::size_t padding = (text.back() == '=') + (text.size() > 1 && text[text.size() - 2] == '=');
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

const char* CryptoBackend::Name() {
    return "OpenSSL";
}

} // namespace qh
