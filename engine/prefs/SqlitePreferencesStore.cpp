/*
 * Stores preferences in one SQLite table through a single connection and statements prepared once.
 * The constructor connects, checks that the file is empty or has the expected layout, creates the
 * table if needed, turns on write-ahead logging and prepares the statements; a refused file is
 * closed and reported as PreferencesError. Reads and writes then lock the mutex, bind, step and
 * reset those shared statements. batchDepth_ picks a real transaction for the outermost batch and
 * savepoints for inner ones. The mutex stays locked for a whole batch, so its owner must be able
 * to lock it again.
 */
#include "engine/prefs/SqlitePreferencesStore.h"

#include "engine/prefs/PreferencesError.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Engine {
namespace {

std::string Quoted(const std::filesystem::path& file) {
    std::string text(1, '"');
    text += file.string();
    text += '"';
    return text;
}

// Resets a statement however the step ended, so it never holds a read lock or a stale binding.
// An empty view may have no data pointer, which SQLite would bind as NULL instead of "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the text must outlive the
    // step. Each use binds again before stepping.
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

// Declared after the lock in the readers, so the reset happens before the mutex is released, and
// after the return value has been copied out of the row.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() { sqlite3_reset(statement); }
};

} // namespace

SqlitePreferencesStore::SqlitePreferencesStore(std::filesystem::path file, std::chrono::milliseconds lockWait)
    : file_(std::move(file)) {
    const std::string name = file_.string();
    std::error_code ec;
    // An error from this check, such as a missing file, counts as not a directory; the open below
    // may then create the file.
    if (std::filesystem::is_directory(file_, ec))
        throw PreferencesError(file_, "Cannot open the preferences file " + Quoted(file_) + ": it is a directory");

    // NOMUTEX turns off SQLite's own locking of the connection, so mutex_ has to cover each use of
    // db_ and its statements.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and must be
        // closed. The text is copied first because Close frees it.
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        Close();
        throw PreferencesError(file_, "Cannot open the preferences file " + Quoted(file_) + ": " + reason);
    }
    sqlite3_extended_result_codes(db_, 1);
    // How long SQLite waits for another process's lock before it reports busy.
    sqlite3_busy_timeout(db_, static_cast<int>(lockWait.count()));

    // SQLite falls back to read-only when the file cannot be written; sets would then fail later.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        Close();
        throw PreferencesError(file_, "Cannot open the preferences file " + Quoted(file_) + ": it is read-only");
    }

    // Everything up to here only reads, so a refused file is left exactly as it was.
    const bool created = CheckLayout();

    // The table comes first, in the rollback journal: a crash before it leaves a zero-byte file (a new store
    // again), never a database without our table.
    std::string mode;
    auto first = [](void* out, int, char** values, char**) {
        if (values[0]) *static_cast<std::string*>(out) = values[0];
        return 0;
    };
    // The message becomes a std::string argument before Refuse closes the connection that owns it.
    if (created && sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) Refuse(sqlite3_errmsg(db_));
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", first, &mode, nullptr) != SQLITE_OK || mode != "wal") {
        const std::string reason = mode.empty() ? sqlite3_errmsg(db_) : "journal mode " + mode;
        Refuse("write-ahead logging is not available (" + reason + ")");
    }
    // With write-ahead logging, NORMAL does not sync at each commit: a killed process loses
    // nothing, but a power cut may lose the latest commits. The setting belongs to the connection,
    // so it is made at each open.
    if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        Refuse(sqlite3_errmsg(db_));
    // Preparing needs the table to exist. A constructor that throws does not run the destructor,
    // so the statements prepared so far are released in the catch.
    try {
        select_ = Prepare(kSelect);
        upsert_ = Prepare(kUpsert);
        exists_ = Prepare("SELECT 1 FROM prefs WHERE key = ?1");
        delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
        deleteAll_ = Prepare("DELETE FROM prefs");
        // Immediate: the write lock is taken at the start, so a batch never fails half-way for want of it.
        begin_ = Prepare("BEGIN IMMEDIATE");
        commit_ = Prepare("COMMIT");
        rollback_ = Prepare("ROLLBACK");
        // The one name serves every depth, because SQLite resolves it to the most recent savepoint
        // so called, the innermost batch.
        savepoint_ = Prepare("SAVEPOINT batch");
        release_ = Prepare("RELEASE batch");
        rollbackTo_ = Prepare("ROLLBACK TO batch");
    } catch (...) {
        Close();
        throw;
    }
}

// Returns true for an empty file, telling the constructor to create the table, and false for a
// file with the expected layout. Anything else closes the connection and throws.
bool SqlitePreferencesStore::CheckLayout() {
    // Extended codes keep the basic code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    auto inUse = [](int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; };
    auto notADatabase = [this](const std::string& problem) {
        Close();
        throw PreferencesError(file_, "The preferences file " + Quoted(file_) + " is not a valid database (" +
                                          problem + "); it was left untouched");
    };
    auto inUseError = [this] {
        Close();
        throw PreferencesError(file_, "The preferences file " + Quoted(file_) +
                                          " is in use by another process; it was left untouched");
    };

    // Each row of a query, as texts.
    using Rows = std::vector<std::vector<std::string>>;
    auto query = [&](const char* sql, Rows& rows) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
                auto& row = rows.emplace_back();
                for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                    row.emplace_back(text ? text : "");
                }
            }
        }
        // Copied before finalize and Close, which may change or free the message. The statement is
        // finalized before any throw, since an open one would keep the connection alive after
        // sqlite3_close_v2.
        const std::string reason = sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        if (rc == SQLITE_DONE) return;
        if (inUse(rc)) inUseError();
        notADatabase(reason);
    };

    Rows objects;
    query("SELECT type, name FROM sqlite_schema ORDER BY name", objects);
    Rows check;
    query("PRAGMA quick_check", check);
    std::string problems;
    // An intact database gives the single row "ok"; otherwise there is a row per problem, and the
    // joined text differs from "ok".
    for (const auto& row : check) problems += (problems.empty() ? "" : "; ") + row.at(0);
    if (problems != "ok") notADatabase("damaged database: " + problems);
    Rows pages;
    query("PRAGMA page_count", pages);

    // Having no objects is not enough to be new: a database whose tables were all dropped still
    // has pages, and is refused below for lacking the prefs table.
    if (objects.empty() && pages.at(0).at(0) == "0") return true;
    // The second entry is the index SQLite itself creates for the text primary key, so it does not
    // count as foreign.
    const Rows ours{{"table", "prefs"}, {"index", "sqlite_autoindex_prefs_1"}};
    std::string others;
    for (const auto& row : objects)
        if (row != ours[0] && row != ours[1]) others += (others.empty() ? "" : ", ") + row[1];
    const bool hasTable = std::find(objects.begin(), objects.end(), ours[0]) != objects.end();
    if (!hasTable || !others.empty()) {
        // A file holding only "users" reports "users and no prefs table"; one holding both prefs
        // and "users" reports "users".
        const std::string what = others.empty() ? "no prefs table" : hasTable ? others : others + " and no prefs table";
        Refuse("it is a database of another program (it holds " + what + "); it was left untouched");
    }
    // Name, declared type, not-null and primary-key position of each column.
    Rows columns;
    query("SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", columns);
    // Compared as text and in column order. A table made by kCreateTable has to match this list,
    // or the store would refuse its own file at the next open.
    const Rows expected{{"key", "TEXT", "1", "1"}, {"type", "INTEGER", "1", "0"}, {"value", "", "0", "0"}};
    if (columns != expected)
        Refuse("it is a database of another program (its prefs table has other columns); it was left untouched");
    return false;
}

// Closes before throwing because it runs during construction, when the destructor will not be
// called.
void SqlitePreferencesStore::Refuse(const std::string& reason) {
    Close();
    throw PreferencesError(file_, "Cannot open the preferences file " + Quoted(file_) + ": " + reason);
}

SqlitePreferencesStore::~SqlitePreferencesStore() { Close(); }

void SqlitePreferencesStore::Close() noexcept {
    // Statements go before their connection. Finalizing null does nothing, so this also works
    // after a partial construction or a second time.
    for (sqlite3_stmt** statement : {&select_, &upsert_, &exists_, &delete_, &deleteAll_, &begin_, &commit_, &rollback_,
                                     &savepoint_, &release_, &rollbackTo_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Reads the connection's latest error, so it must come before any other SQLite call on db_.
void SqlitePreferencesStore::Fail(const char* operation) const {
    const int rc = sqlite3_extended_errcode(db_) & 0xff;
    const char* inUse = rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? "it is in use by another process, " : "";
    throw PreferencesError(file_, std::string("Preferences file ") + Quoted(file_) + ": " + operation +
                                      " failed: " + inUse + sqlite3_errmsg(db_));
}

// Leaves the connection open on failure; the constructor's catch closes it.
sqlite3_stmt* SqlitePreferencesStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        throw PreferencesError(file_, "The preferences file " + Quoted(file_) +
                                          " does not hold a preferences table: " + sqlite3_errmsg(db_));
    }
    return statement;
}

// Runs a statement that returns no rows; a row would count as failure. The caller holds the mutex
// and has bound the parameters. Autocommit is on only when no transaction is open, so inside a
// batch it shows that SQLite has ended the transaction. The check covers commits too, so a lost
// batch is reported instead of seeming to succeed.
void SqlitePreferencesStore::Execute(sqlite3_stmt* statement, const char* operation) {
    // A failed write may have rolled the whole batch back; what follows must not then commit on its own.
    if (batchDepth_ > 0 && sqlite3_get_autocommit(db_))
        throw PreferencesError(file_, std::string("Preferences file ") + Quoted(file_) + ": " + operation +
                                          " failed: the batch it belongs to was rolled back");
    ResetOnExit reset{statement};
    if (sqlite3_step(statement) != SQLITE_DONE) Fail(operation);
}

// On true, select_ is left standing on the row so the caller can read the value from column 1; the
// caller must reset it.
bool SqlitePreferencesStore::Find(std::string_view key, ValueType& type) {
    BindText(select_, 1, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) Fail("read");
    type = static_cast<ValueType>(sqlite3_column_int(select_, 0));
    return true;
}

std::string SqlitePreferencesStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(mutex_);
    ResetOnExit reset{select_};
    ValueType type{};
    if (!Find(key, type) || type != ValueType::Text) return std::string(defaultValue);
    // The pointer may be null for a zero-length value, which is a stored empty string and not a
    // missing key. The byte count keeps embedded zero characters.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(select_, 1));
    const int size = sqlite3_column_bytes(select_, 1);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::int32_t SqlitePreferencesStore::GetInt(std::string_view key, std::int32_t defaultValue) {
    std::lock_guard lock(mutex_);
    ResetOnExit reset{select_};
    ValueType type{};
    if (!Find(key, type) || type != ValueType::Integer) return defaultValue;
    return static_cast<std::int32_t>(sqlite3_column_int64(select_, 1));
}

float SqlitePreferencesStore::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(mutex_);
    ResetOnExit reset{select_};
    ValueType type{};
    if (!Find(key, type) || type != ValueType::Float) return defaultValue;
    // A finite float widens to double exactly, so narrowing it again gives back the value passed
    // to SetFloat.
    return static_cast<float>(sqlite3_column_double(select_, 1));
}

// Only the argument matching the type is used. The value column has no declared type, so SQLite
// stores what is bound without converting it.
void SqlitePreferencesStore::Upsert(std::string_view key, ValueType type, const char* text, std::size_t size,
                                    std::int64_t integer, double real) {
    BindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(type));
    switch (type) {
    case ValueType::Text: BindText(upsert_, 3, std::string_view(text, size)); break;
    case ValueType::Integer: sqlite3_bind_int64(upsert_, 3, integer); break;
    case ValueType::Float: sqlite3_bind_double(upsert_, 3, real); break;
    }
    Execute(upsert_, "write");
}

void SqlitePreferencesStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    Upsert(key, ValueType::Text, value.data(), value.size(), 0, 0.0);
}

void SqlitePreferencesStore::SetInt(std::string_view key, std::int32_t value) {
    std::lock_guard lock(mutex_);
    Upsert(key, ValueType::Integer, nullptr, 0, value, 0.0);
}

void SqlitePreferencesStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    Upsert(key, ValueType::Float, nullptr, 0, 0, static_cast<double>(value));
}

bool SqlitePreferencesStore::HasKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    ResetOnExit reset{exists_};
    BindText(exists_, 1, key);
    const int rc = sqlite3_step(exists_);
    // A failed read is thrown, so it cannot pass for a missing key.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("read");
    return rc == SQLITE_ROW;
}

void SqlitePreferencesStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    BindText(delete_, 1, key);
    // Deleting an absent key matches no rows and still succeeds.
    Execute(delete_, "delete");
}

void SqlitePreferencesStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    Execute(deleteAll_, "delete all");
}

// Every set outside a batch is already committed and durable against a killed process when it returns, and a
// batch is committed by its end; nothing is pending.
void SqlitePreferencesStore::Save() {}

void SqlitePreferencesStore::BeginBatch() {
    mutex_.lock();
    try {
        // BEGIN may wait for another process's write lock, up to the busy timeout. The depth rises
        // only after success, so a failed begin releases the mutex and leaves nothing to abandon.
        Execute(batchDepth_ == 0 ? begin_ : savepoint_, "begin a batch");
    } catch (...) {
        mutex_.unlock();
        throw;
    }
    ++batchDepth_;
}

// A failed commit leaves the batch open: the caller's AbandonBatch ends it.
void SqlitePreferencesStore::CommitBatch() {
    // At depth 2, RELEASE merges the inner writes into the outer batch, which can still undo them;
    // only COMMIT at depth 1 makes them durable.
    Execute(batchDepth_ == 1 ? commit_ : release_, "commit");
    --batchDepth_;
    mutex_.unlock();
}

void SqlitePreferencesStore::AbandonBatch() noexcept {
    // Ignores the results, because this method is noexcept and Execute would throw.
    auto run = [](sqlite3_stmt* statement) {
        sqlite3_step(statement);
        sqlite3_reset(statement);
    };
    // Nothing is left to undo when SQLite has already rolled the transaction back itself.
    if (!sqlite3_get_autocommit(db_)) {
        if (batchDepth_ == 1) {
            run(rollback_);
        } else {
            // ROLLBACK TO undoes the writes but keeps the savepoint. The RELEASE removes it;
            // otherwise an enclosing inner batch would release this leftover instead of its own.
            run(rollbackTo_);
            run(release_);
        }
    }
    // One level ends per call even if SQLite dropped the whole transaction: after that at depth 2,
    // the outer batch must still be abandoned, and Execute refuses its writes until then.
    --batchDepth_;
    mutex_.unlock();
}

} // namespace Engine
