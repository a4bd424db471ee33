/*
 * Wraps SQLite connections and prepared statements in owning handles and turns failed opens, runs,
 * prepares and steps into exceptions that carry SQLite's message. A statement must not outlive its
 * database.
 */
#include "tables/database.hpp"

#include <stdexcept>

namespace bench {
namespace {

void check(int result, sqlite3* database) {
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(database));
}

} // namespace

Database::Database(const std::string& file) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    // Owned before the check, because a failed sqlite3_open usually still hands back a connection:
    // it holds the message and has to be closed when check throws.
    handle_.reset(opened);
    check(result, opened);
}

void Database::run(const std::string& statements) {
    check(sqlite3_exec(handle(), statements.c_str(), nullptr, nullptr, nullptr), handle());
}

Statement::Statement(Database& database, const std::string& text) {
    sqlite3_stmt* prepared = nullptr;
    check(sqlite3_prepare_v2(database.handle(), text.c_str(), -1, &prepared, nullptr), database.handle());
    handle_.reset(prepared);
}

void Statement::bind(int parameter, const tables::Value& value) {
    if (value.type() == tables::Value::Type::Number)
        sqlite3_bind_double(handle_.get(), parameter, value.number());
    else
        sqlite3_bind_text(handle_.get(), parameter, value.display().c_str(), -1, SQLITE_TRANSIENT);
}

bool Statement::step() {
    const int result = sqlite3_step(handle_.get());
    check(result, sqlite3_db_handle(handle_.get()));
    // Reset at the end, so that the next step starts the query over with its bound values kept.
    if (result != SQLITE_ROW)
        reset();
    return result == SQLITE_ROW;
}

} // namespace bench
