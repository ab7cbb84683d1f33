// RunSql and SchemaObjects over the SQLite C interface.
#include "tests/support/raw_sql.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

// Works on a database file through a connection of its own, opened and closed within each helper
// call, and turns failures into std::runtime_error starting with the file's path. The caller owns
// the handle returned here and must close it.
sqlite3* OpenFile(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        // SQLite normally returns a handle even when opening fails. The message belongs to it, so
        // it is copied before the close; a null handle means memory ran out.
        const std::string message = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error(file.string() + ": " + message);
    }
    return db;
}

} // namespace

void RunSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = OpenFile(file);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // Copied so that the error buffer and the connection can both be released before anything is
    // thrown.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (code != SQLITE_OK) {
        throw std::runtime_error(file.string() + ": " + sql + ": " + message);
    }
}

std::vector<std::string> SchemaObjects(const std::filesystem::path& file) {
    sqlite3* db = OpenFile(file);
    std::vector<std::string> objects;
    const auto collect = [](void* out, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(std::string(values[0]) + " " + values[1]);
        // Zero tells sqlite3_exec to go on to the next row; another value would abort the query.
        return 0;
    };
    char* error = nullptr;
    const int code =
        sqlite3_exec(db, "SELECT type, name FROM sqlite_schema ORDER BY rowid", collect, &objects, &error);
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (code != SQLITE_OK) {
        throw std::runtime_error(file.string() + ": " + message);
    }
    return objects;
}
