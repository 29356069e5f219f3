/*
 * Checks that credentials are encrypted under a key file on the device, bound to a purpose, and
 * read back only when text, purpose and key all match. Each test gets its own folder, and the key
 * file's path is passed through Settings. Protect makes the key when none exists, while Unprotect
 * only uses an existing one; both refuse a key file with unsuitable rights, type or size. The
 * storage also records its operations, so its state is reset together with Settings and
 * Application.
 */
#include "platform/secure/CredentialStorage.h"

#include "engine/settings/Application.h"
#include "engine/settings/Settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace PlatformTests {
namespace {

using Platform::Secure::CredentialStorage;
using Platform::Secure::CredentialStorageError;

class CredentialStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        // The process id and test name keep test processes running at the same time out of each
        // other's folders. A leftover folder of the same name is removed before use.
        folder_ = std::filesystem::temp_directory_path() /
                  ("jewel-secure-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // Only the outer folder is created. "keys" does not exist yet, so the first Protect has to
        // create the directory as well as the file.
        UseKeyFile(folder_ / "keys" / "device.key");
    }
    void TearDown() override {
        Reset();
        std::filesystem::remove_all(folder_);
    }
    // Runs before and after each test, so a key path or recorded call from one test does not reach
    // the next.
    static void Reset() {
        CredentialStorage::ResetForTests();
        Engine::Settings::ResetForTests();
        Engine::Application::ResetForTests();
    }
    void UseKeyFile(const std::filesystem::path& file) {
        // Kept beside the setting so that tests can inspect the very file the storage uses.
        keyFile_ = file;
        Engine::Settings::Set(CredentialStorage::kKeyFileSetting, file.string());
    }
    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path folder_;
    std::filesystem::path keyFile_;
};

TEST_F(CredentialStorageTest, ProtectedTextReadsBackAndHidesTheCredential) {
    const std::string token = "a1b2c3d4e5f6-secret-token";
    const std::string first = CredentialStorage::Protect(token, "UserSession.token");
    const std::string second = CredentialStorage::Protect(token, "UserSession.token");

    EXPECT_TRUE(CredentialStorage::IsProtected(first));
    EXPECT_FALSE(CredentialStorage::IsProtected(token));
    EXPECT_EQ(first.find(token), std::string::npos);
    EXPECT_EQ(first.find("secret"), std::string::npos);
    // A fresh nonce each time: equal credentials do not give equal texts.
    EXPECT_NE(first, second);
    EXPECT_EQ(CredentialStorage::Unprotect(first, "UserSession.token"), token);
    EXPECT_EQ(CredentialStorage::Unprotect(second, "UserSession.token"), token);

    // The last sample is given an explicit length because it has a zero byte inside, where a plain
    // C string would end. Its 12 bytes also take in the literal's closing zero. Empty,
    // one-character and long texts must come back unchanged too.
    for (const std::string& credential : {std::string(), std::string("x"), std::string(1000, 'z'),
                                          std::string("\xC3\xA9t\xC3\xA9 \0 end", 12)})
        EXPECT_EQ(CredentialStorage::Unprotect(CredentialStorage::Protect(credential, "p"), "p"), credential);

    // The order is two Protect calls, then the first Unprotect at index 2. The IsProtected checks
    // between them are not recorded.
    const auto calls = CredentialStorage::Calls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].operation, "Protect");
    EXPECT_EQ(calls[0].purpose, "UserSession.token");
    EXPECT_TRUE(calls[0].succeeded);
    EXPECT_EQ(calls[2].operation, "Unprotect");
}

TEST_F(CredentialStorageTest, KeyFileIsMadeOnceWithOwnerOnlyRights) {
    EXPECT_FALSE(std::filesystem::exists(keyFile_));
    const std::string text = CredentialStorage::Protect("t", "p");
    ASSERT_TRUE(std::filesystem::exists(keyFile_));

    struct stat info {};
    // The mode is masked to the permission bits and must be exactly read and write for the owner.
    // The key is 32 raw bytes.
    ASSERT_EQ(::stat(keyFile_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
    const std::string key = ReadFile(keyFile_);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(keyFile_.parent_path()), {}), 1);

    // A second Protect must reuse the key. If it wrote a new one, the text made earlier could no
    // longer be read.
    CredentialStorage::Protect("u", "p");
    EXPECT_EQ(ReadFile(keyFile_), key);
    EXPECT_EQ(CredentialStorage::Unprotect(text, "p"), "t");
}

TEST_F(CredentialStorageTest, DefaultKeyFileLivesInThePersistentFolder) {
    // The explicit setting takes precedence, so it is removed first. The path is then built from
    // the persistent folder, which does not exist yet and is created on the first Protect.
    Engine::Settings::Unset(CredentialStorage::kKeyFileSetting);
    Engine::Settings::Set("persistent-data-path", (folder_ / "data").string());
    const auto expected = folder_ / "data" / "secure.key";
    EXPECT_EQ(CredentialStorage::KeyFile(), expected);
    CredentialStorage::Protect("t", "p");
    EXPECT_TRUE(std::filesystem::exists(expected));
}

TEST_F(CredentialStorageTest, TextsThatDoNotCheckOutAreRefused) {
    const std::string text = CredentialStorage::Protect("token-value", "UserSession.token");
    std::string flipped = text;
    // Picks a character inside the encoded part, after the prefix. The swap to 'B' when it is
    // already 'A' guarantees that the text really changes.
    flipped[CredentialStorage::kPrefix.size() + 20] = flipped[CredentialStorage::kPrefix.size() + 20] == 'A' ? 'B' : 'A';

    struct Case {
        const char* name;
        std::string text;
        std::string purpose;
    };
    // Each case breaks one condition. Cutting four characters removes one Base64 group, and "AAAA"
    // is valid Base64 but decodes to just three bytes. The first case leaves the text intact and
    // changes only the purpose.
    const Case cases[] = {
        {"another purpose", text, "MemberSession.token"},
        {"one changed character", flipped, "UserSession.token"},
        {"cut short", text.substr(0, text.size() - 4), "UserSession.token"},
        {"no Base64", std::string(CredentialStorage::kPrefix) + "!!!!", "UserSession.token"},
        {"too short for nonce and tag", std::string(CredentialStorage::kPrefix) + "AAAA", "UserSession.token"},
        {"plain text", "token-value", "UserSession.token"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            CredentialStorage::Unprotect(c.text, c.purpose);
            ADD_FAILURE() << "read back";
        } catch (const CredentialStorageError& e) {
            // The message must not repeat the credential, since errors may end up in logs.
            EXPECT_EQ(std::string(e.what()).find("token-value"), std::string::npos);
        }
    }
    // Refused operations are recorded as well, marked as failed.
    EXPECT_FALSE(CredentialStorage::Calls().back().succeeded);

    // Under a new device key the old text is unreadable.
    std::filesystem::remove(keyFile_);
    EXPECT_THROW(CredentialStorage::Unprotect(text, "UserSession.token"), CredentialStorageError);
    // Reading never makes a key.
    EXPECT_FALSE(std::filesystem::exists(keyFile_));
    // This makes a new key at the same path. The old text is still refused, now because the key
    // differs and not because it is missing.
    CredentialStorage::Protect("other", "p");
    EXPECT_THROW(CredentialStorage::Unprotect(text, "UserSession.token"), CredentialStorageError);
}

TEST_F(CredentialStorageTest, KeyFilesOthersCouldReachAreRefused) {
    // Made while the key file has proper rights, so later refusals come from the file's state and
    // not from the text.
    const std::string text = CredentialStorage::Protect("t", "p");

    ::chmod(keyFile_.c_str(), 0644);
    EXPECT_THROW(CredentialStorage::Unprotect(text, "p"), CredentialStorageError);
    EXPECT_THROW(CredentialStorage::Protect("t", "p"), CredentialStorageError);
    ::chmod(keyFile_.c_str(), 0660);
    EXPECT_THROW(CredentialStorage::Unprotect(text, "p"), CredentialStorageError);
    ::chmod(keyFile_.c_str(), 0600);
    // The refusals left the key untouched: once the rights are owner-only again, the same text
    // reads back.
    EXPECT_EQ(CredentialStorage::Unprotect(text, "p"), "t");

    // A link planted in the key's place is not followed.
    const auto link = folder_ / "link.key";
    // The link leads to the valid key with the right permissions, so being a link is the only
    // ground for refusal.
    std::filesystem::create_symlink(keyFile_, link);
    UseKeyFile(link);
    EXPECT_THROW(CredentialStorage::Unprotect(text, "p"), CredentialStorageError);
    EXPECT_THROW(CredentialStorage::Protect("t", "p"), CredentialStorageError);

    // A key file of the wrong size is no key.
    const auto shortKey = folder_ / "short.key";
    {
        // The inner block closes the stream, so the content is on disk before the file is used as
        // a key.
        std::ofstream out(shortKey, std::ios::binary);
        out << "too short";
    }
    ::chmod(shortKey.c_str(), 0600);
    // The rights are already correct here, which leaves the size as the reason for refusal.
    UseKeyFile(shortKey);
    EXPECT_THROW(CredentialStorage::Protect("t", "p"), CredentialStorageError);
}

TEST_F(CredentialStorageTest, ConcurrentFirstUsesShareOneKey) {
    // Sized before the threads start, so each thread writes only its own element and the vector
    // never reallocates under them.
    std::vector<std::string> texts(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < texts.size(); ++i)
        threads.emplace_back([&texts, i] { texts[i] = CredentialStorage::Protect("token" + std::to_string(i), "p"); });
    for (auto& thread : threads) thread.join();
    // Texts from different threads can all be read only if the threads agreed on one key. The
    // single directory entry shows that no thread left a temporary file behind.
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(CredentialStorage::Unprotect(texts[i], "p"), "token" + std::to_string(i));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(keyFile_.parent_path()), {}), 1);
}

} // namespace
} // namespace PlatformTests
