#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qh {

// The few cryptographic primitives the save file is made of. The desktop build takes them from
// OpenSSL, the browser build from Mbed TLS; both must give the same bytes for the same input.
class CryptoBackend {
public:
    // PBKDF2-HMAC-SHA1 over password and salt, filling `out` whole. Throws on failure.
    static void DeriveKey(std::string_view password, std::string_view salt, int iterations,
                          std::vector<std::uint8_t>& out);
    // AES-256-CBC with PKCS #7 padding; key of 32 bytes, iv of 16. Nothing when decryption finds
    // bad padding; throws when the cipher is not available at all.
    static std::optional<std::string> AesCbc(bool encrypt, const std::vector<std::uint8_t>& key,
                                             const std::vector<std::uint8_t>& iv, std::string_view in);
    // Overwrites secrets in a way the compiler cannot drop.
    static void Cleanse(void* data, std::size_t size);
    // Standard Base64 with padding, no line breaks.
    static std::string EncodeBase64(std::string_view bytes);
    // `text` is already checked to be clean Base64 (alphabet, length, padding), not empty and
    // at most INT_MAX / 2 characters long.
    static std::optional<std::string> DecodeBase64(std::string_view text);
    // "OpenSSL" or "Mbed TLS", for logs and tests.
    static const char* Name();
};

} // namespace qh
