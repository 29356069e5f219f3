/*
 * Signs a value by encrypting it, and checks a signature by making it again. Encrypt gets an
 * initialization vector from GetIV and passes it with the text to Cipher, which reads the key,
 * encrypts and encodes. A check therefore needs the same timestamp, key and digit table as the
 * signing did. No state is kept between calls.
 */
#include "backend/request/Encryption.h"

#include "backend/cache/DataCache.h"
#include "engine/settings/Settings.h"
#include "foundation/json/JSONNumberFormat.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <vector>

namespace Vorbex::Services::DevTools {
namespace {

using Libs::JSON::JSONNumberFormat;

constexpr std::size_t kIvSize = 16;
constexpr std::size_t kIvDigits = 8;

std::string SettingName(std::string_view setting) {
    return std::string(setting) + " (" + Engine::Settings::EnvironmentName(setting) + ")";
}

// Key material is wiped when it goes out of scope.
struct Key {
    std::array<unsigned char, Encryption::kKeySize> bytes{};
    // OPENSSL_cleanse is used because a plain memset just before the end of an object's life may
    // be optimized away.
    ~Key() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// Fills the caller's Key in place, so that its destructor wipes the bytes. The setting's text is
// wiped before the size checks, so the throwing paths leave it cleared too; the size is taken
// beforehand for those checks.
void ReadKey(Key& key) {
    std::string text = Engine::Settings::GetString(Encryption::kKeySetting);
    const std::size_t size = text.size();
    if (size == Encryption::kKeySize) std::copy(text.begin(), text.end(), key.bytes.begin());
    OPENSSL_cleanse(text.data(), text.size());
    if (size == 0) {
        throw SigningSettingError("Cannot sign: the signing key " + SettingName(Encryption::kKeySetting) +
                                  " is not set");
    }
    if (size != Encryption::kKeySize) {
        throw SigningSettingError("Cannot sign: the signing key " + SettingName(Encryption::kKeySetting) +
                                  " must be exactly 32 bytes");
    }
}

std::string DigitTable() {
    std::string table = Engine::Settings::GetString(Encryption::kDigitsSetting);
    if (table.empty()) {
        throw SigningSettingError("Cannot sign: the digit table " + SettingName(Encryption::kDigitsSetting) +
                                  " is not set");
    }
    // Starts from the length check, and one character outside '!' to '~' then turns it false. A
    // space is refused as well.
    bool printable = table.size() == Encryption::kDigitCount;
    for (const char c : table) printable = printable && c > ' ' && c < 0x7f;
    if (!printable) {
        throw SigningSettingError("Cannot sign: the digit table " + SettingName(Encryption::kDigitsSetting) +
                                  " must be ten printable ASCII characters");
    }
    return table;
}

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

std::string Base64(const std::vector<unsigned char>& bytes) {
    // Four characters for each started group of three bytes: 16 bytes give 4 * (18 / 3) = 24.
    // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator and
    // is not counted in its result.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::string Cipher(const std::string& plain, const std::string& iv) {
    // OpenSSL takes the vector as a bare pointer and reads 16 bytes whatever the string holds, so
    // the length must be checked first. The empty vector GetIV gives for a short timestamp stops
    // here.
    if (iv.size() != kIvSize) throw std::runtime_error("Cannot sign: the initialization vector must be 16 bytes");
    Key key;
    ReadKey(key);
    // Owned by a unique_ptr so that the throws below free the context too.
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context) throw std::runtime_error("Cannot sign: the cipher could not be set up");
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.bytes.data(),
                           reinterpret_cast<const unsigned char*>(iv.data())) != 1) {
        throw std::runtime_error("Cannot sign: the cipher could not be set up");
    }
    // Padding adds 1 to 16 bytes, so one extra block is enough: 5 bytes become 16, and 16 become
    // 32.
    std::vector<unsigned char> out(plain.size() + kIvSize);
    int length = 0;
    int tail = 0;
    if (EVP_EncryptUpdate(context.get(), out.data(), &length, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out.data() + length, &tail) != 1) {
        throw std::runtime_error("Cannot sign: the encryption failed");
    }
    out.resize(static_cast<std::size_t>(length + tail));
    return Base64(out);
}

} // namespace

std::string Encryption::Encrypt(const std::string& str, double timestamp) {
    // With timestamp 0 the time is picked inside GetIV and not handed back, so a caller that must
    // send the time along passes its own.
    return Cipher(str, GetIV(Libs::JSON::SaturatingCast<std::int64_t>(timestamp)));
}

std::string Encryption::Encrypt(std::int32_t score, double timestamp) {
    return Encrypt(std::to_string(score), timestamp);
}

bool Encryption::CheckEncryption(const std::string& str, const std::string& encryptedString, double timestamp) {
    const std::string expected = Encrypt(str, timestamp);
    // Only the length may show through the time taken; signatures of one value all have the same length.
    if (expected.size() != encryptedString.size()) return false;
    return CRYPTO_memcmp(expected.data(), encryptedString.data(), expected.size()) == 0;
}

bool Encryption::CheckEncryption(std::int32_t score, const std::string& encryptedString, double timestamp) {
    return CheckEncryption(std::to_string(score), encryptedString, timestamp);
}

std::string Encryption::GetIV(std::int64_t timestamp) {
    const double time = timestamp != 0 ? static_cast<double>(timestamp) : GetTimeStamp();
    const std::string text = JSONNumberFormat::ToText(time);
    // Too short to give eight digits; the empty result makes Cipher refuse to sign.
    if (text.size() < kIvDigits) return std::string();
    const std::string table = DigitTable();
    std::string half;
    // For 1700000012345 the last eight digits are 00012345; with the table "abcdefghij" they spell
    // "aaabcdef", and doubling that gives the 16 bytes Cipher requires. A character that is not a
    // digit takes the entry for 0.
    for (std::size_t i = text.size() - kIvDigits; i < text.size(); ++i) {
        const char c = text[i];
        half += table[c >= '0' && c <= '9' ? static_cast<std::size_t>(c - '0') : 0];
    }
    return half + half;
}

double Encryption::GetTimeStamp() { return Cache::DataCache::GetTimeStamp(); }

std::string Encryption::GetCharFromInt(std::int32_t i) {
    // The whole table is read and checked, so a missing or malformed one throws whatever i is.
    const std::string table = DigitTable();
    return std::string(1, table[i >= 1 && i <= 9 ? static_cast<std::size_t>(i) : 0]);
}

} // namespace Vorbex::Services::DevTools
