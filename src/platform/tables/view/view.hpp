#pragma once

#include "platform/tables/view/order.hpp"

namespace tables {

/// The rows that a cursor shows, in its order, and its position among them. A move that throws leaves the
/// position as it was. `Cursor` states what each function does.
class View {
public:
    explicit View(const Rows& rows);

    /// Null for stored order.
    void setOrder(const IndexTag* tag, bool reversed);
    const std::string& orderName() const { return orderName_; }
    void setFilter(Filter filter);
    const Filter& filter() const { return filter_; }
    void setKeyRange(const Value& key) { range_ = spanOf(key); }
    void clearKeyRange() { range_ = Span::everything(); }

    bool eof() const { return row_ == 0; }
    bool bof() const { return bof_; }
    /// 0 at `eof`.
    RecordNumber row() const { return row_; }
    const Record& record() const { return record_; }
    bool visible();
    double fraction();

    void goTop() { goToEnd(true); }
    void goBottom() { goToEnd(false); }
    void goTo(RecordNumber row);
    /// To a row whose record is at hand.
    void standOn(RecordNumber row, Record record);
    void skip(int count);
    bool seek(const Value& key);
    void goToFraction(double fraction);

    /// Passes over the rows shown, without moving.
    void forEach(const std::function<void(const RecordView&)>& visit);
    /// The same, but stands on each row, and ends at `eof`.
    void standOnEach(const std::function<void()>& visit);

    Order& order() { return *order_; }

private:
    bool shows(const RecordView& record) const { return !record.deleted() && condition_.passes(record); }
    const Place& place();
    /// Loads the row that the entry names into `candidate_`; false when the entry has gone meanwhile.
    bool loadCandidate(Entry entry);
    Span spanOf(const Value& key) const;
    /// The part of the range that lies beyond the current row.
    Span beyond(bool forward);
    /// Moves to the `nth` row shown within `span`; false, without moving, when there are fewer.
    bool moveWithin(const Span& span, bool forward, std::uint64_t nth = 1);
    bool showsAny();
    struct Batch;
    void pass(const std::function<void(RecordNumber, Record&)>& visit);
    /// Returns how many bytes the records shown took.
    std::size_t visitShown(Batch& batch, const std::function<void(RecordNumber, Record&)>& visit);
    // The phases of `visitShown`, in their turn.
    /// Sets the rows with a pending change apart, or among those changed meanwhile.
    void takePending(Batch& batch);
    /// Puts the rows without a pending change in the order of the file.
    void gatherInFileOrder(Batch& batch) const;
    /// Reads the rows in the order of the file and holds the records shown, setting them aside as they
    /// overflow; false, after `read` of them, when they would take more than a pass may hold and cannot be.
    bool holdShown(Batch& batch, std::size_t& read);
    /// Writes the records held of the slices that are not kept in memory to the batch's file, and lets go of
    /// them; where they hold less than `leastOut` bytes, more slices go. False when that cannot be done.
    bool setAside(Batch& batch, std::size_t leastOut);
    /// Reads back the records of a slice that were set aside.
    void readBack(Batch& batch, std::size_t slice);
    /// Takes a batch that did not fit again in parts that do.
    std::size_t visitInParts(Batch& batch, std::size_t read,
                             const std::function<void(RecordNumber, Record&)>& visit);
    /// Visits the records held of the rows from `from` to before `to`, in their order.
    void visitHeld(Batch& batch, std::size_t from, std::size_t to,
                   const std::function<void(RecordNumber, Record&)>& visit);
    void goToEnd(bool top);
    void goToEof(bool empty);

    const Rows& rows_;
    std::size_t heldAtMost_; ///< bytes of the records that a pass shows
    const IndexTag* tag_ = nullptr;
    std::unique_ptr<Order> order_;
    std::string orderName_;
    bool ascending_ = true;
    Span range_ = Span::everything();
    Filter filter_;
    Condition condition_;

    RecordNumber row_ = 0;
    bool bof_ = false;
    Record record_;
    Record candidate_;
    Place place_;
    bool placeKnown_ = false;
};

} // namespace tables
