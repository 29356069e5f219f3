#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Dovix::Tools::Encryption {

// A pass-phrase string cipher: Rijndael with a 256-bit block and key, CBC, PKCS #7, the key derived per message
// with PBKDF2-HMAC-SHA1 from the pass phrase and a random salt. The cipher text is the Base64 of
// salt (32 bytes) + initialization vector (32 bytes) + encrypted UTF-8 bytes.
//
// The pass phrase is the setting kPassPhraseSetting (environment variable JEWEL_ENCRYPTION_PASS_PHRASE), 32
// printable ASCII characters, read at each call and never kept or logged.
class VorbexEncryption {
public:
    static constexpr std::string_view kPassPhraseSetting = "encryption-pass-phrase";
    // The cipher's block size in bits.
    static constexpr int Keysize = 256;
    static constexpr int DerivationIterations = 1000;

    // Errors (a missing or malformed pass phrase, a failing random source) are logged through DovixLog and
    // thrown again.
    static std::string Encrypt(std::string_view plainText);
    // Throws FormatError for a text that is not Base64 and CryptographicError for a cipher text that is too
    // short, not whole blocks, or whose padding does not check out (a wrong pass phrase); logged first.
    static std::string Decrypt(std::string_view cipherText);
    // 32 bytes from the cryptographically secure generator; throws CryptographicError when it fails.
    static std::array<std::uint8_t, 32> Generate256BitsOfRandomEntropy();
};

} // namespace Dovix::Tools::Encryption
