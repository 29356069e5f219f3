#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Vorbex::Services::DevTools {

// A signing setting is missing or malformed. The message names the setting, never its value.
class SigningSettingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Signatures that prove to the backend a value was made by this application at a given time: the Base64 of the
// value's AES-256-CBC (PKCS #7) encryption, under a key shared with the backend and an initialisation vector
// spelled from the timestamp's last eight digits through a digit table shared with the backend.
//
// Both secrets are settings read at each call, never kept or logged:
//   kKeySetting    "signing-key"    (JEWEL_SIGNING_KEY): the AES key, exactly 32 bytes;
//   kDigitsSetting "signing-digits" (JEWEL_SIGNING_DIGITS): ten printable ASCII characters, the one for each
//                                   digit 0 to 9 in that order.
// Signing refuses with SigningSettingError when either is absent or malformed.
class Encryption {
public:
    static constexpr std::string_view kKeySetting = "signing-key";
    static constexpr std::string_view kDigitsSetting = "signing-digits";
    static constexpr std::size_t kKeySize = 32;
    static constexpr std::size_t kDigitCount = 10;

    // timestamp: whole milliseconds since 1970 (0: now). A timestamp under 10,000,000 gives no initialisation
    // vector, which the cipher refuses (std::runtime_error).
    static std::string Encrypt(const std::string& str, double timestamp = 0);
    // The signature of the score's decimal text.
    static std::string Encrypt(std::int32_t score, double timestamp = 0);

    // Whether encryptedString is the signature of str at timestamp; the comparison takes the same time wherever
    // the texts differ.
    static bool CheckEncryption(const std::string& str, const std::string& encryptedString, double timestamp);
    static bool CheckEncryption(std::int32_t score, const std::string& encryptedString, double timestamp);

    // The 16-character initialisation vector of a timestamp (0: now): the table's characters for its last eight
    // digits, written twice; empty when the timestamp's text is shorter than eight characters.
    static std::string GetIV(std::int64_t timestamp = 0);
    static double GetTimeStamp();
    // The table's character for i; the character of 0 for any i outside 1 to 9.
    static std::string GetCharFromInt(std::int32_t i);
};

} // namespace Vorbex::Services::DevTools
