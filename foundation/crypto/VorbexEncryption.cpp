/*
 * Turns text into self-contained Base64 messages and back, with a key made anew for each message.
 * Encryption draws a salt and an initialization vector, stretches the pass phrase with the salt
 * into a key and puts both random values, unencrypted, before the CBC output. Decryption cuts the
 * message at the same offsets, so the two layouts must change together. No state is kept between
 * calls, and both directions run inside one wrapper that logs a failure before passing it on.
 */
#include "foundation/crypto/VorbexEncryption.h"

#include "engine/settings/Settings.h"
#include "foundation/crypto/Base64.h"
#include "foundation/crypto/CryptographicError.h"
#include "foundation/crypto/Rijndael256.h"
#include "foundation/log/DovixLog.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <span>
#include <vector>

namespace Dovix::Tools::Encryption {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Key = std::array<std::uint8_t, Rijndael256::KeySize>;

constexpr std::size_t kSaltSize = 32;
constexpr std::size_t kIvSize = Rijndael256::BlockSize;

// Wipes a secret when it goes out of scope, however the scope is left.
template <class Buffer>
struct Wiped {
    Buffer value{};
    Wiped() = default;
    explicit Wiped(Buffer v) : value(std::move(v)) {}
    // Deleting the copy also suppresses the implicit move, so the secret stays in this one buffer
    // until the destructor runs.
    Wiped(const Wiped&) = delete;
    Wiped& operator=(const Wiped&) = delete;
    ~Wiped() {
        if (!value.empty()) OPENSSL_cleanse(value.data(), value.size());
    }
};

void CheckPassPhrase(const std::string& phrase) {
    // The size counts bytes, which equals characters only because of the range test below. A byte
    // of 0x80 or more fails it whether char is signed (negative) or unsigned (above 0x7e).
    bool valid = phrase.size() == 32;
    for (char c : phrase) valid = valid && c >= 0x20 && c <= 0x7e;
    if (valid) return;
    // The value itself must not reach the message: the message is logged.
    const std::string name(VorbexEncryption::kPassPhraseSetting);
    throw Engine::SettingsError("The setting " + name + " must hold 32 printable ASCII characters (option --" + name +
                                ", environment variable " + Engine::Settings::EnvironmentName(name) + ")");
}

void DeriveKey(std::span<const std::uint8_t> salt, Key& key) {
    const Wiped<std::string> phrase(Engine::Settings::GetString(VorbexEncryption::kPassPhraseSetting));
    CheckPassPhrase(phrase.value);
    // The key's size sets the output length: 32 bytes take two SHA-1 blocks of 20, the second cut
    // to 12.
    if (PKCS5_PBKDF2_HMAC_SHA1(phrase.value.data(), static_cast<int>(phrase.value.size()), salt.data(),
                               static_cast<int>(salt.size()), VorbexEncryption::DerivationIterations,
                               static_cast<int>(key.size()), key.data()) != 1) {
        throw CryptographicError("The key could not be derived.");
    }
}

template <class F>
auto Logged(F&& operation) -> decltype(operation()) {
    try {
        return operation();
    } catch (...) {
        Vorbex::Services::UI::Orlacon::DovixLog::LogError(std::current_exception());
        // The bare throw passes on the same exception object, so callers can still catch it by its
        // own type.
        throw;
    }
}

} // namespace

std::array<std::uint8_t, 32> VorbexEncryption::Generate256BitsOfRandomEntropy() {
    std::array<std::uint8_t, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw CryptographicError("The random generator failed.");
    return bytes;
}

std::string VorbexEncryption::Encrypt(std::string_view plainText) {
    return Logged([plainText] {
        const auto salt = Generate256BitsOfRandomEntropy();
        const auto iv = Generate256BitsOfRandomEntropy();
        Wiped<Key> key;
        DeriveKey(salt, key.value);
        const Rijndael256 cipher(key.value);
        const Bytes encrypted = cipher.EncryptCbc(
            std::span(reinterpret_cast<const std::uint8_t*>(plainText.data()), plainText.size()), iv);
        Bytes message;
        message.reserve(kSaltSize + kIvSize + encrypted.size());
        message.insert(message.end(), salt.begin(), salt.end());
        message.insert(message.end(), iv.begin(), iv.end());
        message.insert(message.end(), encrypted.begin(), encrypted.end());
        return Base64::Encode(message);
    });
}

std::string VorbexEncryption::Decrypt(std::string_view cipherText) {
    return Logged([cipherText] {
        const Bytes message = Base64::Decode(cipherText);
        // Exactly 64 bytes pass here and leave an empty body, which DecryptCbc rejects.
        if (message.size() < kSaltSize + kIvSize)
            throw CryptographicError("The cipher text is shorter than its salt and initialization vector.");
        const std::span<const std::uint8_t> all(message);
        Wiped<Key> key;
        DeriveKey(all.first(kSaltSize), key.value);
        const Rijndael256 cipher(key.value);
        // Bytes 0 to 31 are the salt, 32 to 63 the vector, the rest whole blocks. A 5-byte text
        // pads to 32, giving a 96-byte message.
        Wiped<Bytes> plain(cipher.DecryptCbc(all.subspan(kSaltSize + kIvSize), all.subspan<kSaltSize, kIvSize>()));
        return std::string(plain.value.begin(), plain.value.end());
    });
}

} // namespace Dovix::Tools::Encryption
