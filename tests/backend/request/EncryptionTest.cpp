/*
 * Checks the signing of values with AES-256 in CBC mode, where the key comes from the settings and
 * the initialisation vector is derived from a timestamp. Encrypt turns a text or a number into
 * base64, and CheckEncryption tells whether a signature belongs to a value and a timestamp. Both
 * throw when the key or the digit table is missing or malformed. The clock is pinned, so a
 * timestamp of 0, which means now, gives a fixed result.
 */
#include "backend/request/Encryption.h"

#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/settings/Clock.h"
#include "engine/settings/Settings.h"
#include "tests/backend/request/RequestFixture.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <string>
#include <vector>

namespace {

using BackendTests::kTestSigningDigits;
using BackendTests::kTestSigningKey;
using Vorbex::Services::DevTools::Encryption;
using Vorbex::Services::DevTools::SigningSettingError;

class EncryptionTest : public ::testing::Test {
protected:
    // Also called from within a test to get back to valid settings, so it must work when run
    // repeatedly.
    void SetUp() override {
        Engine::Settings::ResetForTests();
        Engine::Clock::SetForTests(1712345678901);
        Engine::Settings::Set(Encryption::kKeySetting, kTestSigningKey);
        Engine::Settings::Set(Encryption::kDigitsSetting, kTestSigningDigits);
    }
    void TearDown() override {
        Engine::Settings::ResetForTests();
        Engine::Clock::ResetForTests();
    }
};

std::vector<unsigned char> DecodeBase64(const std::string& text) {
    std::vector<unsigned char> bytes(text.size());
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    // EVP_DecodeBlock counts the padding characters as zero bytes, so one byte is taken off for
    // each trailing '='. For example, 24 characters decode to 18 bytes, and "==" at the end leaves
    // 16.
    if (length < 0) return {};
    std::size_t size = static_cast<std::size_t>(length);
    for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it) --size;
    bytes.resize(size);
    return bytes;
}

// The expected signatures come from the command line, not from our code. With
//   K=$(printf '%s' 'k3yF0rT3st5OnlyAbCdEfGhIjKlMnOpQ' | xxd -p -c 64)
//   IV1=$(printf '%s' 'TyUiOpQwTyUiOpQw' | xxd -p)    # 1712345678901: last eight digits 45678901
//   IV0=$(printf '%s' 'QQQQQQQQQQQQQQQQ' | xxd -p)    # 1700000000000: last eight digits 00000000
// each value was made by: printf '%s' "$TEXT" | openssl enc -aes-256-cbc -K $K -iv $IV -base64 -A
TEST_F(EncryptionTest, SignaturesMatchTheOpensslCommandLine) {
    struct Case {
        const char* text;
        double timestamp;
        const char* signature;
    };
    // The texts cover less than a block, exactly one block, more than one, none at all, and UTF-8
    // outside ASCII. Even the empty text gives a signature, because padding fills a whole block.
    const Case cases[] = {
        {"1712345678901player42", 1712345678901, "nRkPe+M2WGyCOUyheQXw8ytkyZkAXys9Qylei/lTSdU="},
        {"1234", 1712345678901, "T1ekpxlXBzZ7Kd4Bvoo5xQ=="},
        {"0123456789abcdef", 1712345678901, "1kmYomgx5uWTC/9ED/c7FtywETeTovBx1xdY/uj2nu8="},
        {"\xc3\xa9meraude", 1712345678901, "X6by51MBITFDGe1kaGJDtg=="},
        {"", 1700000000000, "GptE0uZFEs+htoLhAoL7UA=="},
        {"1700000000000", 1700000000000, "eC2qV2Maq0zoPLcZbW6qXQ=="},
        // A fraction is cut off; 0 is the current time (the clock is pinned at 1712345678901).
        {"1234", 1712345678901.75, "T1ekpxlXBzZ7Kd4Bvoo5xQ=="},
        {"1234", 0, "T1ekpxlXBzZ7Kd4Bvoo5xQ=="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Encryption::Encrypt(std::string(c.text), c.timestamp), c.signature);
    }
    // Numbers are signed as their decimal text, sign included.
    EXPECT_EQ(Encryption::Encrypt(1234, 1712345678901), "T1ekpxlXBzZ7Kd4Bvoo5xQ==");
    EXPECT_EQ(Encryption::Encrypt(-7, 1712345678901), Encryption::Encrypt(std::string("-7"), 1712345678901));
}

TEST_F(EncryptionTest, OutputIsWholeBlocksOneMoreThanTheInputFills) {
    for (const std::size_t size : {0u, 1u, 15u, 16u, 17u, 32u}) {
        SCOPED_TRACE(size);
        const auto bytes = DecodeBase64(Encryption::Encrypt(std::string(size, 'x'), 1712345678901));
        // Padding always adds at least one byte: 15 bytes fit one block of 16, while 16 bytes
        // already need a second one and give 32.
        EXPECT_EQ(bytes.size(), (size / 16 + 1) * 16);
    }
}

TEST_F(EncryptionTest, TheIvSpellsTheLastEightDigitsThroughTheTable) {
    // The last eight digits 4 5 6 7 8 9 0 1 pick the characters at those positions of the table, T
    // y U i O p Q w. Written twice, they make the 16 bytes of a block.
    EXPECT_EQ(Encryption::GetIV(1712345678901), "TyUiOpQwTyUiOpQw");
    // Same last eight digits, same vector; any of them different, another one.
    EXPECT_EQ(Encryption::GetIV(9992345678901), Encryption::GetIV(1712345678901));
    EXPECT_NE(Encryption::GetIV(1712345678902), Encryption::GetIV(1712345678901));
    // Here the first of the eight digits changes, from 4 to 3; the line above changes the last.
    EXPECT_NE(Encryption::GetIV(1712335678901), Encryption::GetIV(1712345678901));
    EXPECT_EQ(Encryption::GetIV(0), "TyUiOpQwTyUiOpQw"); // now
    // The smallest number with eight digits.
    EXPECT_EQ(Encryption::GetIV(10000000), "wQQQQQQQwQQQQQQQ");
    // Seven digits give an empty vector instead of a shorter one, and Encrypt then throws.
    EXPECT_EQ(Encryption::GetIV(9999999), "");
}

TEST_F(EncryptionTest, DigitCharactersWithZeroForAnythingOutsideOneToNine) {
    EXPECT_EQ(Encryption::GetCharFromInt(0), "Q");
    EXPECT_EQ(Encryption::GetCharFromInt(1), "w");
    EXPECT_EQ(Encryption::GetCharFromInt(9), "p");
    // Values outside the table are read as 0, so the lookup stays within its ten characters.
    EXPECT_EQ(Encryption::GetCharFromInt(10), "Q");
    EXPECT_EQ(Encryption::GetCharFromInt(-3), "Q");
}

TEST_F(EncryptionTest, CheckEncryptionAcceptsOnlyTheSameValueAndTimestamp) {
    const std::string signature = Encryption::Encrypt(std::string("17123456789010042"), 1712345678901);
    EXPECT_TRUE(Encryption::CheckEncryption("17123456789010042", signature, 1712345678901));
    EXPECT_FALSE(Encryption::CheckEncryption("17123456789010042", signature, 1712345678902));
    EXPECT_FALSE(Encryption::CheckEncryption("17123456789010043", signature, 1712345678901));
    // A signature that is cut short or empty gives false and does not throw.
    EXPECT_FALSE(Encryption::CheckEncryption("17123456789010042", signature.substr(1), 1712345678901));
    EXPECT_FALSE(Encryption::CheckEncryption("17123456789010042", "", 1712345678901));

    const std::string score = Encryption::Encrypt(250, 1712345678901);
    EXPECT_TRUE(Encryption::CheckEncryption(250, score, 1712345678901));
    EXPECT_FALSE(Encryption::CheckEncryption(251, score, 1712345678901));
}

TEST_F(EncryptionTest, ATimestampWithoutEightDigitsCannotBeSigned) {
    EXPECT_THROW(Encryption::Encrypt(std::string("x"), 9999999), std::runtime_error);
}

TEST_F(EncryptionTest, MissingOrMalformedSecretsRefuseWithoutShowingThem) {
    // Capturing starts before the first case, so the check at the end covers the log of all of
    // them.
    auto log = Engine::Log::CaptureForTests();
    struct Case {
        const char* setting;
        const char* value; // nullptr: not set
        const char* named;
    };
    // The key must be exactly 32 bytes long. The digit table needs ten characters without blanks:
    // the first bad one has nine, the second has ten but one is a space.
    const Case cases[] = {
        {"signing-key", nullptr, "JEWEL_SIGNING_KEY"},
        {"signing-key", "", "JEWEL_SIGNING_KEY"},
        {"signing-key", "k3yF0rT3st5OnlyAbCdEfGhIjKlMnOp", "JEWEL_SIGNING_KEY"},   // 31 bytes: never padded
        {"signing-key", "k3yF0rT3st5OnlyAbCdEfGhIjKlMnOpQR", "JEWEL_SIGNING_KEY"}, // 33 bytes: never cut
        {"signing-digits", nullptr, "JEWEL_SIGNING_DIGITS"},
        {"signing-digits", "QwErTyUiO", "JEWEL_SIGNING_DIGITS"},
        {"signing-digits", "QwErT UiOp", "JEWEL_SIGNING_DIGITS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + "=" + (c.value ? c.value : "<unset>"));
        // Restores both settings, so that each case has a single bad one and the error can be
        // traced to it.
        SetUp();
        if (c.value) Engine::Settings::Set(c.setting, c.value);
        else Engine::Settings::Unset(c.setting);
        try {
            Encryption::Encrypt(std::string("1712345678901player42"), 1712345678901);
            ADD_FAILURE() << "signed without a usable secret";
        } catch (const SigningSettingError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
            // An empty value is skipped because searching for it would match any message.
            if (c.value && *c.value) {
                EXPECT_EQ(message.find(c.value), std::string::npos) << message;
            }
        }
        // A bad setting must not look like a wrong signature, so the check throws instead of
        // returning false.
        EXPECT_THROW(Encryption::CheckEncryption("x", "y", 1712345678901), SigningSettingError);
    }
    EXPECT_FALSE(log->Contains(kTestSigningKey));
    // TearDown resets the settings and the clock but not the log capture.
    Engine::Log::ResetForTests();
}

} // namespace
