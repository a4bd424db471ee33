#pragma once

#include "platform/tables/view/rows.hpp"

namespace tables {

/// The places from `low` up to, but without, `high`.
struct Span {
    Place low;
    Place high;

    static Span everything() { return beginningWith({}); }
    static Span beginningWith(const std::string& leadingBytes);
    static Span only(const Place& place) { return {place, {place.key, place.record + 1}}; }

    Span within(const Span& other) const { return {std::max(low, other.low), std::min(high, other.high)}; }
    bool contains(Entry entry) const { return entry >= low.entry() && entry < high.entry(); }
};

/// An order of rows, always described in its ascending direction. In stored order every key is empty.
class Order {
public:
    /// Returns true to end the walk.
    using Visitor = std::function<bool(Entry)>;

    virtual ~Order() = default;

    /// Visits the rows within `span`, deleted ones too; true when the visitor ended the walk.
    virtual bool walk(const Span& span, bool ascending, const Visitor& visit) = 0;
    /// Where the row stands, or would if the order held it.
    virtual Place placeOf(RecordNumber row, const RecordView& record) = 0;
    virtual bool holds(const Place& place, const RecordView& record) = 0;
    /// Whether the row that an entry names has the entry's key.
    virtual bool agrees(std::string_view /*key*/, const RecordView&) { return true; }
    /// After `agrees` said no: whether the entry stands, and the row read again agrees. False when the entry
    /// has gone since it was read. Throws `Damaged` when they still disagree.
    virtual bool confirm(Entry) { return true; }

    /// Roughly what share of the rows lies before the place, and the other way round.
    virtual double shareBefore(const Place& place) = 0;
    virtual Place atShare(double share) = 0;

    /// To be told when one row's pending change is another, and when those of any rows may be.
    virtual void rowChanged(RecordNumber) {}
    virtual void rowsChanged() {}
};

std::unique_ptr<Order> storedOrder(const Rows& rows);
std::unique_ptr<Order> tagOrder(const Rows& rows, const IndexTag& tag);

} // namespace tables
