/*
 * Checks the block cipher on its own first, then the complete text format built on it: Base64 over
 * a 32-byte salt, a 32-byte vector and the CBC blocks. Base64Bytes, Base64 and CipherTextOf take
 * such texts apart or build them without VorbexEncryption, so a mistake made alike in Encrypt and
 * Decrypt still shows. The Cipher fixture captures the log and sets the pass phrase before each of
 * its tests, then searches the captured lines for that phrase and resets settings and logs.
 */
#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/settings/Settings.h"
#include "foundation/crypto/CryptographicError.h"
#include "foundation/crypto/Rijndael256.h"
#include "foundation/crypto/VorbexEncryption.h"
#include "foundation/errors/FormatError.h"
#include "foundation/log/DovixLog.h"
#include "tests/foundation/crypto/CryptoTestSupport.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using CryptoTests::FromHex;
using CryptoTests::kPassPhrase;
using CryptoTests::ToHex;
using Dovix::Tools::Encryption::CryptographicError;
using Dovix::Tools::Encryption::Rijndael256;
using Dovix::Tools::Encryption::VorbexEncryption;

std::vector<std::uint8_t> Base64Bytes(const std::string& text) {
    std::vector<std::uint8_t> out(text.size());
    // Four characters decode to three bytes with '=' counted as zero bytes, so the size is cut by
    // one for each '=' at the end: "QUI=" gives 3, then 2.
    int size = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<int>(text.size()));
    if (!text.empty() && text.back() == '=') --size;
    if (text.size() > 1 && text[text.size() - 2] == '=') --size;
    out.resize(static_cast<std::size_t>(size));
    return out;
}

std::string Base64(const std::vector<std::uint8_t>& bytes) {
    // EVP_EncodeBlock also writes a closing NUL, hence the extra byte, but leaves it out of its
    // result. For 63 bytes the buffer is 85 long and the string ends up with 84.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    out.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                                        static_cast<int>(bytes.size()))));
    return out;
}

// The cipher text of a message under a chosen salt and vector, built from the pieces: PBKDF2 and our block
// cipher (itself checked against fixed vectors and an independent implementation).
std::string CipherTextOf(std::string_view message, std::string_view passPhrase, std::uint8_t saltByte,
                         std::uint8_t ivByte) {
    std::array<std::uint8_t, 32> salt;
    std::array<std::uint8_t, 32> iv;
    salt.fill(saltByte);
    iv.fill(ivByte);
    std::array<std::uint8_t, 32> key;
    // The hash, the 1000 iterations and the key size repeat what Decrypt must use; if either side
    // changes alone, DecryptsAKnownLayout fails.
    PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(), 32, 1000, 32,
                           key.data());
    const Rijndael256 cipher(key);
    const auto encrypted =
        cipher.EncryptCbc(std::span(reinterpret_cast<const std::uint8_t*>(message.data()), message.size()), iv);
    // Salt, vector, cipher text is the order Decrypt expects. "the message" has 11 bytes and pads
    // to 32, so 96 bytes are encoded here.
    std::vector<std::uint8_t> all(salt.begin(), salt.end());
    all.insert(all.end(), iv.begin(), iv.end());
    all.insert(all.end(), encrypted.begin(), encrypted.end());
    return Base64(all);
}

TEST(Rijndael256, MatchesFixedVectors) {
    struct Vector {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Vector vectors[] = {
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "0000000000000000000000000000000000000000000000000000000000000000",
         "1be9f84767b4c5e66a08e3c9addecda80d6943519ee7370fb30138ff0aaf03e8"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "623d2bd4ca3796dc3d02ecf2f37fb637fd3da58509cebb67ab9265b04db51e7d"},
        {"0000000000000000000000000000000000000000000000000000000000000000",
         "0000000000000000000000000000000000000000000000000000000000000000",
         "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3"},
    };
    for (const auto& v : vectors) {
        const auto key = FromHex(v.key);
        const auto plain = FromHex(v.plain);
        // A span of fixed extent must be given exactly 32 elements, so each key above needs 64 hex
        // digits.
        const Rijndael256 cipher(std::span<const std::uint8_t, 32>(key.data(), 32));
        std::uint8_t out[32];
        cipher.EncryptBlock(plain.data(), out);
        EXPECT_EQ(ToHex(out, 32), v.cipher);
        std::uint8_t back[32];
        cipher.DecryptBlock(out, back);
        EXPECT_EQ(ToHex(back, 32), v.plain);
    }
}

TEST(Rijndael256, CbcPadsToWholeBlocksAndRefusesBadPadding) {
    std::array<std::uint8_t, 32> key{};
    std::array<std::uint8_t, 32> iv{};
    key.fill(7);
    iv.fill(9);
    const Rijndael256 cipher(key);
    // The sizes lie on both sides of a block boundary. Padding is added even to a full block: 31
    // bytes give 32, but 32 bytes give 64 and 0 bytes give 32.
    for (std::size_t size : {0u, 1u, 31u, 32u, 33u, 100u}) {
        std::vector<std::uint8_t> plain(size, 0x5a);
        const auto encrypted = cipher.EncryptCbc(plain, iv);
        EXPECT_EQ(encrypted.size(), (size / 32 + 1) * 32) << size;
        EXPECT_EQ(cipher.DecryptCbc(encrypted, iv), plain) << size;
    }
    auto encrypted = cipher.EncryptCbc(std::vector<std::uint8_t>(10, 1), iv);
    // 31 bytes are not a whole number of blocks, so there is nothing valid to decrypt.
    EXPECT_THROW(cipher.DecryptCbc(std::span(encrypted).first(31), iv), CryptographicError);
    // Even an empty message encrypts to one block, so empty input cannot be a cipher text.
    EXPECT_THROW(cipher.DecryptCbc({}, iv), CryptographicError);
    // A flipped bit in the vector lands in the last padding byte of the only block.
    auto badIv = iv;
    // CBC XORs the vector into the first decrypted block. The 10-byte message has 22 bytes of
    // padding, so the last byte turns from 0x16 into 0x56, which is 86 and more than a block can
    // hold.
    badIv[31] ^= 0x40;
    EXPECT_THROW(cipher.DecryptCbc(encrypted, badIv), CryptographicError);
}

class Cipher : public ::testing::Test {
protected:
    void SetUp() override {
        log = Engine::Log::CaptureForTests();
        Engine::Settings::Set(VorbexEncryption::kPassPhraseSetting, std::string(kPassPhrase));
    }
    // The search runs after every test of the fixture, so a leak fails the test that caused it. It
    // looks for kPassPhrase only; a test that sets another secret has to search for that itself.
    void TearDown() override {
        // The pass phrase must never reach the log.
        for (const auto& line : log->Lines()) EXPECT_EQ(line.message.find(kPassPhrase), std::string::npos);
        Engine::Settings::ResetForTests();
        Vorbex::Services::UI::Orlacon::DovixLog::ResetForTests();
        Engine::Log::ResetForTests();
    }
    std::shared_ptr<Engine::CaptureLogSink> log;
};

TEST_F(Cipher, RoundTripsWithFreshSaltAndVectorEachTime) {
    const std::string message = "Jewel workshop \xC3\xA9\xC3\xA8 \xF0\x9F\x92\x8E 42";
    const std::string first = VorbexEncryption::Encrypt(message);
    const std::string second = VorbexEncryption::Encrypt(message);
    // Equal texts for one message would mean that salt and vector were reused.
    EXPECT_NE(first, second);
    EXPECT_EQ(VorbexEncryption::Decrypt(first), message);
    EXPECT_EQ(VorbexEncryption::Decrypt(second), message);
    const auto bytes = Base64Bytes(first);
    // size() counts bytes, not characters: the accents and the emoji take 2 and 4 bytes each,
    // which makes 27 in all and 64 + 32 = 96 here.
    EXPECT_EQ(bytes.size(), 64u + 32u * (message.size() / 32 + 1));
    // Salt and vector must be separate draws; one draw used for both would still round-trip.
    EXPECT_NE(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 32),
              std::vector<std::uint8_t>(bytes.begin() + 32, bytes.begin() + 64));
}

TEST_F(Cipher, EmptyMessageIsThreeBlocks) {
    const std::string text = VorbexEncryption::Encrypt("");
    EXPECT_EQ(Base64Bytes(text).size(), 96u);
    EXPECT_EQ(VorbexEncryption::Decrypt(text), "");
}

TEST_F(Cipher, DecryptsAKnownLayout) {
    // A round trip would also pass if both directions swapped salt and vector. This text is laid
    // out independently, with different fill bytes, so a swap would decrypt to something else.
    const std::string text = CipherTextOf("the message", kPassPhrase, 0x11, 0x22);
    EXPECT_EQ(VorbexEncryption::Decrypt(text), "the message");
}

TEST_F(Cipher, BadCipherTextsAreLoggedAndThrown) {
    EXPECT_THROW(VorbexEncryption::Decrypt("not*base64!"), FormatError);
    // "QUJD" is already a complete group of four, so the '=' after it is misplaced.
    EXPECT_THROW(VorbexEncryption::Decrypt("QUJD="), FormatError);
    // These three decode well but have the wrong length: 63 bytes are one short of salt and
    // vector, 95 leave a partial block of 31, and 64 leave no cipher text at all.
    EXPECT_THROW(VorbexEncryption::Decrypt(Base64(std::vector<std::uint8_t>(63, 1))), CryptographicError);
    EXPECT_THROW(VorbexEncryption::Decrypt(Base64(std::vector<std::uint8_t>(64 + 31, 1))), CryptographicError);
    EXPECT_THROW(VorbexEncryption::Decrypt(Base64(std::vector<std::uint8_t>(64, 1))), CryptographicError);
    // Under another pass phrase the padding does not check out (fixed salt and vector: deterministic).
    EXPECT_THROW(VorbexEncryption::Decrypt(CipherTextOf("the message", "another-pass-phrase-0123456789ab", 0x11, 0x22)),
                 CryptographicError);
    // Six refused texts, six errors: a failure must be logged once, not again on its way out.
    EXPECT_EQ(log->Count(Engine::LogType::Error), 6u);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "Padding is invalid and cannot be removed."));
}

TEST_F(Cipher, MissingOrMalformedPassPhraseIsRefusedWithoutShowingIt) {
    Engine::Settings::Set(VorbexEncryption::kPassPhraseSetting, "short-secret-value");
    EXPECT_THROW(VorbexEncryption::Encrypt("x"), Engine::SettingsError);
    // The right 32 characters plus a line break, as when a value is read from a file; it is
    // refused, not trimmed.
    Engine::Settings::Set(VorbexEncryption::kPassPhraseSetting, std::string(kPassPhrase) + "\n");
    EXPECT_THROW(VorbexEncryption::Encrypt("x"), Engine::SettingsError);
    Engine::Settings::Unset(VorbexEncryption::kPassPhraseSetting);
    // Get may still find a value after Unset. The missing case can be tested only when it does
    // not, which is why at least two errors are expected below and not exactly three.
    if (!Engine::Settings::Get(VorbexEncryption::kPassPhraseSetting)) {
        EXPECT_THROW(VorbexEncryption::Encrypt("x"), Engine::SettingsError);
    }
    EXPECT_GE(log->Count(Engine::LogType::Error), 2u);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "JEWEL_ENCRYPTION_PASS_PHRASE"));
    // TearDown does not know this value, so the search for it has to be made here.
    EXPECT_FALSE(log->Contains("short-secret-value"));
}

TEST_F(Cipher, EntropyIsThirtyTwoFreshBytes) {
    const auto a = VorbexEncryption::Generate256BitsOfRandomEntropy();
    const auto b = VorbexEncryption::Generate256BitsOfRandomEntropy();
    EXPECT_EQ(a.size(), 32u);
    // Two equal draws of 256 random bits are too unlikely to make this test unstable.
    EXPECT_NE(a, b);
}

} // namespace
