// A typed key-value store kept in one SQLite database file: JSON values under string keys, each write
// durable when it returns, whole-file export and validated whole-file replacement.
#pragma once

#include "platform/store/store_error.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class KeyValueStore {
public:
    // Stored in the database header (user_version); files of a newer version are not ours to read.
    static constexpr int SchemaVersion = 1;

    struct Entry {
        std::string Type;  // the caller's name for the value's shape
        std::string Value; // JSON text

        bool operator==(const Entry&) const = default;
    };

    struct Row {
        std::string Key;
        Entry Value;

        bool operator==(const Row&) const = default;
    };

    // Every connection waits this long for another process's lock before reporting the store busy.
    static constexpr int BusyTimeoutMilliseconds = 5000;
    // A save is a few kilobytes; a payload far beyond that is refused before it is opened.
    static constexpr std::size_t MaxPayloadBytes = 16u << 20;

    // Opens the store file, creating it when missing. A file that cannot be read as a store of this version
    // (not a database, damaged, another schema, a newer version) is moved aside to
    // "<name>.corrupt-YYYYMMDD-HHMMSS" and rebuilt from the last good copy when that one is readable, else a
    // fresh store takes its place. A store whose file also holds schema objects of another kind (triggers,
    // views, constraints, other tables) is rebuilt with its rows in a file of our own schema. Environment
    // failures (missing folder, no permission, disk errors) throw StoreError and move nothing.
    static KeyValueStore Open(const std::filesystem::path& file);
    // Opens an existing store file for reading only; never creates, moves or changes anything.
    static KeyValueStore OpenReadOnly(const std::filesystem::path& file);

    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;
    ~KeyValueStore();

    const std::filesystem::path& File() const { return _file; }
    // "<file>.last-good": the rows of the store as they were at the last KeepLastGoodCopy.
    std::filesystem::path LastGoodFile() const;

    // One transaction per call; throws StoreError when the value is not JSON or the write fails.
    void Set(std::string_view key, std::string_view type, std::string_view jsonText);
    std::optional<Entry> Get(std::string_view key) const;
    bool Exists(std::string_view key) const;
    void Delete(std::string_view key);     // no effect when absent
    std::vector<std::string> Keys() const; // sorted bytewise
    std::vector<Row> Rows() const;         // sorted by key

    // The whole database as one byte array, equal to the file between transactions.
    std::vector<std::uint8_t> ExportBytes() const;

    // The rows of a payload's entries table, and nothing else of it. Throws StoreError saying what is wrong
    // unless the bytes are an intact database of a supported version whose entries table can be read.
    static std::vector<Row> ReadPayload(std::span<const std::uint8_t> bytes);

    // Makes the store exactly these rows, written into a fresh file of our own schema that then takes the
    // file's place atomically (temporary file, fsync, rename, folder fsync). A failure leaves the file as it
    // was.
    void ReplaceWith(const std::vector<Row>& rows);

    // Writes the store's rows as the last good copy beside it, replacing the previous one atomically.
    void KeepLastGoodCopy() const;
    // The value under the key in the last good copy; nothing when the copy is missing, unreadable or lacks
    // it.
    std::optional<Entry> LastGoodEntry(std::string_view key) const;

private:
    struct Connection;

    KeyValueStore(std::filesystem::path file, std::unique_ptr<Connection> connection);

    static std::unique_ptr<Connection> Connect(const std::filesystem::path& file, bool readOnly,
                                               const std::string& label);
    static std::unique_ptr<Connection> Reconnect(const std::filesystem::path& file, const std::string& label);
    static KeyValueStore Rebuilt(const std::filesystem::path& file, const std::vector<Row>& rows,
                                 const std::string& label);

    bool ReconnectIfMoved(int code);
    std::string Label() const;
    const Connection& Connected() const;

    std::filesystem::path _file;
    std::unique_ptr<Connection> _connection;
};
