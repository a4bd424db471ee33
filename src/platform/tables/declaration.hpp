#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tables {

/// The letter is the one stored in the table's header; a file may hold others, which are carried unread.
enum class FieldType : char {
    Character = 'C',
    Numeric = 'N',
    Float = 'F',
    Date = 'D',
    Logical = 'L',
    Memo = 'M',
    Integer = 'I',
    Double = 'B',
    Currency = 'Y',
    DateTime = 'T',
};

struct Field {
    std::string name; ///< in lower case
    FieldType type = FieldType::Character;
    int width = 0;
    int decimals = 0;

    // Known to a declaration only; a table file keeps neither.
    std::string caption;
    std::string mask; ///< empty when the type and width say it all

    bool holdsNumber() const;
};

Field character(std::string name, int width, std::string caption = {}, std::string mask = {});
Field numeric(std::string name, int width, int decimals, std::string caption = {}, std::string mask = {});
Field date(std::string name, std::string caption = {});
Field memo(std::string name, std::string caption = {});

struct Tag {
    std::string name; ///< in lower case
    std::string key;
    std::string condition;
    bool unique = false;
    bool descending = false;
};

/// Everything that is said about a table, said once: templates, re-indexing and forms draw on it.
struct TableDeclaration {
    std::string name; ///< of the file, without its extension
    std::vector<Field> fields;
    std::vector<Tag> tags;

    /// Null when there is no such field. Letter case does not count.
    const Field* find(std::string_view field) const;
};

} // namespace tables
