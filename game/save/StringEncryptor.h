#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qh {

// AES-256-CBC with PKCS #7 padding under a key and IV drawn from PBKDF2-HMAC-SHA1 (1000 rounds)
// over the password and salt; the cipher text travels as Base64. Key and IV are the same for
// every file: they are derived once, on first use, and shared by the copies of an encryptor.
class StringEncryptor {
public:
    static constexpr int ITERATIONS = 1000;
    static constexpr int KEY_SIZE = 256;   // bits
    static constexpr int BLOCK_SIZE = 128; // bits

    // With the game's build settings.
    StringEncryptor();
    StringEncryptor(std::string password, std::string salt);

    // UTF-8 text in, Base64 of the cipher text out.
    std::string Encrypt(std::string_view sourceString) const;
    // Base64 of the cipher text in, the plain bytes out (not yet checked to be UTF-8).
    // Throws SaveFormatError at layer Base64 or Decrypt.
    std::string Decrypt(std::string_view sourceString) const;

    // keySize and blockSize in bits; key gets keySize/8 bytes, iv the next blockSize/8 bytes of
    // the same derived stream.
    void GenerateKeyFromPassword(int keySize, std::vector<std::uint8_t>& key, int blockSize,
                                 std::vector<std::uint8_t>& iv) const;

private:
    struct Derived;
    const Derived& Keys() const;

    std::string _password;
    std::string _salt;
    std::shared_ptr<Derived> _derived;
};

} // namespace qh
