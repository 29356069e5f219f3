/*
 * Runs the same keys, vectors and messages through Rijndael256 and libmcrypt and expects equal
 * bytes. Mcrypt opens and closes its own session on each call, so the tests share no cipher state.
 * Two tests compare blocks and CBC on repeatable random data; the third takes a finished text from
 * VorbexEncryption apart and decrypts it without Rijndael256, which needs the pass phrase in
 * Settings before Encrypt runs.
 */
#include "engine/settings/Settings.h"
#include "foundation/crypto/Rijndael256.h"
#include "foundation/crypto/VorbexEncryption.h"
#include "tests/foundation/crypto/CryptoTestSupport.h"

#include <gtest/gtest.h>
#include <mcrypt.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

// Our block cipher against libmcrypt's rijndael-256, an independent implementation.
namespace {

using Dovix::Tools::Encryption::Rijndael256;
using Dovix::Tools::Encryption::VorbexEncryption;

// One libmcrypt session; the buffer is transformed in place.
std::vector<std::uint8_t> Mcrypt(bool encrypt, const char* mode, const std::array<std::uint8_t, 32>& key,
                                 const std::uint8_t* iv, std::vector<std::uint8_t> data) {
    MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>(mode), nullptr);
    if (td == MCRYPT_FAILED) {
        ADD_FAILURE() << "libmcrypt has no rijndael-256 " << mode;
        return {};
    }
    // mcrypt_generic_init takes non-const pointers, so it gets copies of the key and vector. ECB
    // uses no vector and passes null.
    std::array<std::uint8_t, 32> ivCopy{};
    if (iv) std::memcpy(ivCopy.data(), iv, 32);
    std::array<std::uint8_t, 32> keyCopy = key;
    EXPECT_GE(mcrypt_generic_init(td, keyCopy.data(), 32, iv ? ivCopy.data() : nullptr), 0);
    if (encrypt) {
        mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
    } else {
        mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
    }
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    return data;
}

TEST(RijndaelCrossCheck, BlocksMatchLibmcrypt) {
    // A fixed seed gives the same keys and blocks on each run, so the round number is enough to
    // find a failure again.
    std::mt19937 random(20240601);
    for (int round = 0; round < 200; ++round) {
        std::array<std::uint8_t, 32> key;
        std::vector<std::uint8_t> block(32);
        for (auto& b : key) b = static_cast<std::uint8_t>(random());
        for (auto& b : block) b = static_cast<std::uint8_t>(random());
        const Rijndael256 cipher(key);
        std::vector<std::uint8_t> ours(32);
        cipher.EncryptBlock(block.data(), ours.data());
        ASSERT_EQ(ours, Mcrypt(true, "ecb", key, nullptr, block)) << "round " << round;
        std::vector<std::uint8_t> back(32);
        // ours already equals libmcrypt's output here, so this checks decryption against that too,
        // not just against our own encryption.
        cipher.DecryptBlock(ours.data(), back.data());
        ASSERT_EQ(back, block);
    }
}

TEST(RijndaelCrossCheck, CbcMatchesLibmcryptBothWays) {
    std::mt19937 random(77);
    for (std::size_t size : {0u, 5u, 32u, 100u, 1000u}) {
        std::array<std::uint8_t, 32> key;
        std::array<std::uint8_t, 32> iv;
        std::vector<std::uint8_t> plain(size);
        for (auto& b : key) b = static_cast<std::uint8_t>(random());
        for (auto& b : iv) b = static_cast<std::uint8_t>(random());
        for (auto& b : plain) b = static_cast<std::uint8_t>(random());
        const Rijndael256 cipher(key);
        const auto ours = cipher.EncryptCbc(plain, iv);
        // libmcrypt does no padding: give it the PKCS #7 padded message.
        auto padded = plain;
        // The padding length comes from the size of our output: 5 bytes become 32, so 27 bytes of
        // value 27 are added; 32 bytes become 64, so a whole block of 32s.
        padded.resize(ours.size(), static_cast<std::uint8_t>(ours.size() - plain.size()));
        EXPECT_EQ(ours, Mcrypt(true, "cbc", key, iv.data(), padded)) << size;
        EXPECT_EQ(Mcrypt(false, "cbc", key, iv.data(), ours), padded) << size;
    }
}

TEST(RijndaelCrossCheck, CipherTextsDecryptWithLibmcrypt) {
    Engine::Settings::Set(VorbexEncryption::kPassPhraseSetting, std::string(CryptoTests::kPassPhrase));
    const std::string message = "a message long enough to span two blocks of the cipher";
    const std::string text = VorbexEncryption::Encrypt(message);
    std::vector<std::uint8_t> all(text.size());
    int size = EVP_DecodeBlock(all.data(), reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<int>(text.size()));
    // EVP_DecodeBlock counts each '=' as a zero byte. The 54-byte message makes 32 + 32 + 64 = 128
    // bytes, encoded with one '=', so 129 comes back and 1 is taken off.
    size -= static_cast<int>(std::count(text.end() - 2, text.end(), '='));
    all.resize(static_cast<std::size_t>(size));
    ASSERT_GE(all.size(), 96u);

    std::array<std::uint8_t, 32> key;
    // The first 32 bytes are the salt, the next 32 the vector and the rest cipher text. The 1000
    // iterations and the key size must match what Encrypt uses, or the keys differ.
    PKCS5_PBKDF2_HMAC_SHA1(CryptoTests::kPassPhrase.data(), static_cast<int>(CryptoTests::kPassPhrase.size()),
                           all.data(), 32, 1000, 32, key.data());
    auto plain = Mcrypt(false, "cbc", key, all.data() + 32, std::vector<std::uint8_t>(all.begin() + 64, all.end()));
    ASSERT_FALSE(plain.empty());
    // The last byte tells how much padding to drop: 10 here, for 54 bytes in 64.
    plain.resize(plain.size() - plain.back());
    EXPECT_EQ(std::string(plain.begin(), plain.end()), message);
    Engine::Settings::ResetForTests();
}

} // namespace
