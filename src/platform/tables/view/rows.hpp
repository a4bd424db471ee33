#pragma once

#include "platform/tables/table/table.hpp"

namespace tables {

/// A row that was changed or appended, and is not saved yet.
struct Change {
    Record row;
    std::string original;              ///< the record as it was read; empty for an appended row
    NewMemos originalMemos;            ///< of the memo fields that were set
    std::set<const Column*> fieldsSet; ///< whatever their new value
    bool markSet = false;              ///< it was deleted or recalled

    bool isNew() const { return original.empty(); }
};

using Changes = std::map<RecordNumber, Change>;

/// The rows of one cursor by their numbers: the table's records or a selection of them, with the pending
/// changes laid over them. While appended rows are pending they keep their numbers, and so the records that
/// other users append meanwhile stay out of sight.
class Rows {
public:
    using Selection = std::optional<std::vector<RecordNumber>>;

    Rows(std::shared_ptr<Table> table, Selection selection)
        : table_(std::move(table)), selection_(std::move(selection)) {}

    Table& table() const { return *table_; }
    const std::shared_ptr<Table>& sharedTable() const { return table_; }
    bool isSelection() const { return selection_.has_value(); }
    /// For each saved record of the table, whether it is among the rows.
    std::vector<bool> selectedRecords() const;

    RecordNumber count() const;
    bool has(RecordNumber row) const;
    /// Whether a saved record of this number would be out of sight.
    bool hides(std::uint64_t record) const { return firstNew_ != 0 && record >= firstNew_; }
    /// A saved row comes afresh from the file.
    void load(RecordNumber row, Record& into) const;
    /// A row's saved record and the row's place among those of a batch.
    struct InFile {
        RecordNumber record;
        std::uint32_t place;
    };
    /// Puts the rows that have no pending change into `sorted`, in the order of their records in the file.
    /// `counts` is room for counting them into place, which a caller that sorts often keeps for the next.
    void inFileOrder(const std::vector<RecordNumber>& rows, std::vector<InFile>& sorted,
                     std::vector<std::uint32_t>& counts) const;
    /// Reads these records from front to back of the file, and hands each to `visit` with its index, until
    /// it returns false; then returns false itself.
    bool readInFileOrder(const std::vector<InFile>& records,
                         const std::function<bool(std::size_t, const RecordView&)>& visit) const;
    RecordView view(const Record& record) const { return record.view(table_->store().memos()); }

    const Changes& changes() const { return changes_; }
    const Change* changeOf(RecordNumber row) const;
    void put(RecordNumber row, Change change);
    /// The appended rows after an appended one move up.
    void drop(RecordNumber row);
    void dropAll();

private:
    RecordNumber recordOf(RecordNumber row) const { return selection_ ? (*selection_)[row - 1] : row; }

    std::shared_ptr<Table> table_;
    Selection selection_;
    Changes changes_;
    RecordNumber firstNew_ = 0; ///< 0 while no appended row is pending
};

} // namespace tables
