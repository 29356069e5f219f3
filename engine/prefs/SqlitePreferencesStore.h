#pragma once

#include "engine/prefs/IPreferencesStore.h"

#include <chrono>
#include <filesystem>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// Preferences in one SQLite table (key, value type, value), through prepared statements only. WAL journal with
// synchronous=NORMAL: a set is one committed transaction whose pages are written to the WAL file before it
// returns, so it survives the process being killed (only an OS crash or power cut may drop the last commits,
// and never corrupts the file); a batch is one such transaction. Every call is serialised by a mutex, so any
// thread may use the store.
class SqlitePreferencesStore : public IPreferencesStore {
public:
    // How long a call waits for a file that another process holds locked before it fails.
    static constexpr std::chrono::milliseconds kLockWait{1000};

    // Opens (or creates) the file; a missing or zero-byte file becomes a new store. Throws PreferencesError
    // naming the file when it cannot be opened, is read-only, is in use by another process, is not a database,
    // is damaged or is a database of another layout; the file is then left untouched.
    explicit SqlitePreferencesStore(std::filesystem::path file, std::chrono::milliseconds lockWait = kLockWait);
    ~SqlitePreferencesStore() override;
    SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
    SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;
    void BeginBatch() override;
    void CommitBatch() override;
    void AbandonBatch() noexcept override;

    const std::filesystem::path& File() const { return file_; }

    // The pragmas and statements the store runs; the benchmark uses the same ones on raw SQLite.
    static constexpr const char* kPragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
    static constexpr const char* kCreateTable =
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
    static constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
    static constexpr const char* kUpsert = "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                                           "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

private:
    enum class ValueType : int { Text = 1, Integer = 2, Float = 3 };

    [[noreturn]] void Fail(const char* operation) const;
    [[noreturn]] void Refuse(const std::string& reason);
    // Refuses a file that is not ours before anything in it changes; true when it is a new, empty store.
    bool CheckLayout();
    void Close() noexcept;
    sqlite3_stmt* Prepare(const char* sql);
    void Execute(sqlite3_stmt* statement, const char* operation);
    // Binds the key and steps the select; true with the row's type when the key exists.
    bool Find(std::string_view key, ValueType& type);
    void Upsert(std::string_view key, ValueType type, const char* text, std::size_t size, std::int64_t integer,
                double real);

    std::filesystem::path file_;
    // Recursive: a batch holds it from its beginning to its end, across the calls made inside it.
    std::recursive_mutex mutex_;
    int batchDepth_ = 0;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* exists_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* savepoint_ = nullptr;
    sqlite3_stmt* release_ = nullptr;
    sqlite3_stmt* rollbackTo_ = nullptr;
};

} // namespace Engine
