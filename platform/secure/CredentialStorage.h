#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Secure {

// A credential could not be protected or read back (no key file, a key file anyone else may read, a text that
// was changed or protected under another key). The message never holds the credential.
class CredentialStorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Our stand-in for the platform's protected credential storage: a credential becomes a text that can rest in the
// preferences store, AES-256-GCM under a device key kept in its own file. The key file's path is the setting
// kKeyFileSetting (environment variable JEWEL_SECURE_KEY_FILE), by default kDefaultKeyFileName in the persistent
// data folder. The key is made on the first Protect: 32 random bytes in a file created exclusively with
// owner-only rights; a key file that others may read, or that is no regular file of our own, is refused.
//
// The purpose (a short label such as "UserSession.token") is bound into the text, so a text moved to another
// purpose does not read back. Calls are recorded (the purpose only, never the value).
class CredentialStorage {
public:
    static constexpr std::string_view kKeyFileSetting = "secure-key-file";
    static constexpr std::string_view kDefaultKeyFileName = "secure.key";
    // Marks a protected text; what follows is Base64 of nonce (12 bytes) + cipher text + tag (16 bytes).
    static constexpr std::string_view kPrefix = "$jws1$";

    // Throws CredentialStorageError when the key cannot be made or read.
    static std::string Protect(std::string_view credential, std::string_view purpose);
    // Throws CredentialStorageError for a text that is not protected, was changed, or whose key is gone.
    static std::string Unprotect(std::string_view protectedText, std::string_view purpose);
    // Whether the text has the protected form (a plain credential from older data does not).
    static bool IsProtected(std::string_view text);

    static std::filesystem::path KeyFile();

    struct Call {
        std::string operation; // "Protect" or "Unprotect"
        std::string purpose;
        bool succeeded = false;
    };
    static std::vector<Call> Calls();
    static void ResetForTests();
};

} // namespace Platform::Secure
