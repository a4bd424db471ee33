/*
 * Walks a cursor's rows by their numbers, as a view does while no index tag is set, and bounds the
 * keys that begin with given bytes. Places here have an empty key and the row number as record.
 * Spans take in their low end but not their high one, and a walk stops once the visitor returns
 * true.
 */
#include "platform/tables/view/order.hpp"

#include <algorithm>

namespace tables {
namespace {

class StoredOrder final : public Order {
public:
    explicit StoredOrder(const Rows& rows) : rows_(rows) {}

    bool walk(const Span& span, bool ascending, const Visitor& visit) override {
        const std::uint64_t first = std::max<std::uint64_t>(rowAt(span.low), 1);
        if (ascending) {
            for (std::uint64_t row = first;
                 row < rowAt(span.high) && rows_.has(static_cast<RecordNumber>(row)); ++row)
                if (visit({{}, row}))
                    return true;
        } else {
            // `end` is one past the row visited: with 3 rows it runs 4, 3, 2.
            for (std::uint64_t end = std::min(rowAt(span.high), rows_.count() + std::uint64_t{1});
                 end > first; --end)
                if (visit({{}, end - 1}))
                    return true;
        }
        return false;
    }

    Place placeOf(RecordNumber row, const RecordView&) override { return {{}, row}; }
    bool holds(const Place&, const RecordView&) override { return true; }

    double shareBefore(const Place& place) override {
        return std::clamp((static_cast<double>(rowAt(place)) - 1) / std::max<RecordNumber>(rows_.count(), 1),
                          0.0, 1.0);
    }

    Place atShare(double share) override {
        const RecordNumber count = rows_.count();
        // Of 10 rows, 0.5 gives row 6, and 1 would give 11 but for the cap.
        return {{}, std::min<std::uint64_t>(static_cast<std::uint64_t>(share * count) + 1, count)};
    }

private:
    /// A place with a key lies past every row.
    static std::uint64_t rowAt(const Place& place) {
        return place.key.empty() ? place.record : std::uint64_t{1} << 32;
    }

    const Rows& rows_;
};

} // namespace

// A byte FF cannot be raised, so trailing ones are cut: "AB" ends below "AC", "A\xFF" below "B".
Span Span::beginningWith(const std::string& leadingBytes) {
    // The least text that is above all those which begin so.
    std::string above = leadingBytes.substr(0, leadingBytes.find_last_not_of('\xFF') + 1);
    if (above.empty())
        above.assign(longestKey + 1, '\xFF');
    else
        above.back() = static_cast<char>(above.back() + 1);
    return {{leadingBytes}, {std::move(above)}};
}

// The order keeps a reference to `rows`, which must outlive it.
std::unique_ptr<Order> storedOrder(const Rows& rows) {
    return std::make_unique<StoredOrder>(rows);
}

} // namespace tables
