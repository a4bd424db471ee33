#pragma once

#include "platform/tables/storage/layout.hpp"
#include "platform/tables/storage/memo_file.hpp"

#include <map>

namespace tables {

constexpr char deletedMark = '*';

/// Memos that are not in the memo file yet, by the offset of their column.
using NewMemos = std::map<std::size_t, Memo>;

/// Reads the fields of a record that is held elsewhere.
struct RecordView {
    std::string_view bytes;
    MemoFile* memoFile = nullptr;
    const NewMemos* newMemos = nullptr;

    bool deleted() const { return bytes.front() == deletedMark; }
    Memo memo(const Column& column) const;
    /// Of any column of a known type but text: a date is its Julian day, with the time as a fraction, and
    /// true is 1.
    double number(const Column& column) const;
    Value value(const Column& column) const;
};

/// A record's bytes as the table holds them, with the memos that are still to be written for it.
struct Record {
    std::string bytes;
    NewMemos newMemos;

    RecordView view(MemoFile* memoFile) const { return {bytes, memoFile, &newMemos}; }
    /// False, with nothing changed, for a number that does not fit. A value of another type throws.
    [[nodiscard]] bool trySet(const Column& column, const Value& value);
    void set(const Column& column, const Value& value);
    /// Hands the new memos to `writer`, and points the record to them.
    void storeMemos(const Layout& layout, MemoWriter& writer);
};

/// The error for a number that `Record::trySet` refused.
Error tooWide(const Column& column, const Value& value);

/// The first block of a memo, or 0.
std::uint64_t memoPointer(const Column& column, std::string_view record);
void setMemoPointer(const Column& column, std::string& record, std::uint64_t block);

/// Between a value that is no text and the number that `RecordView::number` makes of it.
double asNumber(const Value& value);
Value fromNumber(double number, Value::Type type);

} // namespace tables
