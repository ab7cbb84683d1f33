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

    // Opens the store file, creating it when missing. A file that cannot be read as a store of this version
    // (not a database, damaged, another schema, a newer version) is moved aside to
    // "<name>.corrupt-YYYYMMDD-HHMMSS" and a fresh store takes its place. Environment failures (missing
    // folder, no permission, disk errors) throw StoreError and move nothing.
    static KeyValueStore Open(const std::filesystem::path& file);
    // Opens an existing store file for reading only, after the same checks as ValidatePayload; never
    // creates or moves anything.
    static KeyValueStore OpenReadOnly(const std::filesystem::path& file);

    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;
    ~KeyValueStore();

    const std::filesystem::path& File() const { return _file; }

    // One transaction per call; throws StoreError when the value is not JSON or the write fails.
    void Set(std::string_view key, std::string_view type, std::string_view jsonText);
    std::optional<Entry> Get(std::string_view key) const;
    bool Exists(std::string_view key) const;
    void Delete(std::string_view key);     // no effect when absent
    std::vector<std::string> Keys() const; // sorted bytewise

    // The whole database as one byte array, equal to the file between transactions.
    std::vector<std::uint8_t> ExportBytes() const;

    // Throws StoreError saying what is wrong unless the bytes are an intact store of a supported version.
    static void ValidatePayload(std::span<const std::uint8_t> bytes);

    // Makes the store file exactly these bytes: validates them first, then swaps the file atomically
    // (temporary file, fsync, rename, folder fsync). A refused payload leaves the file untouched.
    void ReplaceWith(std::span<const std::uint8_t> bytes);

private:
    struct Connection;

    KeyValueStore(std::filesystem::path file, std::unique_ptr<Connection> connection);

    static std::unique_ptr<Connection> Connect(const std::filesystem::path& file, bool readOnly,
                                               const std::string& label);
    static std::unique_ptr<Connection> Reconnect(const std::filesystem::path& file, const std::string& label);

    std::string Label() const;
    const Connection& Connected() const;

    std::filesystem::path _file;
    std::unique_ptr<Connection> _connection;
};
