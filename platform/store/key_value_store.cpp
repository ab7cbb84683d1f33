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

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Damage is reported as Unreadable (the caller decides whether to recover), anything else as StoreError.
[[noreturn]] void Fail(sqlite3* db, int code, const std::string& label, std::string_view what) {
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (IsDamage(code)) {
        throw Unreadable(message);
    }
    throw StoreError(fmt::format("{}: {}: {}", label, what, message));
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

enum class Contents { Empty, Store };

// Integrity, schema version and table layout. An empty database is reported as such; anything else that is
// not our store throws Unreadable.
Contents CheckContents(sqlite3* db, const std::string& label) {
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

    const StatementPtr columns =
        Prepare(db, label, "SELECT name, type, pk FROM pragma_table_info('entries') ORDER BY cid");
    std::string found;
    int code;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1));
        found +=
            fmt::format("{}{} {}{}", found.empty() ? "" : ", ", name != nullptr ? name : "",
                        type != nullptr ? type : "", sqlite3_column_int(columns.get(), 2) == 1 ? " KEY" : "");
    }
    if (code != SQLITE_DONE) {
        Fail(db, code, label, "cannot read the table layout");
    }
    if (found.empty()) {
        throw Unreadable("not a store: no entries table");
    }
    constexpr std::string_view expected = "key TEXT KEY, type TEXT, value TEXT";
    if (found != expected) {
        throw Unreadable(fmt::format("not a store: entries table has ({}) instead of ({})", found, expected));
    }
    return Contents::Store;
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

void WriteWholeFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                    const std::string& label) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw StoreError(fmt::format("{}: cannot create {}: {}", label, file.string(), std::strerror(errno)));
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            throw StoreError(
                fmt::format("{}: cannot write {}: {}", label, file.string(), std::strerror(error)));
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        throw StoreError(fmt::format("{}: cannot sync {}: {}", label, file.string(), std::strerror(error)));
    }
    if (::close(fd) != 0) {
        throw StoreError(fmt::format("{}: cannot close {}: {}", label, file.string(), std::strerror(errno)));
    }
}

ConnectionPtr OpenDatabase(const std::filesystem::path& file, int flags, const std::string& label) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, flags | SQLITE_OPEN_EXRESCODE, nullptr);
    ConnectionPtr db(raw);
    if (code != SQLITE_OK) {
        Fail(db.get(), code, label, "cannot open");
    }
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

// Opens the bytes as a read-only in-memory database and checks them; throws Unreadable with the reason.
void CheckPayload(std::span<const std::uint8_t> bytes, const std::string& label) {
    if (bytes.empty()) {
        throw Unreadable("empty payload");
    }
    ConnectionPtr db = OpenDatabase(":memory:", SQLITE_OPEN_READWRITE, label);
    // READONLY: SQLite never writes through the pointer, so the caller's bytes need not be copied.
    auto* data = const_cast<unsigned char*>(bytes.data());
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    const int code = sqlite3_deserialize(db.get(), "main", data, size, size, SQLITE_DESERIALIZE_READONLY);
    if (code != SQLITE_OK) {
        Fail(db.get(), code, label, "cannot load the payload");
    }
    if (CheckContents(db.get(), label) == Contents::Empty) {
        throw Unreadable("not a store: empty database");
    }
    const std::int64_t pages = QueryInteger(db.get(), label, "PRAGMA page_count");
    const std::int64_t pageSize = QueryInteger(db.get(), label, "PRAGMA page_size");
    if (pages * pageSize != size) {
        throw Unreadable(
            fmt::format("truncated or padded: {} bytes for {} pages of {} bytes", size, pages, pageSize));
    }
    const StatementPtr values =
        Prepare(db.get(), label, "SELECT key FROM entries WHERE NOT json_valid(value) ORDER BY key LIMIT 1");
    const int step = sqlite3_step(values.get());
    if (step == SQLITE_ROW) {
        throw Unreadable(fmt::format("value of key \"{}\" is not JSON",
                                     reinterpret_cast<const char*>(sqlite3_column_text(values.get(), 0))));
    }
    if (step != SQLITE_DONE) {
        Fail(db.get(), step, label, "cannot read the values");
    }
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

// Opens and checks the file; creates the schema in an empty read-write file.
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
    if (CheckContents(db, label) == Contents::Empty) {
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
    }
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

} // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file, std::unique_ptr<Connection> connection)
    : _file(std::move(file)), _connection(std::move(connection)) {}

KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;
KeyValueStore::~KeyValueStore() = default;

std::string KeyValueStore::Label() const {
    return fmt::format("store {}", _file.string());
}

KeyValueStore KeyValueStore::Open(const std::filesystem::path& file) {
    const std::string label = fmt::format("store {}", file.string());
    try {
        return KeyValueStore(file, Connect(file, false, label));
    } catch (const Unreadable& unreadable) {
        const std::filesystem::path aside = MoveAside(file, label);
        Log::Warning("{}: {}; moved it to {} and started a fresh store", label, unreadable.what(),
                     aside.string());
    }
    return KeyValueStore(file, Reconnect(file, label));
}

KeyValueStore KeyValueStore::OpenReadOnly(const std::filesystem::path& file) {
    const std::string label = fmt::format("store {}", file.string());
    try {
        return KeyValueStore(file, Connect(file, true, label));
    } catch (const Unreadable& unreadable) {
        throw StoreError(fmt::format("{}: {}", label, unreadable.what()));
    }
}

const KeyValueStore::Connection& KeyValueStore::Connected() const {
    if (_connection == nullptr) {
        throw StoreError(fmt::format("{}: not open", Label()));
    }
    return *_connection;
}

void KeyValueStore::Set(std::string_view key, std::string_view type, std::string_view jsonText) {
    if (!nlohmann::json::accept(jsonText)) {
        throw StoreError(fmt::format("{}: cannot write key \"{}\": value is not JSON", Label(), key));
    }
    const Connection& connection = Connected();
    if (connection.SetStatement == nullptr) {
        throw StoreError(fmt::format("{}: cannot write key \"{}\": opened read-only", Label(), key));
    }
    StatementUse use(connection.SetStatement.get());
    use.Bind(1, key);
    use.Bind(2, type);
    use.Bind(3, jsonText);
    const int code = use.Step();
    if (code != SQLITE_DONE) {
        throw StoreError(fmt::format("{}: cannot write key \"{}\": {}", Label(), key,
                                     sqlite3_errmsg(connection.Db.get())));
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
    const Connection& connection = Connected();
    if (connection.DeleteStatement == nullptr) {
        throw StoreError(fmt::format("{}: cannot delete key \"{}\": opened read-only", Label(), key));
    }
    StatementUse use(connection.DeleteStatement.get());
    use.Bind(1, key);
    if (use.Step() != SQLITE_DONE) {
        throw StoreError(fmt::format("{}: cannot delete key \"{}\": {}", Label(), key,
                                     sqlite3_errmsg(connection.Db.get())));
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

void KeyValueStore::ValidatePayload(std::span<const std::uint8_t> bytes) {
    const std::string label = PayloadLabel(bytes.size());
    try {
        CheckPayload(bytes, label);
    } catch (const Unreadable& unreadable) {
        throw StoreError(fmt::format("{}: {}", label, unreadable.what()));
    }
}

void KeyValueStore::ReplaceWith(std::span<const std::uint8_t> bytes) {
    const std::string label = Label();
    try {
        CheckPayload(bytes, label);
    } catch (const Unreadable& unreadable) {
        throw StoreError(fmt::format("{}: refusing replacement by {}: {}", label, PayloadLabel(bytes.size()),
                                     unreadable.what()));
    }
    const std::filesystem::path temporary = WithSuffix(_file, ".replacing");
    try {
        WriteWholeFile(temporary, bytes, label);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
    // SQLite must not keep the old file's handle and locks across the swap.
    _connection.reset();
    std::error_code error;
    std::filesystem::rename(temporary, _file, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        _connection = Reconnect(_file, label);
        throw StoreError(
            fmt::format("{}: cannot move {} into place: {}", label, temporary.string(), error.message()));
    }
    SyncFolder(FolderOf(_file), label);
    _connection = Reconnect(_file, label);
}
