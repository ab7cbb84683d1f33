// The SQLite side of the key-value store: opening with recovery, checks, statements and the file swap.
#include "platform/store/key_value_store.h"

#include "platform/engine/log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <system_error>
#include <unistd.h>

namespace {

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using ConnectionPtr = std::unique_ptr<sqlite3, ConnectionCloser>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The contents are not a store we can read; the reason has no file prefix so each caller can add its own.
class Unreadable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Codes by which SQLite says the file itself is wrong (a damaged header gives the generic error and
// "unsupported file format"), as opposed to the environment (permissions, disk, locks, memory).
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
           primary == SQLITE_FORMAT || primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH ||
           primary == SQLITE_RANGE;
}

// A reader that meets a writer's journal in the instant between two of its saves is told BUSY at once (no
// busy handler runs there) or finds the journal gone; trying again a moment later reads the saved file.
bool IsRace(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_CANTOPEN;
}

class RaceLost : public StoreError {
public:
    using StoreError::StoreError;
};

// Damage is reported as Unreadable (the caller decides whether to recover), anything else as StoreError.
[[noreturn]] void Fail(sqlite3* db, int code, const std::string& label, std::string_view what) {
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (IsDamage(code)) {
        throw Unreadable(message);
    }
    // SQLite's own words ("unable to open database file") hide a permission or read-only problem; the
    // system's reason names it.
    const int systemError = db != nullptr ? sqlite3_system_errno(db) : 0;
    const std::string reason =
        systemError != 0 ? fmt::format("{} ({})", message, std::strerror(systemError)) : std::string(message);
    if (IsRace(code)) {
        throw RaceLost(fmt::format("{}: {}: {}", label, what, reason));
    }
    throw StoreError(fmt::format("{}: {}: {}", label, what, reason));
}

StatementPtr Prepare(sqlite3* db, const std::string& label, std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) {
        Fail(db, code, label, fmt::format("cannot prepare \"{}\"", sql));
    }
    return StatementPtr(statement);
}

// Resets a kept statement however the step ends, so it never holds a read transaction open.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    void Bind(int index, std::string_view text) {
        sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    int Step() { return sqlite3_step(_statement); }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text != nullptr
                   ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)))
                   : std::string();
    }
    std::int64_t Integer(int column) const { return sqlite3_column_int64(_statement, column); }

private:
    sqlite3_stmt* _statement;
};

// Runs fixed SQL (pragmas, schema) to completion.
void Execute(sqlite3* db, const std::string& label, std::string_view sql) {
    const StatementPtr statement = Prepare(db, label, sql);
    int code;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (code != SQLITE_DONE) {
        Fail(db, code, label, fmt::format("\"{}\" failed", sql));
    }
}

std::int64_t QueryInteger(sqlite3* db, const std::string& label, std::string_view sql) {
    const StatementPtr statement = Prepare(db, label, sql);
    const int code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW) {
        Fail(db, code, label, fmt::format("\"{}\" failed", sql));
    }
    return sqlite3_column_int64(statement.get(), 0);
}

constexpr std::string_view CreateSchemaSql =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
    "value TEXT NOT NULL)";

enum class Contents { Empty, Store, Foreign };

// Objects of our own schema; anything else in a file was put there by something that is not this game.
bool IsOurSchemaObject(std::string_view type, std::string_view name, const char* sql) {
    if (type == "table" && name == "entries") {
        return sql != nullptr && sql == CreateSchemaSql;
    }
    return type == "index" && name == "sqlite_autoindex_entries_1" && sql == nullptr;
}

std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr ? text : "";
}

// Integrity, schema version and table layout. An empty database is reported as such, a readable entries table
// beside foreign schema objects as Foreign (with them listed in `foreign`); anything else that is not our
// store throws Unreadable.
Contents CheckContents(sqlite3* db, const std::string& label, std::string* foreign = nullptr) {
    {
        const StatementPtr check = Prepare(db, label, "PRAGMA integrity_check");
        int code = sqlite3_step(check.get());
        if (code != SQLITE_ROW) {
            Fail(db, code, label, "integrity check failed");
        }
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (first == nullptr || std::strcmp(first, "ok") != 0) {
            std::string problem = first != nullptr ? first : "no answer";
            std::replace(problem.begin(), problem.end(), '\n', ' ');
            throw Unreadable(fmt::format("integrity check failed: {}", problem));
        }
    }
    const std::int64_t version = QueryInteger(db, label, "PRAGMA user_version");
    if (version > KeyValueStore::SchemaVersion) {
        throw Unreadable(fmt::format("schema version {} is newer than the supported version {}", version,
                                     KeyValueStore::SchemaVersion));
    }
    if (version < 1) {
        if (QueryInteger(db, label, "SELECT count(*) FROM sqlite_schema") == 0) {
            return Contents::Empty;
        }
        throw Unreadable(fmt::format("not a store: schema version {} and tables of another kind", version));
    }
    // A view or a virtual table named entries would run the payload's own SQL on every read.
    if (QueryInteger(db, label,
                     "SELECT count(*) FROM sqlite_schema WHERE name = 'entries' AND type = 'table' AND "
                     "sql LIKE 'CREATE TABLE %'") != 1) {
        throw Unreadable("not a store: no entries table");
    }

    const StatementPtr columns =
        Prepare(db, label, "SELECT name, type, pk FROM pragma_table_info('entries') ORDER BY cid");
    std::string found;
    int code;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        found += fmt::format("{}{} {}{}", found.empty() ? "" : ", ", Text(columns.get(), 0),
                             Text(columns.get(), 1), sqlite3_column_int(columns.get(), 2) == 1 ? " KEY" : "");
    }
    if (code != SQLITE_DONE) {
        Fail(db, code, label, "cannot read the table layout");
    }
    constexpr std::string_view expected = "key TEXT KEY, type TEXT, value TEXT";
    if (found != expected) {
        throw Unreadable(fmt::format("not a store: entries table has ({}) instead of ({})", found, expected));
    }

    const StatementPtr objects =
        Prepare(db, label, "SELECT type, name, sql FROM sqlite_schema ORDER BY rowid");
    std::string others;
    while ((code = sqlite3_step(objects.get())) == SQLITE_ROW) {
        const std::string type = Text(objects.get(), 0);
        const std::string name = Text(objects.get(), 1);
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 2));
        if (!IsOurSchemaObject(type, name, sql)) {
            others += fmt::format("{}{} \"{}\"", others.empty() ? "" : ", ",
                                  name == "entries" ? "altered table" : type, name);
        }
    }
    if (code != SQLITE_DONE) {
        Fail(db, code, label, "cannot read the schema");
    }
    if (others.empty()) {
        return Contents::Store;
    }
    if (foreign != nullptr) {
        *foreign = std::move(others);
    }
    return Contents::Foreign;
}

// The rows of a checked entries table. When `strict`, a key, type or value that is not text, or a value that
// is not JSON, makes the whole table unreadable; otherwise the values are read as text for the caller to
// judge.
std::vector<KeyValueStore::Row> ReadRows(sqlite3* db, const std::string& label, bool strict) {
    const StatementPtr rows = Prepare(
        db, label,
        "SELECT key, type, value, typeof(key) = 'text' AND typeof(type) = 'text' AND typeof(value) = 'text' "
        "AND json_valid(value) FROM entries ORDER BY key");
    std::vector<KeyValueStore::Row> result;
    int code;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const auto text = [&](int column) {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), column));
            return bytes != nullptr
                       ? std::string(bytes,
                                     static_cast<std::size_t>(sqlite3_column_bytes(rows.get(), column)))
                       : std::string();
        };
        if (strict && sqlite3_column_int(rows.get(), 3) != 1) {
            throw Unreadable(fmt::format("value of key \"{}\" is not JSON text", text(0)));
        }
        result.push_back({text(0), {text(1), text(2)}});
    }
    if (code != SQLITE_DONE) {
        Fail(db, code, label, "cannot read the values");
    }
    return result;
}

void SyncFolder(const std::filesystem::path& folder, const std::string& label) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int error = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        throw StoreError(
            fmt::format("{}: cannot sync folder {}: {}", label, folder.string(), std::strerror(error)));
    }
    ::close(fd);
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// A free name "<file>.corrupt-YYYYMMDD-HHMMSS", with "-2", "-3"... when one is taken.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path base = WithSuffix(file, fmt::format(".corrupt-{}", stamp));
    std::filesystem::path candidate = base;
    for (int counter = 2; std::filesystem::exists(candidate); ++counter) {
        candidate = WithSuffix(base, fmt::format("-{}", counter));
    }
    return candidate;
}

ConnectionPtr OpenDatabase(const std::filesystem::path& file, int flags, const std::string& label) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, flags | SQLITE_OPEN_EXRESCODE, nullptr);
    ConnectionPtr db(raw);
    if (code != SQLITE_OK) {
        Fail(db.get(), code, label, "cannot open");
    }
    // Another process (the game, td store dump) may hold the file for the length of one save.
    sqlite3_busy_timeout(db.get(), KeyValueStore::BusyTimeoutMilliseconds);
    // Defensive mode also refuses journal_mode=OFF and writable_schema, which could tear a save.
    if (sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr) != SQLITE_OK ||
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr) != SQLITE_OK) {
        throw StoreError(
            fmt::format("{}: cannot enable defensive mode: {}", label, sqlite3_errmsg(db.get())));
    }
    return db;
}

std::string PayloadLabel(std::size_t size) {
    return fmt::format("store payload ({} bytes)", size);
}

// Opens the bytes as a read-only in-memory database, checks them and reads their rows; throws Unreadable with
// the reason. Only the entries rows are taken: whatever else the payload holds is never run nor kept.
std::vector<KeyValueStore::Row> CheckPayload(std::span<const std::uint8_t> bytes, const std::string& label) {
    if (bytes.empty()) {
        throw Unreadable("empty payload");
    }
    if (bytes.size() > KeyValueStore::MaxPayloadBytes) {
        throw Unreadable(
            fmt::format("larger than the {} bytes a save may have", KeyValueStore::MaxPayloadBytes));
    }
    ConnectionPtr db = OpenDatabase(":memory:", SQLITE_OPEN_READWRITE, label);
    // READONLY: SQLite never writes through the pointer, so the caller's bytes need not be copied.
    auto* data = const_cast<unsigned char*>(bytes.data());
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    const int code = sqlite3_deserialize(db.get(), "main", data, size, size, SQLITE_DESERIALIZE_READONLY);
    if (code != SQLITE_OK) {
        Fail(db.get(), code, label, "cannot load the payload");
    }
    const std::int64_t pages = QueryInteger(db.get(), label, "PRAGMA page_count");
    const std::int64_t pageSize = QueryInteger(db.get(), label, "PRAGMA page_size");
    if (pages * pageSize != size) {
        throw Unreadable(
            fmt::format("truncated or padded: {} bytes for {} pages of {} bytes", size, pages, pageSize));
    }
    if (CheckContents(db.get(), label) == Contents::Empty) {
        throw Unreadable("not a store: empty database");
    }
    return ReadRows(db.get(), label, true);
}

void RemoveIfPresent(const std::filesystem::path& file, const std::string& label) {
    std::error_code error;
    std::filesystem::remove(file, error);
    if (error) {
        throw StoreError(fmt::format("{}: cannot delete {}: {}", label, file.string(), error.message()));
    }
}

// Writes the rows into a new database of our schema at `file` (one durable transaction) and closes it.
void BuildFile(const std::filesystem::path& file, const std::vector<KeyValueStore::Row>& rows,
               const std::string& label) {
    // A journal left by a build that was killed must not be played back into the new file.
    RemoveIfPresent(WithSuffix(file, "-journal"), label);
    RemoveIfPresent(file, label);
    ConnectionPtr db = OpenDatabase(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, label);
    Execute(db.get(), label, "PRAGMA journal_mode=DELETE");
    Execute(db.get(), label, "PRAGMA synchronous=FULL");
    Execute(db.get(), label, "BEGIN IMMEDIATE");
    try {
        Execute(db.get(), label, CreateSchemaSql);
        Execute(db.get(), label, fmt::format("PRAGMA user_version={}", KeyValueStore::SchemaVersion));
        const StatementPtr insert =
            Prepare(db.get(), label, "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3)");
        for (const KeyValueStore::Row& row : rows) {
            StatementUse use(insert.get());
            use.Bind(1, row.Key);
            use.Bind(2, row.Value.Type);
            use.Bind(3, row.Value.Value);
            if (const int code = use.Step(); code != SQLITE_DONE) {
                Fail(db.get(), code, label,
                     fmt::format("cannot write key \"{}\" into {}", row.Key, file.string()));
            }
        }
        Execute(db.get(), label, "COMMIT");
    } catch (...) {
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Builds the rows beside `target` and renames the result over it; a failure leaves `target` as it was.
void BuildInPlaceOf(const std::filesystem::path& target, const std::vector<KeyValueStore::Row>& rows,
                    const std::string& label, const std::function<void()>& beforeRename = {}) {
    const std::filesystem::path temporary = WithSuffix(target, ".replacing");
    try {
        BuildFile(temporary, rows, label);
    } catch (const Unreadable& unreadable) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw StoreError(
            fmt::format("{}: cannot build {}: {}", label, temporary.string(), unreadable.what()));
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
    if (beforeRename) {
        beforeRename();
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw StoreError(
            fmt::format("{}: cannot move {} into place: {}", label, temporary.string(), error.message()));
    }
    SyncFolder(FolderOf(target), label);
}

} // namespace

struct KeyValueStore::Connection {
    ConnectionPtr Db; // declared first so the statements are finalised before it closes
    StatementPtr SetStatement;
    StatementPtr GetStatement;
    StatementPtr ExistsStatement;
    StatementPtr DeleteStatement;
    StatementPtr KeysStatement;
};

namespace {

// The file holds schema objects of another kind beside a readable entries table.
class ForeignSchema : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace

// Opens and checks the file; creates the schema in an empty read-write file. A read-write open of a file with
// foreign schema objects throws ForeignSchema before anything is written to it.
std::unique_ptr<KeyValueStore::Connection> KeyValueStore::Connect(const std::filesystem::path& file,
                                                                  bool readOnly, const std::string& label) {
    auto connection = std::make_unique<KeyValueStore::Connection>();
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    connection->Db = OpenDatabase(file, flags, label);
    sqlite3* db = connection->Db.get();
    if (!readOnly) {
        // Between two writes the file alone is the whole database, which export and replacement rely on.
        Execute(db, label, "PRAGMA journal_mode=DELETE");
        Execute(db, label, "PRAGMA synchronous=FULL");
    }
    std::string foreign;
    const Contents contents = CheckContents(db, label, &foreign);
    if (contents == Contents::Foreign && !readOnly) {
        throw ForeignSchema(foreign);
    }
    if (contents == Contents::Empty) {
        if (readOnly) {
            throw Unreadable("not a store: empty database");
        }
        Execute(db, label, "BEGIN IMMEDIATE");
        try {
            Execute(db, label, CreateSchemaSql);
            Execute(db, label, fmt::format("PRAGMA user_version={}", KeyValueStore::SchemaVersion));
            Execute(db, label, "COMMIT");
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        SyncFolder(FolderOf(file), label);
    }
    if (!readOnly) {
        connection->SetStatement =
            Prepare(db, label,
                    "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        connection->DeleteStatement = Prepare(db, label, "DELETE FROM entries WHERE key = ?1");
    }
    connection->GetStatement = Prepare(db, label, "SELECT type, value FROM entries WHERE key = ?1");
    connection->ExistsStatement = Prepare(db, label, "SELECT 1 FROM entries WHERE key = ?1");
    connection->KeysStatement = Prepare(db, label, "SELECT key FROM entries ORDER BY key");
    return connection;
}

// For a file that was readable a moment ago: damage now is an error, not a reason to start afresh.
std::unique_ptr<KeyValueStore::Connection> KeyValueStore::Reconnect(const std::filesystem::path& file,
                                                                    const std::string& label) {
    try {
        return Connect(file, false, label);
    } catch (const Unreadable& unreadable) {
        throw StoreError(fmt::format("{}: unreadable on reopening: {}", label, unreadable.what()));
    } catch (const ForeignSchema& foreign) {
        throw StoreError(fmt::format("{}: foreign schema objects on reopening: {}", label, foreign.what()));
    }
}

KeyValueStore KeyValueStore::Rebuilt(const std::filesystem::path& file, const std::vector<Row>& rows,
                                     const std::string& label) {
    BuildInPlaceOf(file, rows, label);
    return KeyValueStore(file, Reconnect(file, label));
}

namespace {

// Moves a damaged store out of the way; returns where it went. SQLite has already played back or discarded
// any journal beside it while trying to read it.
std::filesystem::path MoveAside(const std::filesystem::path& file, const std::string& label) {
    const std::filesystem::path aside = AsideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        throw StoreError(fmt::format("{}: cannot move the unreadable file to {}: {}", label, aside.string(),
                                     error.message()));
    }
    SyncFolder(FolderOf(file), label);
    return aside;
}

std::filesystem::path LastGoodOf(const std::filesystem::path& file) {
    return WithSuffix(file, ".last-good");
}

} // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file, std::unique_ptr<Connection> connection)
    : _file(std::move(file)), _connection(std::move(connection)) {}

KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;
KeyValueStore::~KeyValueStore() = default;

std::string KeyValueStore::Label() const {
    return fmt::format("store {}", _file.string());
}

std::filesystem::path KeyValueStore::LastGoodFile() const {
    return LastGoodOf(_file);
}

namespace {

// A folder or a save the game may not write is named as such before SQLite can turn it into "unable to open
// database file" (or, for a save it may read, into a failure at the first write).
void RequireWritable(const std::filesystem::path& file, const std::string& label) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        throw StoreError(fmt::format("{}: the data folder {} cannot be written: {}", label, folder.string(),
                                     std::strerror(errno)));
    }
    if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), R_OK | W_OK) != 0) {
        throw StoreError(fmt::format("{}: the save cannot be written: {}", label, std::strerror(errno)));
    }
}

} // namespace

KeyValueStore KeyValueStore::Open(const std::filesystem::path& file) {
    const std::string label = fmt::format("store {}", file.string());
    RequireWritable(file, label);
    try {
        return KeyValueStore(file, Connect(file, false, label));
    } catch (const ForeignSchema& foreign) {
        const std::vector<Row> rows = OpenReadOnly(file).Rows();
        Log::Warning("{}: holds schema objects that are not the game's ({}); rebuilt it with its {} values",
                     label, foreign.what(), rows.size());
        return Rebuilt(file, rows, label);
    } catch (const Unreadable& unreadable) {
        const std::filesystem::path aside = MoveAside(file, label);
        const std::filesystem::path lastGood = LastGoodOf(file);
        std::optional<std::vector<Row>> kept;
        if (std::filesystem::exists(lastGood)) {
            try {
                kept = OpenReadOnly(lastGood).Rows();
            } catch (const StoreError& error) {
                Log::Warning("{}: the last good copy is unreadable too: {}", label, error.what());
            }
        }
        if (kept) {
            Log::Warning("{}: {}; moved it to {} and recovered its {} values from the last good copy {}",
                         label, unreadable.what(), aside.string(), kept->size(), lastGood.string());
            return Rebuilt(file, *kept, label);
        }
        Log::Warning("{}: {}; moved it to {} and started a fresh store", label, unreadable.what(),
                     aside.string());
    }
    return KeyValueStore(file, Reconnect(file, label));
}

namespace {

// Runs a read again while it loses the race with another process's save, up to the busy timeout.
template <class F> auto RetryingRaces(const std::filesystem::path& file, F&& read) {
    constexpr int pauseMilliseconds = 10;
    for (int waited = 0;; waited += pauseMilliseconds) {
        try {
            return read();
        } catch (const RaceLost&) {
            if (waited >= KeyValueStore::BusyTimeoutMilliseconds || !std::filesystem::exists(file)) {
                throw;
            }
        }
        sqlite3_sleep(pauseMilliseconds);
    }
}

} // namespace

KeyValueStore KeyValueStore::OpenReadOnly(const std::filesystem::path& file) {
    const std::string label = fmt::format("store {}", file.string());
    return RetryingRaces(file, [&] {
        try {
            return KeyValueStore(file, Connect(file, true, label));
        } catch (const Unreadable& unreadable) {
            throw StoreError(fmt::format("{}: {}", label, unreadable.what()));
        }
    });
}

const KeyValueStore::Connection& KeyValueStore::Connected() const {
    if (_connection == nullptr) {
        throw StoreError(fmt::format("{}: not open", Label()));
    }
    return *_connection;
}

// Whether a write that failed with this code may simply be made again. Another process replaced the file
// since it was opened: SQLite refuses writes to the old one, and the write belongs in the file that now has
// the name. Or a reader in another process removed the journal of a save that had already reached the file:
// the write is an upsert, so making it again is safe.
bool KeyValueStore::MayWriteAgain(int code) {
    if (code == SQLITE_IOERR_DELETE_NOENT) {
        return true;
    }
    if (code != SQLITE_READONLY_DBMOVED) {
        return false;
    }
    _connection.reset();
    _connection = Reconnect(_file, Label());
    return true;
}

void KeyValueStore::Set(std::string_view key, std::string_view type, std::string_view jsonText) {
    if (!nlohmann::json::accept(jsonText)) {
        throw StoreError(fmt::format("{}: cannot write key \"{}\": value is not JSON", Label(), key));
    }
    for (int attempt = 0;; ++attempt) {
        const Connection& connection = Connected();
        if (connection.SetStatement == nullptr) {
            throw StoreError(fmt::format("{}: cannot write key \"{}\": opened read-only", Label(), key));
        }
        int code;
        int extended;
        std::string message;
        {
            StatementUse use(connection.SetStatement.get());
            use.Bind(1, key);
            use.Bind(2, type);
            use.Bind(3, jsonText);
            code = use.Step();
            extended = sqlite3_extended_errcode(connection.Db.get());
            message = sqlite3_errmsg(connection.Db.get());
        }
        if (code == SQLITE_DONE) {
            return;
        }
        if (attempt > 1 || !MayWriteAgain(extended)) {
            throw StoreError(fmt::format("{}: cannot write key \"{}\": {}", Label(), key, message));
        }
    }
}

std::optional<KeyValueStore::Entry> KeyValueStore::Get(std::string_view key) const {
    const Connection& connection = Connected();
    StatementUse use(connection.GetStatement.get());
    use.Bind(1, key);
    const int code = use.Step();
    if (code == SQLITE_DONE) {
        return std::nullopt;
    }
    if (code != SQLITE_ROW) {
        throw StoreError(
            fmt::format("{}: cannot read key \"{}\": {}", Label(), key, sqlite3_errmsg(connection.Db.get())));
    }
    return Entry{use.Text(0), use.Text(1)};
}

bool KeyValueStore::Exists(std::string_view key) const {
    const Connection& connection = Connected();
    StatementUse use(connection.ExistsStatement.get());
    use.Bind(1, key);
    const int code = use.Step();
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        throw StoreError(fmt::format("{}: cannot look up key \"{}\": {}", Label(), key,
                                     sqlite3_errmsg(connection.Db.get())));
    }
    return code == SQLITE_ROW;
}

void KeyValueStore::Delete(std::string_view key) {
    for (int attempt = 0;; ++attempt) {
        const Connection& connection = Connected();
        if (connection.DeleteStatement == nullptr) {
            throw StoreError(fmt::format("{}: cannot delete key \"{}\": opened read-only", Label(), key));
        }
        int code;
        int extended;
        std::string message;
        {
            StatementUse use(connection.DeleteStatement.get());
            use.Bind(1, key);
            code = use.Step();
            extended = sqlite3_extended_errcode(connection.Db.get());
            message = sqlite3_errmsg(connection.Db.get());
        }
        if (code == SQLITE_DONE) {
            return;
        }
        if (attempt > 1 || !MayWriteAgain(extended)) {
            throw StoreError(fmt::format("{}: cannot delete key \"{}\": {}", Label(), key, message));
        }
    }
}

std::vector<std::string> KeyValueStore::Keys() const {
    const Connection& connection = Connected();
    StatementUse use(connection.KeysStatement.get());
    std::vector<std::string> keys;
    int code;
    while ((code = use.Step()) == SQLITE_ROW) {
        keys.push_back(use.Text(0));
    }
    if (code != SQLITE_DONE) {
        throw StoreError(
            fmt::format("{}: cannot list keys: {}", Label(), sqlite3_errmsg(connection.Db.get())));
    }
    return keys;
}

std::vector<KeyValueStore::Row> KeyValueStore::Rows() const {
    return RetryingRaces(_file, [this] {
        try {
            return ReadRows(Connected().Db.get(), Label(), false);
        } catch (const Unreadable& unreadable) {
            throw StoreError(fmt::format("{}: {}", Label(), unreadable.what()));
        }
    });
}

std::vector<std::uint8_t> KeyValueStore::ExportBytes() const {
    const Connection& connection = Connected();
    sqlite3_int64 size = 0;
    unsigned char* data = sqlite3_serialize(connection.Db.get(), "main", &size, 0);
    if (data == nullptr) {
        throw StoreError(fmt::format("{}: cannot export: {}", Label(), sqlite3_errmsg(connection.Db.get())));
    }
    std::vector<std::uint8_t> bytes(data, data + size);
    sqlite3_free(data);
    // The copy fills pages it cannot read with zeros; such a payload must not leave the device.
    try {
        CheckPayload(bytes, Label());
    } catch (const Unreadable& unreadable) {
        throw StoreError(fmt::format("{}: export unreadable: {}", Label(), unreadable.what()));
    }
    return bytes;
}

std::vector<KeyValueStore::Row> KeyValueStore::ReadPayload(std::span<const std::uint8_t> bytes) {
    const std::string label = PayloadLabel(bytes.size());
    try {
        return CheckPayload(bytes, label);
    } catch (const Unreadable& unreadable) {
        throw StoreError(fmt::format("{}: {}", label, unreadable.what()));
    }
}

void KeyValueStore::ReplaceWith(const std::vector<Row>& rows) {
    const std::string label = Label();
    // SQLite must not keep the old file's handle and locks across the swap.
    try {
        BuildInPlaceOf(_file, rows, label, [this] { _connection.reset(); });
    } catch (...) {
        if (_connection == nullptr) {
            _connection = Reconnect(_file, label);
        }
        throw;
    }
    _connection = Reconnect(_file, label);
}

void KeyValueStore::KeepLastGoodCopy() const {
    BuildInPlaceOf(LastGoodFile(), Rows(), Label());
}

std::optional<KeyValueStore::Entry> KeyValueStore::LastGoodEntry(std::string_view key) const {
    if (!std::filesystem::exists(LastGoodFile())) {
        return std::nullopt;
    }
    try {
        return OpenReadOnly(LastGoodFile()).Get(key);
    } catch (const StoreError& error) {
        Log::Warning("{}: the last good copy is unreadable: {}", Label(), error.what());
        return std::nullopt;
    }
}
