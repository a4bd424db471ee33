#pragma once

#include "platform/tables/cursor.hpp"
#include "platform/tables/files/whole_file.hpp"

#include <optional>

// The operations that rewrite whole tables. Whichever of them is cut off, by a failure or by the death of the
// process, leaves the old table or the new one, each with its memos, for this program and for any other.
namespace tables {

struct TableFiles;

/// A table that nobody else can open for as long as this lives. Its index is never read, and so may be
/// missing or damaged.
class HeldTable {
public:
    /// Throws `InUse` when another cursor or program has the table open, and `Error` when there is none.
    /// Whatever this program found before in its memo and index files is judged afresh.
    explicit HeldTable(const Path& file, FileSystem* files = nullptr);
    HeldTable(HeldTable&&) noexcept;
    HeldTable& operator=(HeldTable&&) noexcept;
    ~HeldTable();

    /// Read-only and without tags. To be closed before `pack` or `replaceWith`.
    Cursor cursor();
    /// Among every whole record, counted or not. Throws, having changed nothing, when one of them does not
    /// begin as a record, when the memo file is damaged, or when a record that is not deleted points to a
    /// memo that is not whole: each would stop `buildTags` or `pack` half-way. So it does when any record
    /// points past the memos, but for a deleted one when `packing`: the pack drops it.
    RecordNumber countDeleted(bool packing = false);
    /// Throws, having changed nothing, when a copy through `cursor` would leave records or memos out: the
    /// count disagrees with the whole records, or the memo file is damaged.
    void requireWhole();

    /// Cuts off the zeros that follow the last record past the count, to the end of the file but for its end
    /// mark: what a power cut leaves where the file was lengthened and its bytes never written. They hold
    /// nothing. Returns what it cut, as a sentence, or nothing when the file ends otherwise.
    std::optional<std::string> cutZerosPastCount();
    /// Keeps the bytes of a counted record that the file ends part-way into, which no rebuild can keep, at
    /// the end of the file beside the table named NAME.torn, before `buildTags` or `pack` cuts them off.
    /// Returns what it kept, as a sentence, or nothing when the counted records are whole.
    std::optional<std::string> keepTornRecord();
    /// Clears the header's index flag, and no other bit; then deletes the index file.
    void dropIndex();
    /// Gives the table a new index with exactly these tags. Like `pack`, it first gives the table the count
    /// of every whole record that it holds, should the two disagree, and cuts off part of one after them.
    void buildTags(const std::vector<Tag>& tags);

    /// Drops the deleted records, the memo blocks that nothing points to, and the index. Keeps the table's
    /// form, its code page mark and the fields that we do not know.
    void pack();
    /// Makes this table what `copyTable` would write from `source`, without an index.
    void replaceWith(Cursor& source);

private:
    std::unique_ptr<TableFiles> files_;
};

/// The bytes of one record, with its deletion mark. Reads the table's header alone.
std::size_t recordLength(const Path& file, FileSystem* files = nullptr);

/// Like `Cursor::appendFrom`, but no value stops it: returns how many had to be cut, rounded or dropped
/// because their field has another type or width in `target`.
[[nodiscard]] std::size_t carryOver(Cursor& source, Cursor& target);

/// Deletes a table with its memo and index files; those that are not there are no error. Throws `InUse`.
void removeTable(const Path& file, FileSystem* files = nullptr);

} // namespace tables
