#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Dovix::Tools::Encryption {

// Rijndael with a 256-bit block and a 256-bit key (14 rounds), the form of the cipher with a block twice that of
// AES, which common libraries lack. The key schedule is wiped when the object goes.
class Rijndael256 {
public:
    static constexpr std::size_t BlockSize = 32;
    static constexpr std::size_t KeySize = 32;

    explicit Rijndael256(std::span<const std::uint8_t, KeySize> key);
    ~Rijndael256();
    Rijndael256(const Rijndael256&) = delete;
    Rijndael256& operator=(const Rijndael256&) = delete;

    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

    // CBC with PKCS #7 padding: the result is always a whole number of blocks, at least one.
    std::vector<std::uint8_t> EncryptCbc(std::span<const std::uint8_t> plain,
                                         std::span<const std::uint8_t, BlockSize> iv) const;
    // Throws CryptographicError for an input that is not a whole, non-empty number of blocks or whose padding
    // is not valid PKCS #7.
    std::vector<std::uint8_t> DecryptCbc(std::span<const std::uint8_t> cipher,
                                         std::span<const std::uint8_t, BlockSize> iv) const;

private:
    static constexpr int Rounds = 14;
    static constexpr int Columns = 8;
    // Round keys as column words (row 0 in the low byte); the decryption keys are in the equivalent inverse
    // cipher's form.
    std::array<std::uint32_t, Columns*(Rounds + 1)> encryptionKeys_{};
    std::array<std::uint32_t, Columns*(Rounds + 1)> decryptionKeys_{};
};

} // namespace Dovix::Tools::Encryption
