/*
 * Turns credentials into prefixed Base64 text and back with AES-256-GCM, under a device key kept
 * in a file. Protect and Unprotect pass Encrypt and Decrypt as work to Recorded, which notes the
 * outcome in a process-wide list guarded by a mutex. Both directions fetch the key through LoadKey
 * on each call and keep no copy in memory afterwards; only the encrypting side may create it.
 * Encrypt and Decrypt must agree on the byte layout, the prefix and the associated data, or texts
 * already stored stop opening.
 */
#include "platform/secure/CredentialStorage.h"

#include "engine/settings/Application.h"
#include "engine/settings/Settings.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

namespace Platform::Secure {
namespace {

using Bytes = std::vector<std::uint8_t>;

// These sizes fix the key file's length and the layout of stored texts, so changing one makes
// existing data unreadable. Nonce and tag together take 28 bytes, the shortest message Decrypt
// accepts.
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

// The key, wiped however the scope is left.
struct Key {
    std::array<std::uint8_t, kKeySize> bytes{};
    // Copying is deleted so that no second set of key bytes escapes the wipe; functions fill a Key
    // by reference instead.
    Key() = default;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// Holds decrypted bytes until the scope ends, by return or by exception. Size it once: a vector
// that grows frees its old block without wiping it.
struct WipedBytes {
    Bytes bytes;
    WipedBytes() = default;
    WipedBytes(const WipedBytes&) = delete;
    WipedBytes& operator=(const WipedBytes&) = delete;
    ~WipedBytes() {
        if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
    }
};

// Owns the descriptor and closes it on scope exit. A failed open is stored as a negative number,
// so callers must check fd before use.
struct FileDescriptor {
    int fd = -1;
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

struct CipherContext {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    CipherContext() {
        // The member initializer has already run here. If it gave null, throwing from the
        // constructor means the destructor does not run, and there is nothing to free.
        if (!context) throw CredentialStorageError("The cipher could not be set up.");
    }
    CipherContext(const CipherContext&) = delete;
    CipherContext& operator=(const CipherContext&) = delete;
    ~CipherContext() { EVP_CIPHER_CTX_free(context); }
};

struct State {
    std::mutex mutex;
    std::vector<CredentialStorage::Call> calls;
};

State& GetState() {
    // Constructed on first use, which the language makes thread-safe, so there is no dependence on
    // the order of static initialization.
    static State state;
    return state;
}

void Record(std::string_view operation, std::string_view purpose, bool succeeded) {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    state.calls.push_back({std::string(operation), std::string(purpose), succeeded});
}

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& reason) {
    throw CredentialStorageError("The key file " + file.string() + " " + reason);
}

// Reads errno, so call it before any other library call that may overwrite the value.
std::string SystemReason() { return std::strerror(errno); }

// Succeeds only if the file holds exactly size bytes. A read may return fewer than asked, so the
// loop continues from done; for a 32-byte key, a file of 31 bytes fails inside the loop and one of
// 33 fails at the extra read.
bool ReadAll(int fd, std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, data + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    std::uint8_t extra = 0;
    return ::read(fd, &extra, 1) == 0;
}

// A write may accept only part of the data. If 20 of 32 bytes go out, the next round starts at
// offset 20 with 12 left.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, data + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// False when there is no key file. A file that is not a regular file of ours with owner-only rights is refused:
// a key others can read protects nothing.
bool ReadKey(const std::filesystem::path& file, Key& key) {
    // O_NOFOLLOW makes the open fail if the last path component is a symbolic link. The checks
    // below examine this descriptor rather than the path, so the file examined is the file read.
    const FileDescriptor descriptor(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (descriptor.fd < 0) {
        // A missing parent folder also gives ENOENT, which lets LoadKey go on to CreateKey, where
        // the folder is made. Other errors throw, so an unreadable key is not mistaken for an
        // absent one.
        if (errno == ENOENT) return false;
        Fail(file, "cannot be opened: " + SystemReason());
    }
    struct stat info {};
    if (::fstat(descriptor.fd, &info) != 0) Fail(file, "cannot be examined: " + SystemReason());
    if (!S_ISREG(info.st_mode)) Fail(file, "is not a regular file");
    if (info.st_uid != ::geteuid()) Fail(file, "belongs to another user");
    // Any group or other permission bit is enough to refuse: mode 0600 passes, 0640 does not.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) Fail(file, "may be read or written by other users");
    if (!ReadAll(descriptor.fd, key.bytes.data(), key.bytes.size())) Fail(file, "does not hold a key");
    return true;
}

// Flushes the folder so that the new name itself survives a crash. This is best effort: neither a
// failed open nor a failed sync is reported.
void SyncFolder(const std::filesystem::path& folder) {
    const FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.fd >= 0) ::fsync(descriptor.fd);
}

// Writes a new key beside the target and links it into place, so a reader never sees part of a key and two
// processes creating the key at once end up sharing one.
void CreateKey(const std::filesystem::path& file) {
    // A bare file name has an empty parent path, which could not be opened or created as a folder.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) Fail(file, "cannot get its folder: " + error.message());

    Key key;
    std::array<std::uint8_t, 8> suffix{};
    if (RAND_bytes(key.bytes.data(), static_cast<int>(key.bytes.size())) != 1 ||
        RAND_bytes(suffix.data(), static_cast<int>(suffix.size())) != 1)
        throw CredentialStorageError("The random generator failed.");
    // Eight random bytes become 16 hex digits, so creators working at the same time get different
    // temporary names. A byte 0xa3 adds "a" and then "3".
    std::string name = file.filename().string() + ".new-";
    for (const std::uint8_t byte : suffix) {
        static constexpr char kHex[] = "0123456789abcdef";
        name += kHex[byte >> 4];
        name += kHex[byte & 15];
    }
    const std::filesystem::path temporary = folder / name;
    {
        // O_EXCL refuses a name that already exists. The inner scope closes the descriptor before
        // the file is linked.
        const FileDescriptor descriptor(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
        if (descriptor.fd < 0) Fail(file, "cannot be created: " + SystemReason());
        // The umask can remove bits from the mode given to open, so fchmod sets it exactly. The
        // sync comes before the link, so the final name does not appear ahead of the key's bytes.
        // The chain stops at the first failure, leaving errno from that step.
        const bool written = ::fchmod(descriptor.fd, S_IRUSR | S_IWUSR) == 0 &&
                             WriteAll(descriptor.fd, key.bytes.data(), key.bytes.size()) && ::fsync(descriptor.fd) == 0;
        if (!written) {
            // Taken before unlink, which may change errno.
            const std::string reason = SystemReason();
            ::unlink(temporary.c_str());
            Fail(file, "cannot be written: " + reason);
        }
    }
    // Unlike a rename, link fails with EEXIST when the target is there, so an existing key is not
    // replaced. The temporary name is removed whether or not the link succeeded.
    const int linked = ::link(temporary.c_str(), file.c_str());
    const int linkError = errno;
    ::unlink(temporary.c_str());
    // Another process made it first: that key is the one.
    if (linked != 0 && linkError != EEXIST) {
        errno = linkError;
        Fail(file, "cannot be created: " + SystemReason());
    }
    SyncFolder(folder);
}

// Fills key from the file, creating the file first if allowed. After creation it reads the file
// again instead of keeping the bytes just generated, because another process may have won the race
// and its key is then the one to use.
void LoadKey(bool create, Key& key) {
    const std::filesystem::path file = CredentialStorage::KeyFile();
    if (ReadKey(file, key)) return;
    // Decrypt ends here without a key file: a newly made key could not open a text protected
    // earlier.
    if (!create) Fail(file, "does not exist");
    CreateKey(file);
    if (!ReadKey(file, key)) Fail(file, "vanished while it was created");
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each group of three bytes becomes four characters, with "=" for the missing ones. The single
// byte 0x4D gives chunk 0x4D0000, whose top two six-bit values are 19 and 16, so the text is
// "TQ==".
std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const std::uint32_t chunk = (std::uint32_t{bytes[i]} << 16) | (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (left > 2 ? std::uint32_t{bytes[i + 2]} : 0);
        text += kAlphabet[(chunk >> 18) & 63];
        text += kAlphabet[(chunk >> 12) & 63];
        text += left > 1 ? kAlphabet[(chunk >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[chunk & 63] : '=';
    }
    return text;
}

// Reverses Base64Encode and gives nothing for a bad length, a foreign character or misplaced
// padding. "TQ==" rebuilds 0x4D0000 and, with two paddings, yields only the byte 0x4D. Empty text
// gives empty bytes, which Decrypt then rejects by length.
std::optional<Bytes> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t chunk = 0;
        int padding = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            int value = 0;
            if (c == '=') {
                // Padding only at the very end, in the last two places.
                if (i + 4 != text.size() || j < 2) return std::nullopt;
                ++padding;
            } else {
                // A character after padding, as in "TQ=A", is refused.
                if (padding > 0) return std::nullopt;
                const char* found = std::strchr(kAlphabet, c);
                // strchr also matches the alphabet's terminating null, so a null character would
                // otherwise pass with the value 64.
                if (c == '\0' || !found) return std::nullopt;
                value = static_cast<int>(found - kAlphabet);
            }
            chunk = (chunk << 6) | static_cast<std::uint32_t>(value);
        }
        bytes.push_back(static_cast<std::uint8_t>(chunk >> 16));
        if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(chunk >> 8));
        if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(chunk));
    }
    return bytes;
}

// This text is authenticated but not stored in the message. Renaming a purpose or changing the
// prefix therefore makes texts protected under the old one fail to open.
std::string AssociatedData(std::string_view purpose) {
    std::string data(CredentialStorage::kPrefix);
    data += purpose;
    return data;
}

std::string Encrypt(std::string_view credential, std::string_view purpose) {
    Key key;
    LoadKey(true, key);
    // The layout is nonce, cipher text, tag. A credential of 5 bytes takes 12 + 5 + 16 = 33 bytes,
    // or 44 Base64 characters after the prefix.
    Bytes message(kNonceSize + credential.size() + kTagSize);
    // GCM needs a new nonce for each message under the same key. It travels in front of the cipher
    // text because Decrypt needs it again.
    if (RAND_bytes(message.data(), static_cast<int>(kNonceSize)) != 1)
        throw CredentialStorageError("The random generator failed.");
    const std::string aad = AssociatedData(purpose);
    const CipherContext cipher;
    int length = 0;
    // The order matters: choose the cipher, set the nonce length, then supply key and nonce. An
    // update with a null output feeds associated data, which must come before the credential.
    bool ok = EVP_EncryptInit_ex(cipher.context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(cipher.context, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
              EVP_EncryptInit_ex(cipher.context, nullptr, nullptr, key.bytes.data(), message.data()) == 1 &&
              EVP_EncryptUpdate(cipher.context, nullptr, &length, reinterpret_cast<const unsigned char*>(aad.data()),
                                static_cast<int>(aad.size())) == 1;
    std::size_t written = 0;
    // An empty credential skips this step but still gets a nonce and a tag, so its purpose is
    // bound too.
    if (ok && !credential.empty()) {
        ok = EVP_EncryptUpdate(cipher.context, message.data() + kNonceSize, &length,
                               reinterpret_cast<const unsigned char*>(credential.data()),
                               static_cast<int>(credential.size())) == 1;
        written = static_cast<std::size_t>(length);
    }
    // GCM adds no bytes in the final call, but the tag can be fetched only after it.
    ok = ok && EVP_EncryptFinal_ex(cipher.context, message.data() + kNonceSize + written, &length) == 1 &&
         EVP_CIPHER_CTX_ctrl(cipher.context, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                             message.data() + kNonceSize + credential.size()) == 1;
    if (!ok) throw CredentialStorageError("The credential could not be protected.");
    return std::string(CredentialStorage::kPrefix) + Base64Encode(message);
}

std::string Decrypt(std::string_view protectedText, std::string_view purpose) {
    if (!CredentialStorage::IsProtected(protectedText))
        throw CredentialStorageError("The text is not a protected credential.");
    const auto message = Base64Decode(protectedText.substr(CredentialStorage::kPrefix.size()));
    // Without this minimum the subtraction that computes size would wrap around to a huge number.
    if (!message || message->size() < kNonceSize + kTagSize)
        throw CredentialStorageError("The protected credential is damaged.");
    Key key;
    // The key is loaded after the form checks, so malformed text is rejected without touching the
    // key file.
    LoadKey(false, key);
    const std::size_t size = message->size() - kNonceSize - kTagSize;
    WipedBytes plain;
    plain.bytes.resize(size);
    const std::string aad = AssociatedData(purpose);
    // Copied because the control call takes a pointer to non-const data, while message is const.
    Bytes tag(message->end() - static_cast<std::ptrdiff_t>(kTagSize), message->end());
    const CipherContext cipher;
    int length = 0;
    bool ok = EVP_DecryptInit_ex(cipher.context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(cipher.context, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
              EVP_DecryptInit_ex(cipher.context, nullptr, nullptr, key.bytes.data(), message->data()) == 1 &&
              EVP_DecryptUpdate(cipher.context, nullptr, &length, reinterpret_cast<const unsigned char*>(aad.data()),
                                static_cast<int>(aad.size())) == 1;
    std::size_t written = 0;
    if (ok && size > 0) {
        ok = EVP_DecryptUpdate(cipher.context, plain.bytes.data(), &length, message->data() + kNonceSize,
                               static_cast<int>(size)) == 1;
        written = static_cast<std::size_t>(length);
    }
    std::uint8_t end[16];
    // The tag must be set before the final call, which compares it. The plain bytes are unverified
    // until then and leave this function only once it succeeds. A wrong key, a changed text and
    // another purpose all end in the same error, since the check cannot tell them apart.
    ok = ok &&
         EVP_CIPHER_CTX_ctrl(cipher.context, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1 &&
         EVP_DecryptFinal_ex(cipher.context, end, &length) == 1 && written == size;
    if (!ok) throw CredentialStorageError("The protected credential does not check out under this device's key.");
    return std::string(plain.bytes.begin(), plain.bytes.end());
}

// Runs work at once, so callers' lambdas may capture by reference. A failure is recorded and the
// same exception then continues to the caller.
template <class F>
std::string Recorded(std::string_view operation, std::string_view purpose, F&& work) {
    try {
        std::string result = work();
        Record(operation, purpose, true);
        return result;
    } catch (...) {
        Record(operation, purpose, false);
        throw;
    }
}

} // namespace

// Looked up on each key load, so a changed setting applies from the next call. An empty setting
// counts as unset.
std::filesystem::path CredentialStorage::KeyFile() {
    if (auto configured = Engine::Settings::Get(kKeyFileSetting); configured && !configured->empty())
        return std::filesystem::path(*configured);
    return std::filesystem::path(Engine::Application::PersistentDataPath()) / kDefaultKeyFileName;
}

// Looks at the prefix alone; a text that passes may still fail in Unprotect.
bool CredentialStorage::IsProtected(std::string_view text) { return text.starts_with(kPrefix); }

std::string CredentialStorage::Protect(std::string_view credential, std::string_view purpose) {
    return Recorded("Protect", purpose, [&] { return Encrypt(credential, purpose); });
}

std::string CredentialStorage::Unprotect(std::string_view protectedText, std::string_view purpose) {
    return Recorded("Unprotect", purpose, [&] { return Decrypt(protectedText, purpose); });
}

std::vector<CredentialStorage::Call> CredentialStorage::Calls() {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    // Copied while the lock is held, so the caller's list does not change with later calls.
    return state.calls;
}

void CredentialStorage::ResetForTests() {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    // Clears the record only; the key file stays.
    state.calls.clear();
}

} // namespace Platform::Secure
