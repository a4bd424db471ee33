#pragma once

#include "platform/tables/value.hpp"

#include <sqlite3.h>

#include <memory>
#include <string>

namespace bench {

/// The baseline: an SQLite database with its default settings.
class Database {
public:
    explicit Database(const std::string& file);
    void run(const std::string& statements);
    sqlite3* handle() { return handle_.get(); }

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle_{nullptr, sqlite3_close};
};

class Statement {
public:
    Statement(Database& database, const std::string& text);

    /// Counted from 1. A text goes without its trailing blanks.
    void bind(int parameter, const tables::Value& value);
    /// False, and ready to run again, when there is no further row.
    bool step();
    void reset() { sqlite3_reset(handle_.get()); }

    double number(int column) { return sqlite3_column_double(handle_.get(), column); }
    std::string text(int column) {
        return reinterpret_cast<const char*>(sqlite3_column_text(handle_.get(), column));
    }

private:
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> handle_{nullptr, sqlite3_finalize};
};

} // namespace bench
