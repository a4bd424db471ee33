#pragma once

#include "platform/tables/declaration.hpp"
#include "platform/tables/paths.hpp"
#include "platform/tables/value.hpp"

#include <optional>

namespace tables {

/// A field's place in the record.
struct Column {
    Field field;
    std::size_t offset = 0;
    bool hidden = false;

    std::size_t width() const { return static_cast<std::size_t>(field.width); }
    std::string_view in(std::string_view record) const { return record.substr(offset, width()); }
    /// Nothing for a type that is carried unread.
    std::optional<Value::Type> valueType() const;
    /// Memos do, and so do the pictures and objects that we carry unread.
    bool pointsToMemo() const;
};

/// What a table's header says about its records.
class Layout {
public:
    static constexpr std::size_t fixedPart = 32;
    static constexpr std::size_t countAt = 4;
    static constexpr std::size_t flagsAt = 28;
    static constexpr char indexFlag = 1;

    /// `header` runs up to the first record. Throws `Damaged`.
    Layout(std::string header, Path file);
    /// For a new table in the older form, where the binary kinds of number become decimal ones.
    static Layout olderForm(const std::vector<Field>& fields, const Path& file);

    const Path& file() const { return file_; }
    const std::string& header() const { return header_; }
    std::size_t recordLength() const { return blankRecord_.size(); }
    const std::string& blankRecord() const { return blankRecord_; }
    std::uint64_t offsetOf(std::uint64_t record) const {
        return header_.size() + (record - 1) * recordLength();
    }
    bool announcesIndex() const { return (header_[flagsAt] & indexFlag) != 0; }
    bool hasMemos() const;

    const std::vector<Column>& columns() const { return columns_; }
    const std::vector<Field>& fields() const { return fields_; } ///< without the hidden ones
    const Column* find(std::string_view name) const;
    /// Throws when there is no such field.
    const Column& column(std::string_view name) const;

private:
    void addColumn(std::string_view descriptor);

    Path file_;
    std::string header_;
    std::string blankRecord_;
    std::vector<Column> columns_;
    std::vector<Field> fields_;
    /// Hashed, since a visitor of a pass asks by name for every record: each slot holds one more than the
    /// index of a shown column, or 0, in a power of two of slots at most half full.
    std::vector<std::uint32_t> byName_;
    void indexNames();
    const Column* named(std::string_view name) const;
};

/// Bytes 1 to 7 of a header: today's date and the record count.
std::string dateAndCount(std::uint64_t count);

} // namespace tables
